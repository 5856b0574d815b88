#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; this is what CI runs. Stages:
#   build      the program, all tests and benchmarks: g++, Release, warnings as errors (build/)
#   fuzz-build the libFuzzer targets with clang (build-fuzz/)
#   clang      the core's tests built with clang at -O0, warnings as errors (build-clang/)
#   asan-build the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
#   test       the core and shell tests, and the end-to-end test on a private X server
#   orca       a blind student's lab heard by Orca itself (tests/e2e/orca.sh, about a minute); one line and skipped
#              where Orca, its speech server or the sound server cannot start
#   package    the install into a scratch prefix and the Debian package
#   windows    the core and its tests cross-built for Windows and run under wine (build-windows/)
#   windows-program  the whole program for Windows against the Qt kit, its shell tests and its zip
#              under wine (build-windows-app/); one line and skipped where the kit is not built
#   aarch64    the core and its tests cross-built for 64-bit ARM and run under qemu-aarch64, the run
#              digests compared with the x87 build's (build-aarch64/)
#   wasm-core  the core and its tests built for WebAssembly with emscripten and run under Node, the
#              tests that need the file system left out, the run digests compared (build-wasm/)
#   fuzz       each fuzzer for a bounded time (FUZZ_SECONDS, default 60)
#   asan       the core and shell tests of the sanitized build (build-asan/)
#
#   tools/run-tests.sh           every stage, as CI
#   tools/run-tests.sh --quick   while working: builds what changed in build/ and runs the core and
#                                shell tests (no soak, end-to-end, sanitizer, clang, package, Windows,
#                                ARM, WebAssembly, fuzzing)
#
# The fuzzing, sanitized and clang builds run from the start at the lowest CPU priority, on what
# the main build and the tests leave idle; after the main build, the tests, the package check, the
# Windows build with its tests and the ARM and WebAssembly builds with theirs run beside the
# fuzzers; the sanitized tests run once those and the sanitized build are done, beside what is left
# of the clang build (at the lowest priority).
# Each stage writes its output to build-logs/<stage>.log (or $LOG_DIR); the end prints each stage's
# time, and the log of every stage that failed. Exits non-zero if any stage fails.
#
# ccache is not needed; with CMAKE_CXX_COMPILER_LAUNCHER=ccache in the environment, fresh build
# directories compile through it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
logs=${LOG_DIR:-$root/build-logs}
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

