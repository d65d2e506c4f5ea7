#!/usr/bin/env bash
# Start-up and frame figures of the game in its window, on two cores with Mesa's software GL, as a
# small CI machine runs it: bash bench/window_figures.sh [BUILD_DIR] [RUNS] [SCRIPT]
# Each run boots the game under a virtual display, plays the loading screen and five seconds of the
# game scene (or SCRIPT: bench/scenarios/window_battle.txt plays a whole battle), and writes
# --frame-stats; the medians over the runs are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-3}
script=${3:-bench/scenarios/window_frames.txt}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for run in $(seq 1 "$runs"); do
  taskset -c 0,1 xvfb-run -a -s "-screen 0 720x1280x24" \
    "$build/emberclash" --seed 1 --data-dir "$scratch/data-$run" --script "$script" \
    --frame-stats "$scratch/stats-$run.json" >/dev/null 2>"$scratch/err-$run"
done
python3 - "$scratch" "$runs" <<'PY'
import json, statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
stats = [json.load(open(f"{folder}/stats-{i}.json")) for i in range(1, runs + 1)]
med = lambda values: statistics.median(values)
print(f"renderer: {stats[0]['renderer']}, {stats[0]['msaaSamples']} MSAA samples; {runs} runs on 2 cores, medians over the runs")
start = med([s["processStartToMainMs"] or 0 for s in stats])
print(f"process start -> main            {start:7.0f} ms (the kernel's start time, 10 ms steps)")
for key, label in [("windowOpenedMs", "main -> window open"), ("assetsReadyMs", "main -> render assets built"),
                   ("firstFrameDrawnMs", "main -> first frame drawn")]:
    print(f"{label:32s}{med([s[key] for s in stats]):7.0f} ms")
for scene in stats[0]["scenes"]:
    shown = med([s["scenes"][scene]["shownMs"] for s in stats])
    print(f"-- scene {scene}: shown {shown:.0f} ms after main, {stats[0]['scenes'][scene]['frames']} frames")
    for key, label in [("intervalMs", "frame interval"), ("busyMs", "frame busy (before the sleep)"),
                       ("gameCpuMs", "CPU: game update"), ("buildCpuMs", "CPU: scenes -> frame"), ("submitCpuMs", "CPU: GL submission")]:
        m = med([s["scenes"][scene][key]["median"] for s in stats])
        p = med([s["scenes"][scene][key]["p95"] for s in stats])
        print(f"   {label:30s} median {m:7.3f} ms   p95 {p:7.3f} ms")
PY
