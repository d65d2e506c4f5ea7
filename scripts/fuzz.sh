#!/usr/bin/env bash
# Fuzzes the save file reader: scripts/fuzz.sh [SECONDS] (default 60).
# Builds fuzz/ with clang in build-fuzz/, seeds a corpus from the runtime's fixture files and from
# files our own writer produces (through the save tool), then runs libFuzzer. Crashes and hangs
# land in build-fuzz/artifacts/; keep a minimised copy of each under tests/core/save/save_cases/
# and list what it reads to in tests/core/save/save_cases_test.cpp.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-fuzz
fixtures=$root/tests/data/savedata

cmake -S "$root/fuzz" -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$(nproc)"

corpus=$out/corpus
mkdir -p "$corpus" "$out/artifacts"
cp -f "$fixtures"/*.dat "$corpus"/ 2>/dev/null || echo "fuzz.sh: no fixtures in $fixtures" >&2
cp -f "$root"/tests/core/save/save_cases/* "$corpus"/ 2>/dev/null || true

# Our writer's layout of every fixture record, through the save tool.
[ -x "$root/build/emberclash" ] || bash "$root/scripts/build.sh" "$root/build" >/dev/null
for json in "$fixtures"/*.json; do
  [ -e "$json" ] || continue
  "$root/build/emberclash" save write "$corpus/ours_$(basename "$json" .json).dat" <"$json"
done

exec "$out/save_decode_fuzz" "$corpus" -dict="$root/fuzz/save.dict" -max_total_time="$seconds" \
  -max_len=4096 -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$out/artifacts/" -print_final_stats=1
