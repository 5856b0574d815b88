#!/usr/bin/env bash
# Installs, on Debian 12, every package that building, running and testing the program needs.
# Runs as root; does nothing when everything is already present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config dpkg-dev file
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  # Qt's GTK platform theme: the save dialogs' test with GTK's own file dialog.
  qt6-gtk-platformtheme
  clang libclang-rt-14-dev
  appstream desktop-file-utils locales
  # The run's sound cue plays through ALSA.
  libasound2-dev
  # The screen reader's view of the program, on a private accessibility bus: the bus and its
  # registry, the Python client that records what a screen reader would hear, and a session bus.
  at-spi2-core python3-pyatspi dbus-daemon
  # The core for Windows: the mingw-w64 cross compiler (POSIX threads), GoogleTest's sources to
  # build it with, and wine with its launcher to run the tests.
  mingw-w64 g++-mingw-w64-x86-64-posix googletest wine64 wine
  # The core for 64-bit ARM: the cross compiler and the user-mode emulator that runs its tests.
  g++-aarch64-linux-gnu qemu-user
  # The core for WebAssembly: emscripten, and Node to run its tests.
  emscripten nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing: ${missing[*]}; run this as root to install them." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
