#!/usr/bin/env bash
# The program where the system allows it few threads: run as a user of its own whose process limit
# (prlimit --nproc) leaves the program one thread, then two, beyond those that Qt starts for itself
# (its X event reader, its accessibility bus). The main window must appear and be painted within
# seconds, and the program must stay responsive: «Пуск» with r typed in row 1 starts a run.
# (With none to spare Qt's own painting waits for ever on a thread of its pool that it could not
# start: that is Qt's, and not tested here.)
#
#   few_threads.sh <path to the oberbeck program>
set -euo pipefail

program=$(readlink -f "$1")
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/private-x.sh"

fail() {
  echo "FAIL: $*" >&2
  cat "$work/app.log" >&2 2>/dev/null || true
  exit 1
}

[ "$(id -u)" = 0 ] || { echo "SKIP: needs root to run the program as a user of its own"; exit 0; }
command -v setpriv >/dev/null || { echo "SKIP: setpriv missing"; exit 0; }

start_private_x || fail "Xvfb did not start"
chmod 755 "$work"
# The other user runs a copy in the scratch folder: the checkout may lie where only its owner can
# read (a clone under a private temporary folder, root's home).
cp "$program" "$work/oberbeck"
chmod 755 "$work/oberbeck"
program=$work/oberbeck
# A user id that no account uses, so that no other process counts against its limit.
user=$((60000 + RANDOM % 5000))

# launch <limit or "">: starts the program as `user`, with at most `limit` processes and threads.
launch() {
  rm -rf "$work/cwd" && mkdir "$work/cwd" && chmod 777 "$work/cwd"
  mkdir -p "$work/run" && chown "$user:$user" "$work/run" && chmod 700 "$work/run"
  cd "$work/cwd"
  local limit=()
  [ -n "$1" ] && limit=(prlimit --nproc="$1")
  HOME=$work/cwd XDG_RUNTIME_DIR=$work/run setpriv --reuid="$user" --regid="$user" --clear-groups \
    "${limit[@]}" "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
}
stop() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Without a limit: the threads Qt starts for itself, those of the painting pool left out.
launch ""
window=$(wait_window 20 --onlyvisible --name 'Kel') ||
  fail "the main window did not appear without a limit"
sleep 1
own=0
for task in /proc/"$app_pid"/task/*; do
  [ "$(cat "$task/comm")" = "Thread (pooled)" ] || own=$((own + 1))
done
stop

for spare in 1 2; do
  launch $((own + spare))
  window=$(wait_window 20 --onlyvisible --name 'Kel') ||
    fail "with $spare thread(s) to spare the main window did not appear"
  # Painted: the drawing area's green shows, where an unpainted window shows black.
  got=""
  for _ in $(seq 50); do
    got=$(import -window "$window" -crop 1x1+200+300 -depth 8 txt:- 2>/dev/null |
      sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1)
    [ "$got" = "192,220,192" ] && break
    sleep 0.1
  done
  [ "$got" = "192,220,192" ] || fail "with $spare thread(s) to spare the window was not painted ($got)"
  # Responsive: «Пуск» starts a run with the table's values, and its button then reads «Стоп».
  xdotool mousemove --window "$window" 516 112 click 1
  xdotool type --delay 20 "0,1"
  xdotool mousemove --window "$window" 76 512 click 1
  sleep 1
  xprop -id "$window" WM_NAME >/dev/null || fail "with $spare thread(s) to spare the window is gone"
  [ -d "/proc/$app_pid" ] || fail "with $spare thread(s) to spare the program ended"
  # Hung: its main thread waits on a lock (a task of the painting pool) every time it is looked at.
  waiting=0
  for _ in $(seq 10); do
    case $(cat "/proc/$app_pid/task/$app_pid/wchan") in futex*) waiting=$((waiting + 1)) ;; esac
    sleep 0.2
  done
  [ "$waiting" -lt 10 ] || fail "with $spare thread(s) to spare the program hangs"
  stop
  echo "with $spare thread(s) to spare: the window appears, is painted and runs"
done
echo "PASS"
