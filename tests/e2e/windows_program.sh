#!/usr/bin/env bash
# The Windows program from its zip, under wine on a private X server with the windows platform
# plug-in, driven from outside as a student would (xdotool), from a folder whose path has Cyrillic
# letters and blanks:
#  - the main window appears with its caption;
#  - a run with r = 0,1 is started and stopped in the offer window, and «Да» writes the reading;
#  - the run's pace: the reading against the wall-clock time between the clicks on «Пуск» and
#    «Стоп» (a timer stepping at 15,6 ms would make the stopwatch a third slow);
#  - the saved report's bytes equal this platform's for the same texts (report_bytes);
#  - oberbeck.com --results FILE --csv OUT writes this platform's CSV bytes, and its exit code and
#    messages reach the console.
# Screenshots of the main window, the processing window and the group window go to $SHOTS (if set).
#
#   windows_program.sh ZIP LINUX_PROGRAM REPORT_BYTES
# with WINEPREFIX (fonts mapped) and WINEDEBUG set by tools/test-windows-program.sh.
set -euo pipefail
zip=$(readlink -f "$1")
linux_program=$(readlink -f "$2")
report_bytes=$(readlink -f "$3")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tools/private-x.sh"

fail() {
  echo "FAIL: $*" >&2
  import -window root "${E2E_KEEP_SHOT:-/tmp/oberbeck-windows-failure.png}" 2>/dev/null &&
    echo "screenshot kept in ${E2E_KEEP_SHOT:-/tmp/oberbeck-windows-failure.png}" >&2
  exit 1
}

start_private_x_for_wine || fail "Xvfb did not start"
folder="$work/Папка с пробелом"
student="$work/Отчёты студента"
mkdir -p "$folder" "$student"
(cd "$folder" && cmake -E tar xf "$zip")
exe="$folder/oberbeck/oberbeck.exe"
[ -f "$exe" ] || fail "the zip holds no oberbeck/oberbeck.exe"

# --- What the zip holds beside the program: the notices, the sources, stripped files, versions.
for notice in LICENSE.txt SOURCES.txt licenses/third-party/freetype.txt \
  licenses/third-party/pcre2.txt licenses/third-party/harfbuzz-ng.txt \
  licenses/third-party/libpng.txt licenses/third-party/zlib.txt \
  licenses/third-party/doubleconversion.txt licenses/third-party/md4c.txt; do
  [ -s "$folder/oberbeck/$notice" ] || fail "the zip holds no $notice"
