#!/usr/bin/env bash
# Installs, on Debian 12, the packages that the program needs, and with them what the tests add.
# Runs as root; does nothing when everything is already present.
#
#   setup-debian.sh            building, running and testing (the test commands, CI)
#   setup-debian.sh program    building and running the program alone (tools/run-program.sh)
#   setup-debian.sh package    that, and building its Debian package (tools/install-package.sh)
set -euo pipefail
mode=${1:-all}

# Building the program and running it: the compiler and CMake, Qt's Widgets, Charts and SVG with
# their OpenGL headers, Qt's Russian texts, the fonts the bench is drawn with, ALSA for the sound
# cue.
program_packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  fonts-liberation
  libasound2-dev
)
# The Debian package: CPack reads the program's libraries with dpkg-shlibdeps and file.
package_packages=(dpkg-dev file)

# What the tests, the benchmarks and the measurements add.
test_packages=(
  # The benchmarks' floors draw through xcb alone.
  pkg-config libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  # Qt's GTK platform theme: the save dialogs' test with GTK's own file dialog.
  qt6-gtk-platformtheme
  clang libclang-rt-14-dev
  appstream desktop-file-utils locales
  # The screen reader's view of the program, on a private accessibility bus: the bus and its
  # registry, the Python client that records what a screen reader would hear, and a session bus.
  at-spi2-core python3-pyatspi dbus-daemon
  # A real screen reader hearing a whole lab: Orca and its speech server, a window manager for its
  # window focus, and a sound server with a null sink to record the cue from (ALSA's plugin to it).
  orca speech-dispatcher pulseaudio pulseaudio-utils openbox libasound2-plugins
  # The core for Windows: the mingw-w64 cross compiler (POSIX threads), GoogleTest's sources to
  # build it with, and wine with its launcher to run the tests.
  mingw-w64 g++-mingw-w64-x86-64-posix googletest wine64 wine
  # The core for 64-bit ARM: the cross compiler and the user-mode emulator that runs its tests.
  g++-aarch64-linux-gnu qemu-user
  # The core for WebAssembly: emscripten, and Node to run its tests.
  emscripten nodejs
)

case $mode in
  program) packages=("${program_packages[@]}") ;;
  package) packages=("${program_packages[@]}" "${package_packages[@]}") ;;
  all) packages=("${program_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [program | package]" >&2
    exit 2
    ;;
esac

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
