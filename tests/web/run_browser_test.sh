#!/usr/bin/env bash
# The browser test of the web page in PAGE_FOLDER (scripts/web.sh test runs it). The desktop
# program makes the board the test merges: two level-1 dragons, the first-run tutorial over.
# usage: run_browser_test.sh PAGE_FOLDER [DESKTOP_PROGRAM]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
page="$(realpath "$1")"
program="${2:-$here/../../build/emberclash}"
if [ ! -x "$program" ]; then
  echo "browser test: the desktop program ($program) makes the test's board; build it first (scripts/build.sh)" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data" "$work/seed" "$work/out"
"$program" save write "$work/data/SaveData.dat" < "$here/../scenarios/merge_two_dragons.save.json" >/dev/null
printf 'pref first_tutorial 1\n' > "$work/setup.txt"
"$program" --headless --script "$work/setup.txt" --data-dir "$work/data" >/dev/null
# The page's SQLite keeps its journal beside the database file, not in a write-ahead log.
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("PRAGMA journal_mode=DELETE"); db.close()' \
  "$work/data/prefs.sqlite3"
cp "$work/data/SaveData.dat" "$work/data/prefs.sqlite3" "$work/seed/"
status=0
node --experimental-websocket "$here/browser_test.mjs" "$page" "$work/seed" "$work/out" || status=$?
mkdir -p "$page/browser-test"
cp "$work/out/"* "$page/browser-test/" 2>/dev/null || true
exit $status
