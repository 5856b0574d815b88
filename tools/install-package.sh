#!/usr/bin/env bash
# For an instructor, as root: builds the Debian package of the program and installs it (with its
# dependencies), so that the program appears in the desktop menu of every user of this machine.
# The package is left in build/ to be copied to the other machines of a room:
#   apt-get install ./oberbeck_1.0_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/setup-debian.sh" package
BUILD_DIR=$build "$root/tools/build.sh" -DOBERBECK_BUILD_TESTS=OFF -DOBERBECK_BUILD_BENCH=OFF
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/oberbeck_*.deb | head -n 1)
apt-get install -y "$deb"
echo "installed $(basename "$deb"); start it from the menu (Лабораторная работа №1.3) or with: oberbeck"
