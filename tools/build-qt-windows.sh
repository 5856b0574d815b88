#!/usr/bin/env bash
# Builds the Qt 6.4.2 kit for Windows that the whole program is cross-built against: qtbase, qtsvg
# and qtcharts, for mingw-w64 (POSIX threads), as DLLs, with the fewest features that serve the
# program. It installs into a cache outside the checkout and builds only what is missing or was
# left incomplete, so a second run costs nothing. 40 to 60 minutes on two cores (docs/windows.md).
#
#   tools/build-qt-windows.sh SOURCES
#
# SOURCES is a folder with qtcharts-everywhere-src-6.4.2.tar.xz and qtsvg-everywhere-src-6.4.2.tar.xz
# (Qt's release tarballs, or `git archive` of the v6.4.2 tags). qtbase is taken from the same folder
# when it holds qtbase-everywhere-src-6.4.2.tar.xz or Debian's qt6-base_6.4.2+dfsg.orig.tar.xz;
# otherwise Debian's source package is fetched through this machine's own apt sources.
#
# The kit goes to $OBERBECK_QT_WINDOWS, by default ~/.cache/oberbeck/qt-6.4.2-mingw; the build
# folders beside it (…-build) may be removed once it is done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 SOURCES   (the folder with the Qt Charts and Qt SVG 6.4.2 tarballs)" >&2
  exit 2
fi
sources=$(cd "$1" && pwd)
version=6.4.2
kit=${OBERBECK_QT_WINDOWS:-$HOME/.cache/oberbeck/qt-$version-mingw}
work=$kit-build
started=$(date +%s)

"$root/tools/setup-debian.sh"
mkdir -p "$kit" "$work"

# The kit keeps its own copy of the tool chain: the kit's qt.toolchain.cmake loads it by its path,
# which must outlive the checkout the kit was built from.
cp "$root/cmake/mingw-w64.cmake" "$kit/mingw-w64.cmake"
toolchain=(-DCMAKE_TOOLCHAIN_FILE="$kit/mingw-w64.cmake" -DOBERBECK_WINDOWS_SHARED_RUNTIME=ON)

# unpack TARBALL FOLDER: the tarball's one top folder becomes FOLDER, unless an earlier run unpacked
# it whole (then its files keep their times, and an interrupted build goes on where it stopped).
unpack() {
  [ -f "$2/.unpacked" ] && return
  rm -rf "$2" && mkdir -p "$2"
  tar -xf "$1" -C "$2" --strip-components=1
  touch "$2/.unpacked"
}

qtbase_tarball() {
  local t
  for t in "$sources/qtbase-everywhere-src-$version.tar.xz" \
           "$sources/qt6-base_$version+dfsg.orig.tar.xz" \
           "$work"/qt6-base_"$version"+dfsg.orig.tar.xz; do
    [ -f "$t" ] && { echo "$t"; return; }
  done
  # Debian's source package, through a deb-src copy of this machine's own apt sources, in a private
  # apt state that leaves the system's lists as they were.
  local apt=$work/apt
  mkdir -p "$apt/parts" "$apt/lists/partial"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/parts/sources.list"
  fi
  local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
              -o Dir::State::Lists="$apt/lists" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -qq update >&2
  (cd "$work" && apt-get "${opts[@]}" -qq source --download-only qt6-base >&2)
  t=$work/qt6-base_$version+dfsg.orig.tar.xz
  [ -f "$t" ] || { echo "Debian's qt6-base source is not version $version; put Qt's qtbase tarball in $sources" >&2; exit 1; }
  echo "$t"
}

# build MODULE SOURCE_FOLDER CONFIGURE...: configure, build and install one module unless its
# stamp says it is already installed. The stamp is written last, so a broken run is redone.
build() {
  local module=$1 src=$2 stamp=$kit/.built-$1
  shift 2
  if [ -f "$stamp" ]; then
    echo "$module: already in $kit"
    return
  fi
  local t0=$(date +%s)
  echo "$module: configuring"
  "$@" -S "$src" -B "$work/$module-build" -G Ninja >"$work/$module.log" 2>&1 ||
    { tail -n 40 "$work/$module.log"; echo "$module: configuring failed, see $work/$module.log" >&2; exit 1; }
  echo "$module: building (log: $work/$module.log)"
  { cmake --build "$work/$module-build" --parallel "$(nproc)" &&
    cmake --install "$work/$module-build"; } >>"$work/$module.log" 2>&1 ||
    { tail -n 40 "$work/$module.log"; echo "$module: building failed, see $work/$module.log" >&2; exit 1; }
  touch "$stamp"
  echo "$module: done in $(( ($(date +%s) - t0) / 60 )) min"
}

if [ ! -f "$kit/.built-qtbase" ] && [ ! -f "$work/qtbase-src/.unpacked" ]; then
  unpack "$(qtbase_tarball)" "$work/qtbase-src"
fi
build qtbase "$work/qtbase-src" cmake "${toolchain[@]}" \
  -DCMAKE_INSTALL_PREFIX="$kit" -DCMAKE_BUILD_TYPE=Release \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF \
  -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_testlib=ON

for module in qtsvg qtcharts; do
  if [ ! -f "$kit/.built-$module" ]; then
    unpack "$sources/$module-everywhere-src-$version.tar.xz" "$work/$module-src"
  fi
  build "$module" "$work/$module-src" "$kit/bin/qt-cmake" -DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DOBERBECK_WINDOWS_SHARED_RUNTIME=ON
done

# Each module's license texts, which the program's zip carries (tools/package-windows.sh).
for module in qtbase qtsvg qtcharts; do
  [ -d "$kit/licenses/$module" ] && continue
  if [ ! -d "$work/$module-src/LICENSES" ] || [ ! -f "$work/$module-src/.unpacked" ]; then
    if [ "$module" = qtbase ]; then
      unpack "$(qtbase_tarball)" "$work/$module-src"
    else
      unpack "$sources/$module-everywhere-src-$version.tar.xz" "$work/$module-src"
    fi
  fi
  mkdir -p "$kit/licenses"
  cp -r "$work/$module-src/LICENSES" "$kit/licenses/$module"
done

# The notices of the third-party code that qtbase builds into its DLLs, and the exact sources of the
# kit with their SHA-256: tools/package-windows.sh puts both in the zip.
if [ ! -d "$kit/licenses/third-party" ]; then
  [ -f "$work/qtbase-src/.unpacked" ] || unpack "$(qtbase_tarball)" "$work/qtbase-src"
  [ -f "$work/qtsvg-src/.unpacked" ] ||
    unpack "$sources/qtsvg-everywhere-src-$version.tar.xz" "$work/qtsvg-src"
  rm -rf "$kit/licenses/third-party.new"
  python3 "$root/tools/qt-notices.py" "$kit" "$kit/licenses/third-party.new" "$work/qtbase-src" \
    "$work/qtsvg-src"
  mv "$kit/licenses/third-party.new" "$kit/licenses/third-party"
fi
if [ ! -f "$kit/sources.txt" ]; then
  for t in "$(qtbase_tarball)" "$sources/qtsvg-everywhere-src-$version.tar.xz" \
           "$sources/qtcharts-everywhere-src-$version.tar.xz"; do
    (cd "$(dirname "$t")" && sha256sum "$(basename "$t")")
  done >"$kit/sources.txt.new"
  mv "$kit/sources.txt.new" "$kit/sources.txt"
fi

echo "The Qt kit for Windows is in $kit ($(( ($(date +%s) - started) / 60 )) min)."
