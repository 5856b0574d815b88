#!/usr/bin/env bash
# The core and its GoogleTest tests for 64-bit ARM: cross-built with Debian's g++-aarch64-linux-gnu
# (cmake/aarch64-linux-gnu.cmake) into build-aarch64/ (or $AARCH64_BUILD_DIR) and run by ctest under
# qemu-aarch64; then the digests of the replayed runs printed there and compared with those the x87
# build wrote (tests/core/simulation/run_digests.inc). Installs what is missing first
# (tools/setup-debian.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${AARCH64_BUILD_DIR:-$root/build-aarch64}

"$root/tools/setup-debian.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DOBERBECK_WERROR=ON -DOBERBECK_BUILD_APP=OFF \
  -DOBERBECK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j2 --timeout 900 -L core
qemu-aarch64 -L /usr/aarch64-linux-gnu tests/run_digests >run_digests.inc
diff -u "$root/tests/core/simulation/run_digests.inc" run_digests.inc
echo "aarch64: the run digests are the x87 build's, $(tail -n 1 run_digests.inc | sed 's|^// ||')"
