#!/usr/bin/env bash
# Runs a window test program on the current display, or on a virtual one when there is none.
set -euo pipefail
# Mesa and D-Bus leak at exit; under AddressSanitizer that is not our leak to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null; then
  echo "no display and no xvfb-run: install xvfb (scripts/install-deps.sh does)" >&2
  exit 1
fi
exec xvfb-run -a -s "-screen 0 720x1280x24" "$@"
