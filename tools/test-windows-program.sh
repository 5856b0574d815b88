#!/usr/bin/env bash
# The whole program for Windows, tested under wine (a stage of the full test run): builds the zip
# against the Qt kit (tools/package-windows.sh), unpacks it into a folder whose path has Cyrillic
# letters and blanks and drives its program on the windows platform plug-in on a private X server:
# the main window with its caption, a run stopped in the offer window and written by «Да», the saved
# report's bytes, `--results FILE --csv OUT`, and the run's pace against the wall clock. Then the
# shell's Qt Test programs, cross-built in the same tree, run under wine on the offscreen platform.
#
# Without the kit in its cache it prints one line and succeeds: the kit is never built here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kit=${OBERBECK_QT_WINDOWS:-$HOME/.cache/oberbeck/qt-6.4.2-mingw}
build=${WINDOWS_APP_BUILD_DIR:-$root/build-windows-app}

if [ ! -f "$kit/.built-qtcharts" ] || [ ! -d "$kit/licenses/qtcharts" ]; then
  echo "windows program: skipped, no Qt kit for Windows in $kit" \
       "(build it once with: tools/build-qt-windows.sh ../shared/qt-sources)"
  exit 0
fi

WINDOWS_APP_BUILD_DIR=$build "$root/tools/package-windows.sh"

# wine's state in the build folder; the fonts the program names mapped to Debian's Liberation
# fonts, which have their metrics.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit >/dev/null 2>&1
substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for font in Arial Tahoma "Segoe UI" "MS Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
  wine reg add "$substitutes" /v "$font" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
done
wine reg add "$substitutes" /v "Times New Roman" /t REG_SZ /d "Liberation Serif" /f >/dev/null 2>&1
wine reg add "$substitutes" /v "Courier New" /t REG_SZ /d "Liberation Mono" /f >/dev/null 2>&1

echo "--- the zip's program under wine, on the windows platform"
# This platform's program and report bytes to compare with, from the Linux build.
linux_build=${BUILD_DIR:-$root/build}
if [ ! -f "$linux_build/build.ninja" ]; then
  cmake -S "$root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOBERBECK_BUILD_BENCH=OFF \
    >/dev/null
fi
cmake --build "$linux_build" --target oberbeck report_bytes
SHOTS=${SHOTS:-} "$root/tests/e2e/windows_program.sh" "$build/oberbeck-windows.zip" \
  "$linux_build/src/app/oberbeck" "$linux_build/tests/report_bytes"

echo "--- the shell's tests under wine, on the offscreen platform"
cmake --build "$build" --target shell_tests
# Where the test programs find Qt's plug-ins (the kit) and Qt's Russian translations (Debian's),
# and the fonts the bench prefers (Liberation); the DLLs through WINEPATH. Paths are wine's, with
# drive Z: as the root. Variables named QT_* reach a program under wine as WINEQT_*.
printf '[Paths]\r\nPrefix = Z:%s\r\nTranslations = Z:/usr/share/qt6/translations\r\n' "$kit" \
  >"$build/tests/app/qt.conf"
export WINEPATH="Z:$kit/bin;Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib"
export WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation
(
  # wine needs a display for its own windows, even for programs on the offscreen platform.
  source "$root/tools/private-x.sh"
  start_private_x_for_wine
  cd "$build"
  ctest --output-on-failure -j2 --timeout 600 -L app -LE soak
)
