#!/usr/bin/env bash
# Records every tape of tests/data/tapes again from its script: NAME.txt is played headless with
# --seed 1 into a fresh data folder (holding NAME.save.json written as the save file, when there
# is one) and recorded to NAME.tape; NAME.end.dat keeps the save file the run ended with. A line
# "# record: OPTIONS" in the script adds options (--debug). The tapes test replays each tape to
# the same digest and save bytes, so a change that alters the game on purpose records them again.
#   bash scripts/record-tapes.sh [BUILD_DIR] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
program="$build/emberclash"
tapes=tests/data/tapes
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 2; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for script in "$tapes"/*.txt; do names+=("$(basename "$script" .txt)"); done
fi

for name in "${names[@]}"; do
  script="$tapes/$name.txt"
  [ -f "$script" ] || { echo "no script $script" >&2; exit 2; }
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  if [ -f "$tapes/$name.save.json" ]; then
    "$program" save write "$data/SaveData.dat" < "$tapes/$name.save.json"
  fi
  read -r -a options <<< "$(sed -n 's/^# record: //p' "$script")"
  "$program" --headless --seed 1 "${options[@]}" --data-dir "$data" --script "$script" --record "$tapes/$name.tape" > /dev/null
  cp "$data/SaveData.dat" "$tapes/$name.end.dat"
  rm -rf "$data"
  trap - EXIT
  echo "recorded $tapes/$name.tape"
done
