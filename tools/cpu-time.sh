# Sourced by the scripts that measure CPU time per run tick (tools/measure-tick-*.sh):
#   cpu_ns PID            the CPU time of a process in nanoseconds, all its threads
#                         (/proc/PID/task/*/schedstat; utime + stime of /proc/PID/stat count in
#                         steps of 10 ms)
#   per_tick NS SECONDS   NS nanoseconds spread over SECONDS of 100 ticks a second, in µs per tick
#   median                the median of the numbers on standard input, one per line
cpu_ns() {
  local total=0 t ns
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$t" 2>/dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}
per_tick() { awk -v ns="$1" -v s="$2" 'BEGIN {printf "%.1f", ns / 1000 / (s * 100)}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
