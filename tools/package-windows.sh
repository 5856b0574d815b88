#!/usr/bin/env bash
# The whole program for Windows: cross-built with mingw-w64 against the Qt kit that
# tools/build-qt-windows.sh leaves in its cache, and packed as oberbeck-windows.zip (docs/windows.md
# says how a room of machines gets it). The zip holds one folder, oberbeck/:
#   oberbeck.exe          the windowed program, its icon as a resource
#   oberbeck.com          the same as a console program, for the command line (docs/windows.md)
#   *.dll                 Qt's libraries and mingw's C++ run-time that the program loads
#   platforms/ styles/ imageformats/   Qt's plug-ins
#   translations/qtbase_ru.qm          Qt's own texts in Russian (context menus, buttons)
#   qt.conf               tells Qt that the plug-ins and the translations are beside the program
#   LICENSE.txt           the GPL 3, under which the whole folder is distributed
#   licenses/             the licences of Qt's modules, the notices of the third-party code inside
#                         Qt's DLLs (licenses/third-party), those of mingw's run-time
#   SOURCES.txt           the exact sources of every part, and a written offer of them
#   source/               the program's own source: `git archive` of the commit it is built from
#                         (and the uncommitted changes as a patch, if there were any)
# The DLLs and the programs are stripped of their debugging sections.
#
#   tools/package-windows.sh
#
# OBERBECK_OFFER_CONTACT names who makes the written offer (whoever hands the zip on); by default
# the laboratory of the Debian package.
#
# The build goes to build-windows-app/ (or $WINDOWS_APP_BUILD_DIR) and the zip beside it. Only the
# program is built here; the tests are configured in the same tree, for
# tools/test-windows-program.sh, which builds the shell's tests beside the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_APP_BUILD_DIR:-$root/build-windows-app}
kit=${OBERBECK_QT_WINDOWS:-$HOME/.cache/oberbeck/qt-6.4.2-mingw}
if [ $# -ne 0 ]; then
  echo "usage: $0" >&2
  exit 2
fi

if [ ! -f "$kit/.built-qtcharts" ] || [ ! -d "$kit/licenses/qtcharts" ]; then
  echo "No Qt kit for Windows in $kit: build it with tools/build-qt-windows.sh SOURCES" \
       "(40 to 60 minutes on two cores; docs/windows.md)." >&2
  exit 1
fi
"$root/tools/setup-debian.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DOBERBECK_WINDOWS_SHARED_RUNTIME=ON -DCMAKE_BUILD_TYPE=Release -DOBERBECK_WERROR=ON \
  -DOBERBECK_BUILD_APP=ON -DOBERBECK_BUILD_TESTS=ON -DOBERBECK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target oberbeck oberbeck_console

stage=$build/zip/oberbeck
rm -rf "$build/zip"
mkdir -p "$stage/translations" "$stage/licenses"
cp "$build/src/app/oberbeck.exe" "$build/src/app/oberbeck.com" "$stage/"
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/qico imageformats/qsvg; do
  mkdir -p "$stage/$(dirname "$plugin")"
  cp "$kit/plugins/$plugin.dll" "$stage/$plugin.dll"
done
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"

# The DLLs that the program and its plug-ins load, found in the kit and in mingw's run-time, each
# followed for the DLLs it loads in turn; the others are Windows' own.
runtime_dirs=("$kit/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
pending=("$stage"/oberbeck.exe "$stage"/*/*.dll)
while ((${#pending[@]})); do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [ -f "$stage/$dll" ] && continue
    for dir in "${runtime_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done

# The licenses: Qt's modules (Qt Charts is GPL 3, which the whole zip is distributed under), the
# third-party code inside Qt's DLLs, and the GCC run-time library exception and mingw-w64's terms
# for the run-time DLLs.
cp -r "$kit/licenses/." "$stage/licenses/"
# The third-party notices as this checkout's tools/qt-notices.py writes them, from the sources in
# the kit's build folder while it is kept; otherwise the copy the kit made when it was built.
if [ -d "$kit-build/qtbase-src/src/3rdparty" ] && [ -d "$kit-build/qtsvg-src/src" ]; then
  rm -rf "$stage/licenses/third-party"
  python3 "$root/tools/qt-notices.py" "$kit" "$stage/licenses/third-party" \
    "$kit-build/qtbase-src" "$kit-build/qtsvg-src"
elif [ ! -d "$stage/licenses/third-party" ]; then
  echo "The kit has no licenses/third-party, nor its build folder the sources: run" \
       "tools/build-qt-windows.sh SOURCES again (it only adds the notices)." >&2
  exit 1
fi
cp "$kit/licenses/qtcharts/GPL-3.0-only.txt" "$stage/LICENSE.txt"
cat >"$stage/licenses/README.txt" <<'EOF'
The licences of what this folder holds:
  qtbase/, qtsvg/, qtcharts/  the licence texts of Qt's modules as Qt ships them (generic texts:
                              the copyright holders are The Qt Company and the authors named in
                              Qt's sources and in third-party/)
  third-party/                the notice of each piece of others' code inside Qt's DLLs, with
                              its copyright lines and licence (third-party/README.txt lists them)
  gcc-runtime.txt             libstdc++-6.dll and libgcc_s_seh-1.dll: GPL 3 with the GCC Runtime
                              Library Exception
  mingw-w64.txt               libwinpthread-1.dll and the rest of mingw-w64's run-time
EOF
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.txt"

# The program's own source: the commit it is built from, and what the checkout changes in it.
commit=$(git -C "$root" rev-parse HEAD)
mkdir -p "$stage/source"
git -C "$root" archive --format=zip --prefix="oberbeck-${commit:0:12}/" \
  -o "$stage/source/oberbeck-${commit:0:12}.zip" "$commit"
changes=""
if ! git -C "$root" diff --quiet HEAD --; then
  git -C "$root" diff --binary HEAD -- >"$stage/source/uncommitted-changes.patch"
  changes=",
with the changes of source/uncommitted-changes.patch (git apply) on top"
fi

# The Qt sources the kit was built from (tools/build-qt-windows.sh lists them with their SHA-256).
if [ -f "$kit/sources.txt" ]; then
  qt_sources=$(sed 's/^/    /' "$kit/sources.txt")
else
  qt_sources="    qt6-base_6.4.2+dfsg.orig.tar.xz, qtsvg-everywhere-src-6.4.2.tar.xz,
    qtcharts-everywhere-src-6.4.2.tar.xz"
fi
gcc_version=$(dpkg-query -W -f='${Version}' gcc-mingw-w64-base)
mingw_version=$(dpkg-query -W -f='${Version}' mingw-w64-common)
l10n_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
contact=${OBERBECK_OFFER_CONTACT:-Physics laboratory <lab@localhost>}
cat >"$stage/SOURCES.txt" <<EOF
Лабораторная работа №1.3 (oberbeck) for Windows: the sources of everything in this folder.

This folder is distributed under the GNU General Public License version 3 (LICENSE.txt), since it
carries Qt Charts, which is licensed under the GPL 3. The licenses of every part are in licenses/;
licenses/third-party/ holds the notices of the code of others inside Qt's DLLs.

The program (oberbeck.exe, oberbeck.com): source/oberbeck-${commit:0:12}.zip, the whole source
tree at commit $commit$changes.
It is built with tools/package-windows.sh against the Qt kit of tools/build-qt-windows.sh (docs/windows.md).

Qt 6.4.2 (the Qt6*.dll and the plug-ins in platforms/, styles/, imageformats/), built unchanged
(no patches) by tools/build-qt-windows.sh from these files (SHA-256, name):
$qt_sources
  - qtbase: the original tarball of Debian's source package qt6-base, version 6.4.2+dfsg-10
    (Debian bookworm), without Debian's patches; Qt's release tarball
    qtbase-everywhere-src-6.4.2.tar.xz holds the same code and more;
  - qtsvg and qtcharts: Qt's release tarballs qtsvg- and qtcharts-everywhere-src-6.4.2.tar.xz
    (Qt's download site, official_releases/qt/6.4/6.4.2/submodules/), the same as Qt's git
    repositories qtsvg and qtcharts at the tag v6.4.2.

Qt's Russian translation (translations/qtbase_ru.qm): Debian's package qt6-translations-l10n,
version $l10n_version, from its source package qt6-translations.

The GCC and mingw-w64 run-time DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll):
Debian's packages gcc-mingw-w64 ($gcc_version, source package gcc-mingw-w64) and mingw-w64
($mingw_version, source package mingw-w64), Debian bookworm. Debian's sources stay available from
Debian's archive and its snapshot archive by package name and version.

Written offer. For at least three years from the day you received this folder, and for as long as
its distributor offers it, $contact will give anyone who asks
the complete corresponding source code of the object code in this folder (the Qt, GCC and
mingw-w64 sources named above, and the program's source, which is also in source/) on a physical
medium customarily used for software interchange, for a price no more than the cost of physically
performing that conveyance, or over a network server at no charge.
EOF

# Without their debugging sections (libstdc++-6.dll alone carries about 22 MB of them): the DLLs
# lose their local symbols too, the programs all symbols; their imports and exports stay.
unstripped=$(du -sb "$stage" | cut -f1)
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
x86_64-w64-mingw32-strip --strip-all "$stage/oberbeck.exe" "$stage/oberbeck.com"
stripped=$(du -sb "$stage" | cut -f1)

zip=$build/oberbeck-windows.zip
rm -f "$zip"
(cd "$build/zip" && cmake -E tar cf "$zip" --format=zip oberbeck)
mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }
echo "$zip: $(mib "$(stat -c %s "$zip")"), $(find "$stage" -type f | wc -l) files," \
  "$(mib "$stripped") unpacked ($(mib "$unstripped") before stripping)"