done
# A notice's own head, above the licence texts it quotes (which may hold the licence's own
# "<year>" instructions), names the real holders, not a template's placeholders; FreeType's code
# carries the credit its licence asks for, with a year.
for notice in "$folder"/oberbeck/licenses/third-party/*.txt; do
  [ "$(basename "$notice")" = README.txt ] && continue
  ! sed '/^--- /,$d' "$notice" | grep -q '<year>\|<owner>' ||
    fail "a third-party notice is a template: $notice"
done
for notice in freetype grayraster; do
  grep -Eq '^Portions of this software are copyright \(C\) (19|20)[0-9]{2} The FreeType Project' \
    "$folder/oberbeck/licenses/third-party/$notice.txt" || fail "$notice.txt lacks FreeType's credit"
done
commit=$(git -C "$root" rev-parse HEAD)
grep -q "$commit" "$folder/oberbeck/SOURCES.txt" || fail "SOURCES.txt does not name commit $commit"
[ -f "$folder/oberbeck/source/oberbeck-${commit:0:12}.zip" ] ||
  fail "the zip holds no source/oberbeck-${commit:0:12}.zip"
grep -q '^Written offer' "$folder/oberbeck/SOURCES.txt" || fail "SOURCES.txt makes no written offer"
while IFS= read -r -d '' binary; do
  ! x86_64-w64-mingw32-objdump -h "$binary" | grep -q ' \.debug_' ||
    fail "${binary#"$folder"/} keeps its debugging sections"
done < <(find "$folder/oberbeck" \( -name '*.dll' -o -name '*.exe' -o -name '*.com' \) -print0)
# The version resource's texts, as Explorer and Task Manager read them.
version_text() {  # FILE KEY
  python3 - "$1" "$2" <<'EOF'
import sys
data, key = open(sys.argv[1], "rb").read(), sys.argv[2].encode("utf-16-le") + b"\0\0"
at = data.find(key)
if at < 0:
    sys.exit(0)
at += len(key)
while data[at:at + 2] == b"\0\0":  # the padding to the value's 32-bit boundary
    at += 2
end = at
while data[end:end + 2] != b"\0\0":
    end += 2
print(data[at:end].decode("utf-16-le"))
EOF
}
for program in oberbeck.exe oberbeck.com; do
  file="$folder/oberbeck/$program"
  [ "$(version_text "$file" ProductName)" = "Лабораторная работа №1.3" ] ||
    fail "$program: its product name is '$(version_text "$file" ProductName)'"
  [ "$(version_text "$file" OriginalFilename)" = "$program" ] ||
    fail "$program: its original file name is '$(version_text "$file" OriginalFilename)'"
  [ -n "$(version_text "$file" FileVersion)" ] || fail "$program: no file version"
done
[ "$(version_text "$exe" FileDescription)" = "Лабораторная работа №1.3" ] ||
  fail "oberbeck.exe: its description is '$(version_text "$exe" FileDescription)'"
echo "windows program: the notices, the sources and the version resources are in the zip," \
  "the binaries stripped"

# --- The command line, without a window: the CSV of a report, its bytes as on Linux.
golden="$root/tests/core/report/golden/filled.html"
cp "$golden" "$student/Результаты измерений.html"
cd "$student"
rc=0
wine "$folder/oberbeck/oberbeck.com" --results "Результаты измерений.html" --csv "обработка.csv" \
  >"$work/csv.out" 2>"$work/csv.err" || rc=$?
[ "$rc" = 0 ] || fail "oberbeck.com --csv exited with $rc: $(cat "$work/csv.err")"
"$linux_program" --results "Результаты измерений.html" --csv - >"$work/linux.csv"
cmp -s "обработка.csv" "$work/linux.csv" || fail "the CSV differs from the Linux program's"
rc=0
wine "$folder/oberbeck/oberbeck.com" --results "нет такого.html" --csv "x.csv" \
  >"$work/csv.out" 2>"$work/csv.err" || rc=$?
[ "$rc" = 2 ] || fail "a missing report gave exit code $rc, not 2"
grep -q '^oberbeck: .*нет такого.html' "$work/csv.err" ||
  fail "a missing report's message did not reach the console: $(cat "$work/csv.err")"
rm -f "Результаты измерений.html" "обработка.csv"
echo "windows program: --results FILE --csv OUT as on Linux"

# --- The bench.
wine "$exe" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_window 60 --name 'Kel') ||
  fail "the main window did not appear"
sleep 3
# wine draws the window's frame and caption itself when no window manager runs: the client area's
# origin is found from the bench's ground colour (192,220,192), which on Linux fills the client
# area from (3, 0) on.
import -window root "$work/shot.png"
ground=$(convert "$work/shot.png" -fill black +opaque "rgb(192,220,192)" \
  -fill white -opaque "rgb(192,220,192)" -trim -format '%X %Y' info: | tr -d '+')
read -r ground_x ground_y <<<"$ground"
origin_x=$((ground_x - 3))
origin_y=$ground_y
if [ -n "${SHOTS:-}" ]; then cp "$work/shot.png" "$SHOTS/windows-main.png"; fi
pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.r)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.g)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.b)]" info:
}
# The picture as on Linux: the marker on row 98 and the ruler's long tick labelled 10.
[ "$(pixel 230 98)" = "255,0,0" ] || fail "the marker is not at (230, 98): $(pixel 230 98)"
[ "$(pixel 380 98)" = "0,128,0" ] || fail "the ruler's tick is not at (380, 98): $(pixel 380 98)"
echo "windows program: the main window appeared with its caption and its picture"

click() {  # x y [button], in the client area
  xdotool mousemove "$((origin_x + $1))" "$((origin_y + $2))" sleep 0.1 click "${3:-1}"
}

# A run: r = 0,1 in row 1, «Пуск», «Стоп» at about 6,6 s (the load passes h = 0,40 m at 6,30 ..
# 7,13), «Да» (it has the focus), then the popup menu's first command saves the report.
click 516 112
xdotool type --delay 50 "0,1"
click 76 512
started=$(date +%s.%N)
sleep 6.6
click 76 512
stopped=$(date +%s.%N)
sleep 1
xdotool key Return
sleep 1
click 600 230 3
sleep 1
xdotool key Down Return
for _ in $(seq 100); do [ -f "Результаты измерений.html" ] && break; sleep 0.1; done
[ -f "Результаты измерений.html" ] || fail "the report was not saved (no offer at the stop?)"

cell=$(iconv -f WINDOWS-1251 -t UTF-8 "Результаты измерений.html" | sed -n '12p' | tr -d '\r')
reading=${cell#  <td><center>}
case "$reading" in
  6,[3-9]? | 7,0? | 7,1[0-3]) ;;
  *) fail "row 1, measurement 1 of the report is '$cell', expected a reading from 6,30 to 7,13" ;;
esac
# The pace: the stopwatch against the wall clock between the two clicks.
pace=$(awk -v r="${reading/,/.}" -v a="$started" -v b="$stopped" \
  'BEGIN { w = b - a; printf "%.2f %.2f %s", r, w, (r - w < 0.3 && w - r < 0.3) ? "ok" : "off" }')
read -r stopwatch wall verdict <<<"$pace"
echo "windows program: the stopwatch read $stopwatch s over $wall s of wall-clock time"
[ "$verdict" = ok ] || fail "the run's pace: the stopwatch read $stopwatch s over $wall s"
"$report_bytes" "Результаты измерений.html" >"$work/linux.html"
cmp -s "Результаты измерений.html" "$work/linux.html" ||
  fail "the saved report's bytes differ from the Linux program's for the same texts"
echo "windows program: «Да» wrote the reading $reading; the report's bytes are the Linux program's"

# The processing window, from the popup menu's third command.
click 600 230 3
sleep 1
xdotool key Down Down Down Return
wait_window 60 --name 'Обработка результатов' >/dev/null ||
  fail "the processing window did not appear"
sleep 4
if [ -n "${SHOTS:-}" ]; then import -window root "$SHOTS/windows-processing.png"; fi
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true

# The group window, for the report just saved and another.
cp "$golden" "другой отчёт.html"
wine "$exe" --results "Результаты измерений.html" "другой отчёт.html" >"$work/group.log" 2>&1 &
app_pid=$!
wait_window 60 --name 'группы' >/dev/null ||
  fail "the group window did not appear"
sleep 4
if [ -n "${SHOTS:-}" ]; then import -window root "$SHOTS/windows-group.png"; fi
echo "windows program: the processing and the group windows appeared"
