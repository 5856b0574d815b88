# Cross-compiling the core and its tests for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu,
# to prove that the program computes the same numbers on a processor without the x87 unit. The
# tests run under Debian's user-mode emulator, qemu-aarch64, with the cross compiler's C and C++
# run-times from /usr/aarch64-linux-gnu (tools/test-aarch64.sh does all of this):
#
#   cmake -S . -B build-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DOBERBECK_BUILD_APP=OFF -DOBERBECK_BUILD_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(OBERBECK_QEMU_AARCH64 NAMES qemu-aarch64)
if(OBERBECK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OBERBECK_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
endif()
