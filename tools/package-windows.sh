#!/usr/bin/env bash
# The whole program for Windows: cross-built with mingw-w64 against the Qt kit that
# tools/build-qt-windows.sh leaves in its cache, and packed as oberbeck-windows.zip (docs/windows.md
# says how a room of machines gets it). The zip holds one folder, oberbeck/:
#   oberbeck.exe          the windowed program, its icon as a resource
#   oberbeck.com          the same as a console program, for the command line (docs/windows.md)
#   *.dll                 Qt's libraries and mingw's C++ run-time that the program loads
#   platforms/ styles/ imageformats/   Qt's plug-ins
#   translations/qtbase_ru.qm          Qt's own texts in Russian (file dialogs, context menus)
#   qt.conf               tells Qt that the plug-ins and the translations are beside the program
#   licenses/, LICENSE.txt, SOURCES.txt   Qt's licenses and where the sources are
#
#   tools/package-windows.sh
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
       "(about 40 minutes; docs/windows.md)." >&2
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

# The licenses: Qt's modules (Qt Charts is GPL 3, which the whole zip is distributed under), and
# the GCC run-time library exception and mingw-w64's terms for the run-time DLLs.
cp -r "$kit/licenses/." "$stage/licenses/"
cp "$kit/licenses/qtcharts/GPL-3.0-only.txt" "$stage/LICENSE.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64.txt"
cat >"$stage/SOURCES.txt" <<'EOF'
Лабораторная работа №1.3 (oberbeck) for Windows.

This folder is distributed under the GNU General Public License version 3 (LICENSE.txt), since it
carries Qt Charts, which is licensed under the GPL 3. The licenses of every part are in licenses/.

Sources:
- the program: its source repository, from which this zip is built by tools/package-windows.sh;
- Qt 6.4.2 (qtbase, qtsvg, qtcharts): Qt's release tarballs qtbase-, qtsvg- and
  qtcharts-everywhere-src-6.4.2.tar.xz from Qt's download site (official_releases/qt/6.4/6.4.2),
  or Qt's repositories at the tag v6.4.2; qtbase as Debian's source package qt6-base 6.4.2+dfsg;
  built unchanged by tools/build-qt-windows.sh;
- Qt's Russian translation qtbase_ru.qm: Debian's package qt6-translations-l10n 6.4.2;
- the GCC and mingw-w64 run-time DLLs: Debian's packages gcc-mingw-w64 and mingw-w64 (bookworm).
EOF

zip=$build/oberbeck-windows.zip
rm -f "$zip"
(cd "$build/zip" && cmake -E tar cf "$zip" --format=zip oberbeck)
echo "$zip: $(du -h "$zip" | cut -f1), $(find "$stage" -type f | wc -l) files"
