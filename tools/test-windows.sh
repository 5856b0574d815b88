#!/usr/bin/env bash
# The core and its GoogleTest tests for Windows: cross-built with mingw-w64 (cmake/mingw-w64.cmake)
# into build-windows/ (or $WINDOWS_BUILD_DIR), static executables, and run under wine by ctest.
# Installs what is missing first (tools/setup-debian.sh). The program's window is not built: there
# is no Qt for Windows here (docs/windows.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/tools/setup-debian.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DOBERBECK_WERROR=ON -DOBERBECK_BUILD_APP=OFF \
  -DOBERBECK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build"

# wine's own state lives in the build directory; no messages of its own, no Mono or Gecko asked for.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One wineserver for all the tests, kept running, and warmed by a first program (which also sets the
# prefix up on the first run): a cold start costs about 3 s per test program, and test programs
# started at once against a server that was not warmed have hung.
wineserver -p </dev/null >/dev/null 2>&1 || true  # (one may already run for this prefix)
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit >/dev/null 2>&1

cd "$build"
ctest --output-on-failure -j2 --timeout 600 -L core
