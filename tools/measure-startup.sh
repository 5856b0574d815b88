#!/usr/bin/env bash
# Measures the built program from outside, as a whole process, on a private Xvfb display:
#  - start-up: from the launch to the main window mapped, and to the window painted (the load's red
#    marker on its screen pixel), over N launches (default 9), each followed by a launch of the
#    floor: the smallest Qt Widgets window (a label in a window of the same size, red where the
#    marker is), started and probed the same way. Both are timed by bench's startup_probe, which
#    polls the X server every millisecond. Prints each launch, the medians and the ratio of the
#    program's medians to the floor's;
#  - peak memory: the highest resident set size (VmHWM) after a few seconds at rest, and again after
#    a run (r = 0,1 typed, Start, Stop, "Да", the hold and the return) and a save of the report;
#    at the end /usr/bin/time's "Maximum resident set size" of the whole process.
#
#   tools/measure-startup.sh [program] [N]     (default program: build-bench/src/app/oberbeck)
#   MEASURE_MEMORY=0 skips the memory run. The floor and the probe are taken from the same build
#   directory as the program (bench/startup_floor/), or from FLOOR and PROBE.
#
# Needs Xvfb, xdotool and ImageMagick's import (tools/setup-debian.sh installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(readlink -f "${1:-$root/build-bench/src/app/oberbeck}")
runs=${2:-9}
[ -x "$program" ] || { echo "no program at $program: build the target oberbeck first" >&2; exit 1; }
build_dir=$(readlink -m "$(dirname "$program")/../..")
floor=$(readlink -m "${FLOOR:-$build_dir/bench/startup_floor/startup_floor}")
probe=$(readlink -m "${PROBE:-$build_dir/bench/startup_floor/startup_probe}")
for tool in "$floor" "$probe"; do
  [ -x "$tool" ] || { echo "no $tool: build the targets startup_floor and startup_probe" >&2; exit 1; }
done

source "$root/tools/private-x.sh"

# The marker's pixel in the window's client area (the load at rest, level with the ruler's tick 10).
marker_x=230
marker_y=98

start_private_x || { echo "Xvfb did not start" >&2; exit 1; }
cd "$work"

now_us() { echo "${EPOCHREALTIME/./}"; }
window_id() { xdotool search --onlyvisible --name 'Kel' 2>/dev/null | head -n 1; }
# The colour of the window's client pixel (x, y) as "r,g,b" (0..255).
pixel() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n 1
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ms() { awk -v us="$1" 'BEGIN {printf "%.1f", us / 1000}'; }

# Launches the program for the memory run; sets app_pid and window (and mapped_us and painted_us,
# timed by polling from this script). Waits at most 30 s.
launch() {
  local start deadline
  window=""
  start=$(now_us)
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  deadline=$((start + 30000000))
  until window=$(window_id) && [ -n "$window" ]; do
    if [ "$(now_us)" -ge "$deadline" ] || ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the main window did not appear:" >&2
      cat "$work/app.log" >&2
      exit 1
    fi
    sleep 0.005
  done
  mapped_us=$(($(now_us) - start))
  # Painted when the marker shows red; a check ends after the pixel was read, so the figure is at
  # most one check late.
  until [ "$(pixel "$window" "$marker_x" "$marker_y")" = "255,0,0" ]; do
    [ "$(now_us)" -lt "$deadline" ] || { echo "the window was not painted" >&2; exit 1; }
  done
  painted_us=$(($(now_us) - start))
}

# One probed launch of the program `$3...`, whose window's title contains `$2`; appends its two
# figures to $work/$1.mapped and $work/$1.painted, prints them and ends the program.
probe_launch() {
  local tag=$1 title=$2
  shift 2
  local out
  out=$("$probe" "$marker_x" "$marker_y" "$title" "$@" 2>>"$work/app.log") ||
    { echo "$tag: the window was not painted:" >&2; cat "$work/app.log" >&2; exit 1; }
  read -r app_pid mapped_us painted_us <<<"$out"
  printf '  %-7s mapped %6s ms, painted %6s ms\n' "$tag" "$(ms "$mapped_us")" "$(ms "$painted_us")"
  echo "$mapped_us" >>"$work/$tag.mapped"
  echo "$painted_us" >>"$work/$tag.painted"
  kill "$app_pid" 2>/dev/null || true
  # The next launch must not find this window.
  while kill -0 "$app_pid" 2>/dev/null; do sleep 0.01; done
  app_pid=""
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

echo "== start-up of $program and of the floor $floor, $runs launches each, alternately," \
  "on display :$display"
for i in $(seq "$runs"); do
  echo "launch $i:"
  probe_launch program Kel "$program"
  probe_launch floor "Start-up floor" "$floor"
done
for figure in mapped painted; do
  p=$(median <"$work/program.$figure")
  f=$(median <"$work/floor.$figure")
  echo "median: $figure: program $(ms "$p") ms, floor $(ms "$f") ms, ratio $(ratio "$p" "$f")"
done

[ "${MEASURE_MEMORY:-1}" = 1 ] || exit 0

# Peak memory: the program under /usr/bin/time; its own process is time's child.
echo "== peak memory"
launch /usr/bin/time -v -o "$work/time.txt" "$program"
time_pid=$app_pid
for _ in $(seq 100); do
  app_pid=$(pgrep -P "$time_pid" | head -n 1) && [ -n "$app_pid" ] && break
  sleep 0.01
done
kb() { sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"; }
mib() { awk -v kb="$1" 'BEGIN {printf "%.1f MiB", kb / 1024}'; }
sleep 3
echo "at rest after 3 s: VmHWM $(mib "$(kb "$app_pid" VmHWM)"), VmRSS $(mib "$(kb "$app_pid" VmRSS)")"

click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
click 516 112            # row 1's parameter field
xdotool type --delay 20 "0,1"
click 76 512             # Start
sleep 6.6                # the load passes h = 0,40 m
click 76 512             # Stop; "Да" has the focus in the dialog that offers the reading
sleep 0.5
xdotool key Return
sleep 10                 # the 5 s hold and the return of 430 pixels at 10 ms each
click 600 230 3          # the popup menu's command saves the report
sleep 0.5
xdotool key Down Return
for _ in $(seq 50); do [ -f "Результаты измерений.html" ] && break; sleep 0.1; done
[ -f "Результаты измерений.html" ] || echo "warning: the report was not saved" >&2
sleep 1
echo "after a run and a save: VmHWM $(mib "$(kb "$app_pid" VmHWM)"), VmRSS $(mib "$(kb "$app_pid" VmRSS)")"
kill "$app_pid"
wait "$time_pid" 2>/dev/null || true
app_pid=""
echo "/usr/bin/time: maximum resident set size" \
  "$(mib "$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")")"
