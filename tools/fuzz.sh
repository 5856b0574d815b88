#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for a bounded time, starting from the seed corpus in
# fuzz/corpus/<target>/. Prints the executions per target; exits non-zero when a target finds a
# crash, a property failure, a leak or a hang (the input is kept in build-fuzz/artifacts/<target>/).
#
#   FUZZ_SECONDS=60 tools/fuzz.sh [target ...]
#
# New inputs that the fuzzer finds go to build-fuzz/corpus/<target>/, never into the seed corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
((${#targets[@]})) || targets=(fuzz_str_to_float fuzz_admission fuzz_report fuzz_report_reader fuzz_extended)

command -v clang++ >/dev/null ||
  { echo "clang++ is missing: install the Debian packages clang and libclang-rt-14-dev" >&2; exit 1; }

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DOBERBECK_WERROR=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

failed=0
summary=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  log="$build/$t.log"
  mkdir -p "$corpus" "$artifacts"
  echo "== $t: ${seconds} s"
  rc=0
  "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$rc" -ne 0 ]; then
    failed=1
    tail -n 40 "$log" >&2
    summary+=("$(printf '%-20s FAILED (exit %d) after %s executions; see %s and %s' \
      "$t" "$rc" "${runs:-?}" "$log" "$artifacts")")
  else
    summary+=("$(printf '%-20s %10s executions in %s s (%s/s), corpus %s inputs' "$t" "$runs" \
      "$seconds" "$((runs / seconds))" "$(find "$corpus" -type f | wc -l)")")
  fi
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$failed"
