#!/usr/bin/env bash
# Fuzzes the game's readers of outside input with libFuzzer: scripts/fuzz.sh [SECONDS] [TARGET...]
# (default 60 seconds for each of save_decode, unit_templates, level_list, game_settings,
# scenario_script and replay_tape, one after the other). Builds fuzz/ with clang in build-fuzz/, then runs each target from its kept cases
# (fuzz/corpus/TARGET/ and the test files named below) into a working corpus in build-fuzz/corpus/.
# A crash or hang lands in build-fuzz/artifacts/TARGET/ and fails the run: keep the case (minimised
# with `build-fuzz/TARGET_fuzz -minimize_crash=1 -runs=10000 FILE`) in fuzz/corpus/TARGET/, where
# the normal test run replays it (ctest -R fuzz.Replay), and mend the reader.
set -euo pipefail
seconds=${1:-60}
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(save_decode unit_templates level_list game_settings scenario_script replay_tape)
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz

bash "$root/scripts/install-deps.sh" --fuzz
cmake -S "$root/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$(nproc)" >/dev/null

# The kept cases of each target: its own folder, and the repository's files of that kind.
seeds() {
  case $1 in
    save_decode) echo "$root/tests/data/savedata $root/tests/core/save/save_cases" ;;
    unit_templates | level_list) echo "$root/src/content/data" ;;
    game_settings) echo "" ;;
    scenario_script) echo "$root/tests/scenarios" ;;
    replay_tape) echo "" ;;
  esac
}

# Extra arguments of each target: the save reader's dictionary and its input bound.
options() {
  case $1 in
    save_decode) echo "-dict=$root/fuzz/save.dict -max_len=4096" ;;
    unit_templates | level_list | game_settings) echo "-max_len=65536" ;;
    scenario_script) echo "-max_len=4096" ;;
    replay_tape) echo "-max_len=8192" ;;
  esac
}

# The save reader also starts from our writer's layout of every fixture record, through the save tool.
if [[ " ${targets[*]} " == *" save_decode "* ]] && [ -x "$root/build/emberclash" ]; then
  mkdir -p "$out/corpus/save_decode"
  for json in "$root"/tests/data/savedata/*.json; do
    "$root/build/emberclash" save write "$out/corpus/save_decode/ours_$(basename "$json" .json).dat" <"$json" || true
  done
fi

status=0
for target in "${targets[@]}"; do
  corpus=$out/corpus/$target
  artifacts=$out/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzzing $target for $seconds s"
  # shellcheck disable=SC2046  # the seed folders and options are word lists on purpose
  if ! "$out/${target}_fuzz" "$corpus" "$root/fuzz/corpus/$target" $(seeds "$target") $(options "$target") \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$artifacts/" \
      -print_final_stats=1 2>"$out/$target.log"; then
    echo "fuzz.sh: $target found a fault; see $out/$target.log and $artifacts/" >&2
    tail -30 "$out/$target.log" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log" || true
done
exit $status