"$root/tools/setup-debian.sh"
mkdir -p "$logs"
rm -f "$logs"/*.status

# --- Stages: each runs with its output going to its log.

stage_build() {
  BUILD_DIR=$build BUILD_TYPE=Release "$root/tools/build.sh" -DOBERBECK_WERROR=ON \
    -DOBERBECK_BUILD_APP=ON -DOBERBECK_BUILD_TESTS=ON -DOBERBECK_BUILD_BENCH=ON
}

# A stage runs as the condition of an `||`, where `set -e` has no effect: each step's failure is
# kept explicitly, and the later steps still run where they can.
stage_test() {
  local rc=0
  cd "$build" || return
  # The core's tests are short and busy; the shell's mostly wait on their windows' timers, so more
  # of them run at once than there are cores.
  ctest --output-on-failure -j2 --timeout 600 -L core || rc=$?
  if ((quick)); then
    ctest --output-on-failure -j4 --timeout 600 -L app -LE soak || rc=$?
  else
    ctest --output-on-failure -j4 --timeout 600 -LE core || rc=$?
  fi
  return "$rc"
}

# Orca is another program on the same two cores, and Qt waits only 100 ms for its answer to each
# key: a run that lost Orca so is tried once more, its log kept above the second's. A fault of ours
# fails both.
stage_orca() {
  local rc=0 attempt
  for attempt in 1 2; do
    rc=0
    "$root/tests/e2e/orca.sh" "$build/src/app/oberbeck" || rc=$?
    ((rc == 77)) && return 0  # skipped, with its line in the log
    ((rc == 0)) && return 0
    ((attempt == 1)) && echo "--- orca: the first run failed (exit $rc); once more"
  done
  return "$rc"
}

stage_package() {
  "$root/tools/check-install.sh" "$build"
}

stage_windows() {
  "$root/tools/test-windows.sh"
}

stage_aarch64() {
  "$root/tools/test-aarch64.sh"
}

stage_wasm_core() {
  "$root/tools/test-wasm-core.sh"
}

stage_windows_program() {
  BUILD_DIR=$build "$root/tools/test-windows-program.sh"
}

# Unoptimised and without debug information: clang's warnings come from its front end, the core's
# tests run as fast as at -O2 -g (18 s), and the build takes about a quarter less CPU time.
stage_clang() {
  CXX=clang++ BUILD_DIR=$build-clang BUILD_TYPE=Release "$root/tools/build.sh" \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O0 -DNDEBUG" -DOBERBECK_WERROR=ON -DOBERBECK_BUILD_APP=OFF \
    -DOBERBECK_BUILD_BENCH=OFF || return
  cd "$build-clang" && ctest --output-on-failure -j2 --timeout 600 -L core
}

# The fuzz targets, built ahead at the lowest priority with the options of tools/fuzz.sh, which
# then finds them built and runs them.
stage_fuzz_build() {
  local fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  cmake -S "$root/fuzz" -B "$fuzz_build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DOBERBECK_WERROR=ON && cmake --build "$fuzz_build"
}

stage_fuzz() {
  "$root/tools/fuzz.sh"
}

# -O1 -g1: the sanitizers' usual level and line tables for their reports; the build takes about 40 %
# less time than at -O2 -g, and the tests run as well.
stage_asan_build() {
  BUILD_DIR=$build-asan "$root/tools/build.sh" -DOBERBECK_WERROR=ON -DOBERBECK_SANITIZE=ON \
    -DOBERBECK_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
}

# Leaks are checked in the core, and in the shell's test of throwing handlers: a handler that
# throws must lose nothing it held. In the other shell tests, Qt 6.4 keeps a few small allocations to
# the end of the process that LeakSanitizer cannot attribute (Debian's Qt has no frame pointers), so
# there only memory errors and undefined behaviour are checked; the soak test watches the shell's
# memory over a thousand runs instead. The shell's tests drive windows in real time, and a sanitized
# build runs several times slower: a test that fails is run once more before it counts.
stage_asan() {
  local rc=0 leaks=app_test_exception_handler
  cd "$build-asan" || return
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure -j2 --timeout 900 \
    -L core || rc=$?
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure --timeout 900 \
    -R "^$leaks\$" --repeat until-pass:2 || rc=$?
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --output-on-failure -j2 --timeout 900 \
    -L app -LE soak -E "^$leaks\$" --repeat until-pass:2 || rc=$?
  return "$rc"
}

# --- The runner.

# run_stage <name> [<stage it needs> ...]: runs stage_<name> (dashes read as underscores) unless a
# stage it needs has not passed; records "<name> <result> <seconds>" in $logs/<name>.status.
run_stage() {
  local name=$1 need start rc=0
  shift
  for need in "$@"; do
    if ! grep -q ' passed ' "$logs/$need.status" 2>/dev/null; then
      echo "$name skipped 0" >"$logs/$name.status"
      echo "--- $name: skipped ($need did not pass)"
      return 1
    fi
  done
  echo "--- $name: started at $(date +%T)"
  start=$SECONDS
  ("stage_${name//-/_}") >"$logs/$name.log" 2>&1 </dev/null || rc=$?
  if ((rc == 0)); then
    echo "$name passed $((SECONDS - start))" >"$logs/$name.status"
  else
    echo "$name FAILED $((SECONDS - start))" >"$logs/$name.status"
  fi
  echo "--- $name: $( ((rc == 0)) && echo passed || echo "FAILED (exit $rc)") in $((SECONDS - start)) s"
  return "$rc"
}

# wait_for_build <name>: waits until the background builds have ended the stage <name> (or ended
# before it).
wait_for_build() {
  while [ ! -f "$logs/$1.status" ] && kill -0 "$builds" 2>/dev/null; do sleep 2; done
}

started=$SECONDS
if ((quick)); then
  stages=(build test)
  run_stage build || true
  run_stage test build || true
else
  stages=(build fuzz-build clang asan-build test orca package windows windows-program aarch64
    wasm-core fuzz asan)
  # The other builds from the start, at the lowest CPU priority: they take what the main build and
  # the shell tests leave idle, and the tests' real timers keep their pace.
  (
    renice -n 19 -p "$BASHPID" >/dev/null || true
    run_stage fuzz-build || true
    run_stage asan-build || true
    run_stage clang || true
  ) &
  builds=$!
  run_stage build || true
  # The fuzzers at the usual priority, beside the tests: what they check grows with the CPU time
  # they get in their fixed time. Not beside the screen reader's stage, though, which once lost
  # Orca's answers to its keys («keyEventError NoReply») while they ran.
  (
    wait_for_build fuzz-build
    while [ ! -f "$logs/orca.status" ]; do sleep 2; done
    run_stage fuzz fuzz-build || true
  ) &
  fuzzing=$!
  run_stage test build || true
  run_stage orca build || true
  run_stage package build || true
  run_stage windows || true
  run_stage windows-program build || true
  run_stage aarch64 || true
  run_stage wasm-core || true
  wait "$fuzzing" || true
  wait_for_build asan-build
  run_stage asan asan-build || true
  wait "$builds" || true
fi

failed=()
printf '\n=== summary (logs in %s)\n' "$logs"
for name in "${stages[@]}"; do
  result=missing seconds=0
  [ -f "$logs/$name.status" ] && read -r _ result seconds <"$logs/$name.status"
  printf '%-12s %-8s %5d s\n' "$name" "$result" "$seconds"
  [ "$result" = passed ] || failed+=("$name")
done
printf '%-12s %-8s %5d s\n' total "" "$((SECONDS - started))"

for name in "${failed[@]}"; do
  [ -f "$logs/$name.log" ] || continue
  lines=$(wc -l <"$logs/$name.log")
  printf '\n=== log of the failed stage %s (%s)\n' "$name" "$logs/$name.log"
  ((lines <= 400)) || echo "[... the first $((lines - 400)) of its $lines lines are in the file]"
  tail -n 400 "$logs/$name.log"
done
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "all stages passed"
