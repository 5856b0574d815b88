#!/usr/bin/env bash
# Measures what a run tick costs the whole machine: the CPU time of the real program and of the X
# server, on a private Xvfb display, while a run is driven from outside as a student drives it
# (xdotool: r typed into row 1's field, a click on Пуск).
#
# Each run is measured in two phases:
#   fall       from 0,5 s after Пуск for FALL_SECONDS (default 6): the load falls and every tick
#              paints the scene (r = 0,1 and m = 0,050: the load reaches the bottom after 6,98 s);
#   stopwatch  from 7,5 s after Пуск for CLOCK_SECONDS (default 6): the load lies at the bottom
#              and only the stopwatch counts.
# Then Стоп (far beyond h, so no dialog), the hold and the return, and the next run. The CPU time
# of a process is the sum of its threads' time on the CPU (/proc/<pid>/task/*/schedstat, in
# nanoseconds; utime + stime of /proc/<pid>/stat counts in steps of 10 ms); a phase's time is
# divided by its ticks, 100 per second of the phase. Prints every run and the medians, in µs per
# tick.
#
#   tools/measure-tick-cpu.sh [program] [runs]     (default: build/src/app/oberbeck, 3 runs)
#   R=0,02 M=0,3 FALL_SECONDS=1 CLOCK_SECONDS=0 tools/measure-tick-cpu.sh
#                         another run (r and m typed; CLOCK_SECONDS=0 skips the stopwatch phase)
#   CUE=1 tools/measure-tick-cpu.sh
#                         with the sound cue on (--sound-cue), played to ALSA's null device (or
#                         CUE_DEVICE=default: the machine's own); also prints the delay from each
#                         cue's tick to its sound call (the program's OBERBECK_CUE_TRACE)
#
# Needs Xvfb, xdotool and xdpyinfo (tools/setup-debian.sh installs them). Nothing else should draw on
# the display meanwhile: the script reads no pixels during a phase, since a screenshot costs the X
# server more than the program's ticks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(readlink -f "${1:-$root/build/src/app/oberbeck}")
runs=${2:-3}
r=${R:-0,1}
m=${M:-}
fall_seconds=${FALL_SECONDS:-6}
clock_seconds=${CLOCK_SECONDS:-6}
awk -v f="$fall_seconds" 'BEGIN {exit !(f <= 6.5)}' || { echo "FALL_SECONDS at most 6.5" >&2; exit 1; }
[ -x "$program" ] || { echo "no program at $program: build the target oberbeck first" >&2; exit 1; }

source "$root/tools/private-x.sh"
source "$root/tools/cpu-time.sh"

start_private_x || { echo "Xvfb did not start" >&2; exit 1; }
cd "$work"

# The program's settings of its own: the user's stored choice of the cue does not count.
export XDG_CONFIG_HOME="$work/config"
arguments=()
if [ "${CUE:-0}" = 1 ]; then
  arguments=(--sound-cue)
  if [ "${CUE_DEVICE:-null}" = null ]; then
    printf 'pcm.default { type null }\n' >"$work/alsa.conf"
    export ALSA_CONFIG_PATH="$work/alsa.conf"
  fi
  export OBERBECK_CUE_TRACE="$work/cue.log"
fi
"$program" "${arguments[@]}" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_window 30 --onlyvisible --name 'Kel') || true
[ -n "$window" ] || { echo "the main window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 1

now_us() { echo "${EPOCHREALTIME/./}"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }
# Sleeps until `$1` microseconds after `$2`.
sleep_until() { local left=$(($2 + $1 - $(now_us))); [ "$left" -le 0 ] || sleep "$((left / 1000000)).$(printf '%06d' $((left % 1000000)))"; }

# One phase: the CPU of the program and of the X server over `$2` seconds from `$1` µs after Пуск.
phase() {
  local name=$1 from_us=$2 seconds=$3 app0 x0 t0 app1 x1 t1 app_t x_t
  sleep_until "$from_us" "$start_us"
  app0=$(cpu_ns "$app_pid"); x0=$(cpu_ns "$xvfb_pid"); t0=$(now_us)
  sleep "$seconds"
  app1=$(cpu_ns "$app_pid"); x1=$(cpu_ns "$xvfb_pid"); t1=$(now_us)
  local wall
  wall=$(awk -v us=$((t1 - t0)) 'BEGIN {printf "%.3f", us / 1e6}')
  app_t=$(per_tick $((app1 - app0)) "$wall")
  x_t=$(per_tick $((x1 - x0)) "$wall")
  printf '  %-9s program %7s µs/tick, X server %7s µs/tick, both %7s µs/tick (%s s)\n' "$name" \
    "$app_t" "$x_t" "$(per_tick $((app1 - app0 + x1 - x0)) "$wall")" "$wall"
  echo "$app_t" >>"$work/$name.app"
  echo "$x_t" >>"$work/$name.x"
  awk -v a="$app_t" -v x="$x_t" 'BEGIN {print a + x}' >>"$work/$name.both"
}

echo "== CPU per run tick of $program (r = $r${m:+, m = $m}), $runs runs on display :$display"
click 516 112  # row 1's parameter field
xdotool type --delay 20 "$r"
if [ -n "$m" ]; then
  click 728 482  # m of table 1 in the note box (select its text, then type over it)
  xdotool key ctrl+a
  xdotool type --delay 20 "$m"
fi
for i in $(seq "$runs"); do
  echo "run $i:"
  start_us=$(now_us)
  click 76 512  # Пуск
  phase fall 500000 "$fall_seconds"
  [ "$clock_seconds" = 0 ] || phase stopwatch 7500000 "$clock_seconds"
  click 76 512  # Стоп
  sleep 10.5    # the 5 s hold and the return of at most 430 pixels at 10 ms each
done

echo "median of $runs runs, µs per tick (100 ticks a second):"
for name in fall stopwatch; do
  [ -s "$work/$name.app" ] || continue
  printf '  %-9s program %7s, X server %7s, both %7s\n' "$name" "$(median <"$work/$name.app")" \
    "$(median <"$work/$name.x")" "$(median <"$work/$name.both")"
done
if [ -n "${OBERBECK_CUE_TRACE:-}" ]; then
  [ -s "$OBERBECK_CUE_TRACE" ] || { echo "no cue was played (no sound device?)"; exit 0; }
  for kind in crossing step; do
    grep "^$kind " "$OBERBECK_CUE_TRACE" | sed 's/.*delay_us=\([0-9]*\).*/\1/' >"$work/$kind.delay" || true
    [ -s "$work/$kind.delay" ] || continue
    printf '  %-9s cues %3d, delay from its tick to the sound call: median %s µs, max %s µs\n' "$kind" \
      "$(wc -l <"$work/$kind.delay")" "$(median <"$work/$kind.delay")" "$(sort -n "$work/$kind.delay" | tail -n 1)"
  done
fi
