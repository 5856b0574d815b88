#!/usr/bin/env bash
# The core and its GoogleTest tests for WebAssembly: built with Debian's emscripten
# (cmake/emscripten.cmake) into build-wasm/ (or $WASM_BUILD_DIR) and run by ctest under Node,
# without the tests that need the machine's file system (tests/core/CMakeLists.txt names them);
# then the digests of the replayed runs printed there and compared with those the x87 build wrote
# (tests/core/simulation/run_digests.inc). Installs what is missing first (tools/setup-debian.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WASM_BUILD_DIR:-$root/build-wasm}

"$root/tools/setup-debian.sh"
# emscripten's optimising link finds its JavaScript parser only among Debian's Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DOBERBECK_WERROR=ON -DOBERBECK_BUILD_APP=OFF \
  -DOBERBECK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"

cd "$build"
ctest --output-on-failure -j2 --timeout 900 -L core
node --no-experimental-fetch tests/run_digests.js >run_digests.inc
diff -u "$root/tests/core/simulation/run_digests.inc" run_digests.inc
echo "WebAssembly: the run digests are the x87 build's, $(tail -n 1 run_digests.inc | sed 's|^// ||')"
