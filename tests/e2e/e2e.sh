#!/usr/bin/env bash
# End-to-end test on a real X server: starts the built program in a private Xvfb display, drives it
# only from outside the process as a student would (xdotool: clicks, typing, keys) and checks what
# a person sees (screenshot pixels) and gets (the saved report's bytes).
#
#   e2e.sh <path to the oberbeck program>
set -euo pipefail

program=$(readlink -f "$1")
desktop_entry=$(cd "$(dirname "$0")/../.." && pwd)/packaging/ru.physlab.Oberbeck.desktop
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/private-x.sh"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "${E2E_KEEP_SHOT:-/tmp/oberbeck-e2e-failure.png}" &&
    echo "screenshot kept in ${E2E_KEEP_SHOT:-/tmp/oberbeck-e2e-failure.png}" >&2
  exit 1
}

start_private_x || fail "Xvfb did not start"

cd "$work"
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(wait_window 20 --onlyvisible --name 'Kel') || true
[ -n "$window" ] || fail "the main window did not appear"
# The window belongs to its desktop entry: the entry's StartupWMClass is the window's WM_CLASS
# instance name.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
xprop -id "$window" WM_CLASS | grep -q "= \"$wm_class\"," ||
  fail "WM_CLASS is $(xprop -id "$window" WM_CLASS), not the entry's $wm_class"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the client area (no window manager)
origin_x=$X
origin_y=$Y

shoot() { import -window root "$work/shot.png"; }
# The colour of the window's client pixel (x, y) on the last screenshot, as "r,g,b".
pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.r)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.g)],%[fx:int(255*p{$((origin_x + $1)),$((origin_y + $2))}.b)]" info:
}
expect_pixel() {  # x y "r,g,b" what
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, expected $3"
}
click() {  # x y [button]
  xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"
}

# At rest: the ruler, the load and its marker beside the tick labelled 10.
shoot
expect_pixel 380 98 "0,128,0" "long tick labelled 10"
expect_pixel 375 103 "0,128,0" "short tick"
expect_pixel 390 100 "192,220,192" "window green between the ticks"
expect_pixel 368 200 "0,0,0" "ruler frame"
expect_pixel 230 98 "255,0,0" "marker on row 98"
expect_pixel 205 95 "0,0,255" "load outline"
expect_pixel 220 94 "0,0,0" "load body"
expect_pixel 231 50 "0,0,0" "thread"

# An error path: Start with row 1's field empty shows message 1 and marks the field red.
click 76 512
box=$(wait_window 10 --onlyvisible --name '^Error$') ||
  fail "no error box for an empty r"
sleep 0.3
shoot
expect_pixel 492 104 "255,0,0" "row 1's field marked red"
xdotool key Return
sleep 0.3

# A run: r = 0,1 in row 1, Start, Stop at about 6,6 s (the load passes h = 0,40 m at 6,30 .. 7,13),
# "Да" (it has the focus), then the popup menu's command saves the report.
click 516 112
xdotool type --delay 50 "0,1"
click 76 512
sleep 6.6
click 76 512
sleep 0.5
xdotool key Return
sleep 0.5
click 600 230 3
sleep 0.5
xdotool key Down Return
for _ in $(seq 50); do [ -f "Результаты измерений.html" ] && break; sleep 0.1; done
[ -f "Результаты измерений.html" ] || fail "the report was not saved"

# The dialog and the menu have been shown: the main window is still one X window, its widgets drawn
# into it rather than each into a native window of its own.
children=$(xwininfo -id "$window" -children | sed -n 's/^ *\([0-9]*\) child.*/\1/p')
[ "$children" = 0 ] || fail "the main window has $children native child windows"

lines=$(wc -l <"Результаты измерений.html")
[ "$lines" -eq 106 ] || fail "the report has $lines lines, not 106"
cell=$(iconv -f WINDOWS-1251 -t UTF-8 "Результаты измерений.html" | sed -n '12p' | tr -d '\r')
case "$cell" in
  "  <td><center>6,"[3-9]? | "  <td><center>7,0"? | "  <td><center>7,1"[0-3]) ;;
  *) fail "row 1, measurement 1 of the report is '$cell', expected a reading from 6,30 to 7,13" ;;
esac
row_label=$(iconv -f WINDOWS-1251 -t UTF-8 "Результаты измерений.html" | sed -n '10p' | tr -d '\r')
[ "$row_label" = "  <td>r<sub>1</sub> = 0,1 м" ] || fail "row 1's label is '$row_label'"

echo "e2e: the reading ${cell#  <td><center>} reached the report"
