# Building the core and its tests to WebAssembly with Debian's emscripten (3.1.6), to prove that the
# program computes the same numbers in a browser's arithmetic. The tests run under Node
# (tools/test-wasm-core.sh does all of this):
#
#   NODE_PATH=/usr/share/nodejs cmake -S . -B build-wasm -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DOBERBECK_BUILD_APP=OFF \
#         -DOBERBECK_BUILD_BENCH=OFF
#
# Two facts of this emscripten: its optimising link runs a JavaScript parser that it finds only in
# Debian's Node modules, so NODE_PATH=/usr/share/nodejs must be set for the build when the machine's
# Node is not Debian's; and Node 20 loads its output only without Node's own fetch.
#
# The program's exceptions are caught where they are today, so the compiler's C++ exceptions are
# turned on (emscripten leaves them off by default). The test programs have no file system but
# emscripten's own in memory; the tests that need the machine's files are left out
# (tests/core/CMakeLists.txt).
find_program(OBERBECK_NODE NAMES node nodejs)
if(OBERBECK_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OBERBECK_NODE} --no-experimental-fetch)
endif()
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
