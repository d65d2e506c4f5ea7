#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once plain with -Werror (and
# its Debian package checked by lintian), once with AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the web page and plays it in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

# The web page's libraries (scripts/web/deps.sh) build in the background while the desktop
# suites run: much of their time is one-core configure checks. The web step below waits for them.
# EMBER_WEB=0 leaves the web page out.
if [ "${EMBER_WEB:-1}" != 0 ]; then
  bash scripts/install-deps.sh web
  mkdir -p build-web
  EMBER_WEB_JOBS="$(nproc)" bash scripts/web/deps.sh build-web/deps > build-web/deps.log 2>&1 &
  web_deps=$!
fi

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
# The Debian package of that tree must pass lintian with no error and no warning.
echo "== packaging build"
bash scripts/package.sh build
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DEMBER_WERROR=ON -DEMBER_SANITIZE=ON -DEMBER_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG"
# The web page: the libraries above, the navigation tests under Node against the browser's
# backend, then the page played in headless Chromium with a board the desktop program makes.
if [ "${EMBER_WEB:-1}" != 0 ]; then
  echo "== web page"
  wait "$web_deps" || { cat build-web/deps.log; echo "the web page's libraries did not build" >&2; exit 1; }
  EMBER_WEB_JOBS="$(nproc)" EMBER_DESKTOP_PROGRAM="$PWD/build/emberclash" bash scripts/web.sh test
fi
# Then each fuzz target for a minute, one a core (clang; on two cores about 3 minutes after its build).
# EMBER_FUZZ_SECONDS sets another time a target, 0 skips them; the runs above already replay
# their kept cases.
fuzz_seconds=${EMBER_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  echo "== fuzzing, $fuzz_seconds s a target"
  bash scripts/fuzz.sh "$fuzz_seconds"
fi
echo "all test suites passed"
