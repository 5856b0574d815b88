#!/usr/bin/env bash
# The program with every file descriptor in use, on a real X server, where a window shown for the
# first time needs descriptors for its drawing: the program runs in a private Xvfb display and saves
# once; then its descriptor limit is lowered from outside (prlimit) to the lowest descriptor it has
# free, so that it can open none.
#  - The popup menu's save: the error box must appear and be painted, close at Enter, and appear
#    again at the next failed save. (Its text, "Too many open files.", is checked by the Qt test
#    app_test_report_save.)
#  - A first run: «Пуск» starts it (the program never aborts), «Стоп» at h offers the reading in the
#    confirmation dialog, which must be painted, and «Да» writes it into the table.
# Once the limit is raised again the save must work, and the page holds the reading.
#
#   descriptors.sh <path to the oberbeck program>
set -euo pipefail

program=$(readlink -f "$1")
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/private-x.sh"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/oberbeck-descriptors-failure.png &&
    echo "screenshot kept in /tmp/oberbeck-descriptors-failure.png" >&2
  exit 1
}

start_private_x || fail "Xvfb did not start"

mkdir "$work/cwd"
cd "$work/cwd"
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

window=$(wait_window 20 --onlyvisible --name 'Kel') ||
  fail "the main window did not appear"
sleep 0.5

# The lowest descriptor number the program has free: with the limit there, it can open none.
lowest_free() {
  local n=0
  while [ -e "/proc/$app_pid/fd/$n" ]; do n=$((n + 1)); done
  echo "$n"
}
hard=$(prlimit --pid "$app_pid" --nofile --noheadings --raw --output HARD)
soft=$(prlimit --pid "$app_pid" --nofile --noheadings --raw --output SOFT)

save() {
  xdotool mousemove --window "$window" 600 230 click 3
  sleep 0.5
  xdotool key Down Return
}

# The error box: the program's visible window other than the main window.
other_window() {
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window" | head -n 1
}
# Painted means its own light grey ground shows in its top-left corner: an unpainted window shows
# what lies beneath it, the main window's green drawing area.
box_ground="239,239,239"
# The confirmation dialog's sky-blue ground.
dialog_ground="166,202,240"
# expect_window <what> <ground> [<title>]: the other window appears and is painted.
expect_window() {
  local box="" got=""
  for _ in $(seq 100); do
    box=$(other_window) && [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "$1: no window appeared"
  if [ -n "${3:-}" ]; then
    title=$(xprop -id "$box" WM_NAME)
    [[ "$title" == *"\"$3\""* ]] || fail "$1: the window shown is $title"
  fi
  for _ in $(seq 50); do
    got=$(import -window "$box" -crop 1x1+3+3 -depth 8 txt:- 2>/dev/null |
      sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1)
    [ "$got" = "$2" ] && return 0
    sleep 0.1
  done
  import -window root "$work/shot.png" 2>/dev/null || true
  fail "$1: the window appeared but was never painted (its corner is $got)"
}
expect_box() {  # what
  expect_window "$1" "$box_ground" "Лабораторная работа №1.3"
}

expect_no_box() {  # what
  for _ in $(seq 50); do
    [ -z "$(other_window)" ] && return 0
    sleep 0.1
  done
  import -window root "$work/shot.png" 2>/dev/null || true
  fail "$1: the error box did not close"
}

# Row 1's r, typed while descriptors are free (the run uses the table's m and h as they are).
xdotool mousemove --window "$window" 516 112 click 1
xdotool type --delay 20 "0,1"

# A first save, with descriptors free, as a student may have done before they ran out.
save
for _ in $(seq 50); do [ -f "Результаты измерений.html" ] && break; sleep 0.1; done
[ -f "Результаты измерений.html" ] || fail "the first save did not work"
rm "Результаты измерений.html"

limit=$(lowest_free)
prlimit --pid "$app_pid" --nofile="$limit:$hard"
save
expect_box "first failed save"
xdotool key Return
expect_no_box "first failed save"

# The program goes on: the next failed save shows its box again.
save
expect_box "second failed save"
xdotool key Return
expect_no_box "second failed save"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
[ ! -e "Результаты измерений.html" ] || fail "a save succeeded without descriptors"

# A first run with no descriptor free: Пуск, and Стоп once the load has passed h = 0,40 m (after
# 6,6 s with r = 0,1 and m = 0,050); the dialog offers the reading, Enter answers «Да».
xdotool mousemove --window "$window" 76 512 click 1
sleep 6.7
kill -0 "$app_pid" 2>/dev/null || fail "the program ended during the run: $(tail -n 3 "$work/app.log")"
[ -z "$(other_window)" ] || fail "a window appeared during the run"
xdotool mousemove --window "$window" 76 512 click 1
expect_window "the offer of the reading" "$dialog_ground"
sleep 0.3
xdotool key Return
expect_no_box "the offer of the reading"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the run"

# Descriptors free again: the save works.
prlimit --pid "$app_pid" --nofile="$soft:$hard"
save
for _ in $(seq 50); do [ -f "Результаты измерений.html" ] && break; sleep 0.1; done
[ -f "Результаты измерений.html" ] || fail "the save did not work once descriptors were free"
lines=$(wc -l <"Результаты измерений.html")
[ "$lines" -eq 106 ] || fail "the report has $lines lines, not 106"
grep -aq '<center>[67],[0-9][0-9]' "Результаты измерений.html" || fail "the run's reading is not on the page"
echo "descriptors: with no descriptor free the error box appeared twice, a run started and its" \
  "reading was written, and the program went on"
