#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/setup-debian.sh"
"$root/tools/build.sh"
cd "$build"
ctest --output-on-failure -j2 --timeout 600
