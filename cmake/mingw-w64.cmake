# Cross-compiling the core and its tests for 64-bit Windows with Debian's mingw-w64, in its
# POSIX-threads flavour (std::thread and std::mutex need it). The core's test programs are linked
# statically, so they run on any Windows, and under wine here, without the compiler's DLLs. The
# Qt kit (tools/build-qt-windows.sh) and the whole program built against it share one C++ run-time
# instead, mingw's DLLs shipped beside Qt's: -DOBERBECK_WINDOWS_SHARED_RUNTIME=ON.
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DOBERBECK_BUILD_APP=OFF -DOBERBECK_BUILD_BENCH=OFF
#
# With wine installed, ctest runs the tests through it (tools/test-windows.sh does all of this).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES OBERBECK_WINDOWS_SHARED_RUNTIME)
if(NOT OBERBECK_WINDOWS_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()

find_program(OBERBECK_WINE NAMES wine)
if(OBERBECK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OBERBECK_WINE})
endif()
