#!/usr/bin/env bash
# Measures the floors of a run tick's cost, the same way tools/measure-tick-cpu.sh measures the
# program: on a private Xvfb display, the CPU time of the process and of the X server from /proc
# over SECONDS (default 6) after a second of warm-up, per tick of 10 ms:
#   idle      the X server alone, nobody drawing (what its own wake-ups cost);
#   xcb       bench/tick_floor/tick_floor_xcb: a bare X client that puts the stopwatch's painted rows
#             (121 x 25 pixels) into its window every 10 ms, the least any program pays;
#   qt        bench/tick_floor/tick_floor: a bare Qt Widgets window whose label takes the next
#             hundredth every 10 ms, the least a Qt stopwatch pays.
#
#   tools/measure-tick-floor.sh [build directory] [runs]     (default: build, 3 runs)
#
# Prints every run and the medians, in µs per tick. Needs Xvfb and xdpyinfo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
runs=${2:-3}
seconds=${SECONDS_MEASURED:-6}
for floor in tick_floor tick_floor_xcb; do
  [ -x "$build/bench/tick_floor/$floor" ] ||
    { echo "no $build/bench/tick_floor/$floor: build the targets tick_floor and tick_floor_xcb" >&2; exit 1; }
done

source "$root/tools/private-x.sh"
source "$root/tools/cpu-time.sh"

start_private_x || { echo "Xvfb did not start" >&2; exit 1; }
cd "$work"

# One measurement: `$1` names it, the rest is the command (none: the X server alone).
measure() {
  local name=$1 app0=0 app1=0 x0 x1
  shift
  app_pid=""
  if [ $# -gt 0 ]; then
    "$@" >"$work/$name.log" 2>&1 &
    app_pid=$!
  fi
  sleep 1
  [ -z "$app_pid" ] || app0=$(cpu_ns "$app_pid")
  x0=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  [ -z "$app_pid" ] || app1=$(cpu_ns "$app_pid")
  x1=$(cpu_ns "$xvfb_pid")
  if [ -n "$app_pid" ]; then
    kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
    app_pid=""
  fi
  local app_t x_t
  app_t=$(per_tick $((app1 - app0)) "$seconds")
  x_t=$(per_tick $((x1 - x0)) "$seconds")
  printf '  %-5s program %7s µs/tick, X server %7s µs/tick, both %7s µs/tick\n' "$name" "$app_t" \
    "$x_t" "$(per_tick $((app1 - app0 + x1 - x0)) "$seconds")"
  echo "$app_t" >>"$work/$name.app"
  echo "$x_t" >>"$work/$name.x"
  awk -v a="$app_t" -v x="$x_t" 'BEGIN {print a + x}' >>"$work/$name.both"
}

echo "== CPU per tick of the floors in $build, $runs runs on display :$display"
for i in $(seq "$runs"); do
  echo "run $i:"
  measure idle
  measure xcb "$build/bench/tick_floor/tick_floor_xcb"
  measure qt "$build/bench/tick_floor/tick_floor"
done
echo "median of $runs runs, µs per tick (100 ticks a second):"
for name in idle xcb qt; do
  printf '  %-5s program %7s, X server %7s, both %7s\n' "$name" "$(median <"$work/$name.app")" \
    "$(median <"$work/$name.x")" "$(median <"$work/$name.both")"
done
