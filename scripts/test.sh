#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once plain with -Werror,
# once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

run_suite() {
  local dir=$1
  shift
  echo "== building $dir"
  bash scripts/build.sh "$dir" "$@"
  echo "== testing $dir"
  # The window tests need a display: give them a virtual one with software GL.
  xvfb-run -a -s "-screen 0 720x1280x24" \
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
}

# The test trees carry no debug info: it costs a small CI machine much of its compile time.
run_suite build -DEMBER_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DEMBER_SANITIZE=ON -DEMBER_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG"
# Then each fuzz target for a minute (clang; on two cores about 7 minutes with its build).
# EMBER_FUZZ_SECONDS sets another time a target, 0 skips them; the runs above already replay
# their kept cases.
fuzz_seconds=${EMBER_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzzing, $fuzz_seconds s a target"
  bash scripts/fuzz.sh "$fuzz_seconds"
fi
echo "all test suites passed"
