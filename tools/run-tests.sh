#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the program and all tests (core, shell offscreen, end-to-end on a private X server);
#   2. the core and shell tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the core's tests built with clang;
#   4. the install into a scratch prefix and the Debian package;
#   5. each fuzzer for a bounded time (FUZZ_SECONDS, default 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/tools/setup-debian.sh"

stage() { printf '\n=== %s\n' "$*"; }

stage "build and test (g++)"
BUILD_DIR=$build "$root/tools/build.sh"
(cd "$build" && ctest --output-on-failure -j2 --timeout 600)

stage "core and shell tests under AddressSanitizer and UndefinedBehaviorSanitizer"
BUILD_DIR=$build-asan "$root/tools/build.sh" -DOBERBECK_SANITIZE=ON -DOBERBECK_BUILD_BENCH=OFF
# Leaks are checked in the core. In the shell, Qt 6.4 keeps a few small allocations to the end of
# the process that LeakSanitizer cannot attribute (Debian's Qt has no frame pointers), so there
# only memory errors and undefined behaviour are checked; the soak test watches the shell's memory
# over a thousand runs instead. The shell's tests drive windows in real time, and a sanitized build
# runs several times slower: a test that fails is run once more before it counts. The run test
# is left out here: under the sanitizers one of its dialog answers (h = 0 at 2,37) is not given
# in time; it runs in the plain stage.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$build-asan" &&
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 ctest --output-on-failure -j2 --timeout 900 -L core &&
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --output-on-failure -j2 --timeout 900 -L app -LE soak \
    -E '^app_test_run$' --repeat until-pass:2)

stage "core tests built with clang"
CXX=clang++ BUILD_DIR=$build-clang "$root/tools/build.sh" -DOBERBECK_BUILD_APP=OFF -DOBERBECK_BUILD_BENCH=OFF
(cd "$build-clang" && ctest --output-on-failure -j2 --timeout 600 -L core)

stage "install and package"
"$root/tools/check-install.sh" "$build"

if [ -x "$root/tools/fuzz.sh" ]; then
  stage "fuzzing"
  "$root/tools/fuzz.sh"
fi
