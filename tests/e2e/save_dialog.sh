#!/usr/bin/env bash
# The save dialogs ask before a file is replaced, whichever dialog the desktop gives: here GTK's
# own file dialog (Qt's GTK platform theme, as GNOME-like desktops pick it) on a private X server.
# A name typed without ".csv" over an existing "result.csv" must bring the program's question about
# "result.csv"; «Нет» leaves the file as it was, «Да» replaces it. Skipped (exit 0) where the GTK
# theme cannot be loaded.
#
#   save_dialog.sh <path to the oberbeck program> <a saved report>
set -euo pipefail

program=$(readlink -f "$1")
report=$(readlink -f "$2")
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/private-x.sh"

fail() {
  echo "FAIL: $*" >&2
  import -window root "$work/shot.png" 2>/dev/null &&
    cp "$work/shot.png" "${E2E_KEEP_SHOT:-/tmp/oberbeck-save-dialog-failure.png}" &&
    echo "screenshot kept in ${E2E_KEEP_SHOT:-/tmp/oberbeck-save-dialog-failure.png}" >&2
  cat "$work/app.log" >&2 || true
  exit 1
}

start_private_x || fail "Xvfb did not start"
cd "$work"
cp "$report" std.html
printf 'earlier' >result.csv

QT_QPA_PLATFORMTHEME=gtk3 "$program" --results std.html >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_window 20 --onlyvisible --name '^std.html — Обработка результатов$') || true
[ -n "$window" ] || fail "the report's processing window did not appear (titled with its name)"
if ! grep -q 'libgtk-3' "/proc/$app_pid/maps"; then
  echo "SKIP: Qt's GTK platform theme is not loaded here"
  exit 0
fi

# «Сохранить таблицу…» by its mnemonic; GTK's dialog; a name typed without the suffix. xdotool
# types a Cyrillic key by mapping it onto a spare key code for the moment of the press; on a busy
# machine the program may read the press after the mapping is undone and see another key, so the
# press is repeated while no dialog has come (the dialog is modal: a press after it came is not
# the window's).
save_as_result() {
  local _
  dialog=""
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window"
    xdotool key alt+Cyrillic_te
    dialog=$(wait_window 10 --onlyvisible --name '^Сохранить таблицу$') && break
  done
  [ -n "$dialog" ] || fail "no save dialog"
  sleep 1
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 50 result
  xdotool key Return
}

wait_question() {
  question=$(wait_window 20 --onlyvisible --name '^Лабораторная работа №1.3$') || true
  [ -n "$question" ] || fail "no question before replacing result.csv"
  sleep 0.5
}

save_as_result
wait_question
import -window root "${E2E_SHOT:-$work/question.png}"
# «Нет», the default: the dialog comes back; cancelled, nothing is written.
xdotool windowfocus --sync "$question"
xdotool key Return
again=$(wait_window 20 --onlyvisible --name '^Сохранить таблицу$') || true
[ -n "$again" ] || fail "«Нет» did not bring the dialog back"
sleep 0.5
xdotool windowfocus --sync "$again"
xdotool key Escape
sleep 1
[ "$(cat result.csv)" = earlier ] || fail "result.csv was replaced after «Нет»"

# «Да»: replaced by the table's CSV.
save_as_result
wait_question
xdotool windowfocus --sync "$question"
xdotool key shift+Tab space
for _ in $(seq 100); do
  [ "$(head -c 3 result.csv | od -An -tx1 | tr -d ' ')" = efbbbf ] && break
  sleep 0.1
done
[ "$(head -c 3 result.csv | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "«Да» did not replace it"
[ ! -e result ] || fail "a file without the suffix was written"
echo "save dialog: asked about result.csv under GTK's dialog; «Нет» kept it, «Да» replaced it"
