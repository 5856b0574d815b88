#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks) into build-program/
# (or $BUILD_DIR) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-program}
"$root/tools/setup-debian.sh" program
BUILD_DIR=$build "$root/tools/build.sh" -DOBERBECK_BUILD_TESTS=OFF -DOBERBECK_BUILD_BENCH=OFF
exec "$build/src/app/oberbeck"
