#!/usr/bin/env python3
"""Every figure of the project in one table: bench/run.sh builds the Release tree and calls this.

    python3 bench/figures.py --build BUILD_DIR [--json FILE] [--cores 0,1] [--runs N]

Each figure is one function below that returns its row. Figures that have a peer doing the same
work run both in turn (ours, peer, ours, peer ...) and take the ratio pair by pair, so a machine
whose speed drifts still gives a fair ratio; the median over the pairs is shown. Single-core
figures run on the first of --cores, window figures on all of them (a small CI machine has two)
under one virtual display.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# A returning player's lobby: the tutorial counted as done, so no hand moves over the board.
LOBBY_PREFIX = 'pref first_tutorial 1\nexpect scene == "Game"\nexpect phase == "lobby"\n'
STILL_LOBBY_SHORT_S = 2
STILL_LOBBY_LONG_S = 12  # the CPU of a still lobby is the difference of the two runs, per second
FLOOR = "floor: a window that only clears and presents"


class Bench:
    """Where the programs are, the cores to use and how many runs each figure takes."""

    def __init__(self, args):
        self.build = os.path.abspath(args.build)
        self.root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        self.cores = args.cores
        self.one_core = args.cores.split(",")[0]
        self.runs = args.runs
        self.scratch = tempfile.mkdtemp(prefix="emberclash-figures-")

    def program(self, name):
        return os.path.join(self.build, name)

    def bench_program(self, name):
        return os.path.join(self.build, "bench", name)

    def pinned(self, argv, cores=None):
        return ["taskset", "-c", cores or self.one_core] + argv

    def fresh_folder(self, name):
        return tempfile.mkdtemp(prefix=name + "-", dir=self.scratch)

    def script(self, name, text):
        path = os.path.join(self.scratch, name)
        with open(path, "w") as out:
            out.write(text)
        return path


def row(figure, value, unit, *, peer=None, peer_value=None, ratio=None, target=None, passed=None, note=""):
    return {"figure": figure, "value": value, "unit": unit, "peer": peer, "peerValue": peer_value, "ratio": ratio,
            "target": target, "pass": passed, "note": note}


def median(values):
    return statistics.median(values) if values else None


# --- Running programs ------------------------------------------------------------------------------

def google_benchmark(bench, program, pattern, repetitions=None, min_time=0.5):
    """Median real time (ns) and counters of each benchmark matching `pattern`; repetitions of
    different benchmarks are interleaved at random, so two that are compared share the moment."""
    out = os.path.join(bench.scratch, f"{program}-{abs(hash(pattern))}.json")
    argv = bench.pinned([bench.bench_program(program), f"--benchmark_filter={pattern}",
                         f"--benchmark_repetitions={repetitions or bench.runs}", f"--benchmark_min_time={min_time}",
                         "--benchmark_enable_random_interleaving=true", f"--benchmark_out={out}",
                         "--benchmark_out_format=json"])
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as results:
        runs = json.load(results)["benchmarks"]
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    figures = {}
    for run in runs:
        if run.get("run_type") != "iteration":
            continue
        name = run["run_name"].split("/")[0]
        entry = figures.setdefault(name, {"ns": [], "counters": {}})
        entry["ns"].append(run["real_time"] * scale[run["time_unit"]])
        for key, value in run.items():
            if isinstance(value, (int, float)) and key not in ("real_time", "cpu_time", "iterations", "repetitions",
                                                               "repetition_index", "threads", "family_index",
                                                               "per_family_instance_index"):
                entry["counters"].setdefault(key, []).append(value)
    return figures


def timed_child(argv, env=None):
    """Runs a program to its end: (exit status, wall seconds, CPU seconds, peak resident bytes) of
    that one process, its threads included, as the kernel accounts them."""
    start = time.monotonic()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return child.returncode, wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss * 1024


def game_run(bench, script, *, window, stats=None, cores=None):
    folder = bench.fresh_folder("data")
    argv = [bench.program("emberclash"), "--seed", "1", "--data-dir", folder, "--script", script]
    if not window:
        argv.insert(1, "--headless")
    if stats:
        argv += ["--frame-stats", stats]
    status, wall, cpu, peak = timed_child(bench.pinned(argv, cores))
    if status != 0:
        raise RuntimeError(f"{' '.join(argv)} exited with status {status}")
    return wall, cpu, peak


def fmt_ratio(ours, peer):
    return peer / ours if ours and peer else None


# --- Headless figures ------------------------------------------------------------------------------

def runtime_frame(bench):
    fig = google_benchmark(bench, "runtime_bench", "FrameOf2000Behaviours")["FrameOf2000Behaviours"]
    return [row("runtime frame, 2,000 behaviours", median(fig["ns"]) / 1e3, "us")]


def dotnet_peer_program(bench):
    """The .NET runtime's serializer on the same board, built with Mono's compiler; None without Mono."""
    if not shutil.which("mcs") or not shutil.which("mono"):
        return None
    folder = os.path.join(bench.scratch, "dotnet")
    os.makedirs(folder, exist_ok=True)
    program = os.path.join(folder, "GameScripts.exe")
    source = os.path.join(bench.root, "bench", "dotnet", "save_codec_peer.cs")
    subprocess.run(["mcs", "-nologo", "-optimize+", f"-out:{program}", source], check=True, stdout=subprocess.DEVNULL)
    return program


def save_codec_round_trip(bench):
    peer = dotnet_peer_program(bench)
    ours, theirs, ratios = [], [], []
    for _ in range(bench.runs):
        fig = google_benchmark(bench, "save_codec_bench", "EncodeDecodeFullBoard$", repetitions=1, min_time=0.3)
        ours.append(fig["EncodeDecodeFullBoard"]["ns"][0] / 1e3)
        if peer:
            done = subprocess.run(bench.pinned(["mono", peer, "5", "2000"]), check=True, capture_output=True, text=True)
            theirs.append(json.loads(done.stdout)["roundTripUs"])
            ratios.append(theirs[-1] / ours[-1])
    target = "peer ≥ 100× ours"
    if not peer:
        return [row("save codec round trip, 16-unit board", median(ours), "us", peer=".NET serializer (Mono)",
                    target=target, note="mcs or mono is missing: no peer figure")]
    ratio = median(ratios)
    return [row("save codec round trip, 16-unit board", median(ours), "us", peer=".NET serializer (Mono)",
                peer_value=median(theirs), ratio=ratio, target=target, passed=ratio >= 100)]


def durable_save(bench):
    fig = google_benchmark(bench, "save_codec_bench", "DurableSaveFullBoard")["DurableSaveFullBoard"]
    return [row("durable save: temp file, flush, rename", median(fig["ns"]) / 1e3, "us",
                note=f"on {tempfile.gettempdir()}'s disk")]


def preferences(bench):
    figs = google_benchmark(bench, "preferences_bench", "GetInt|GetString|SetIntDurable")
    return [row("preferences: read an integer", median(figs["PreferencesGetInt"]["ns"]) / 1e3, "us"),
            row("preferences: read a string", median(figs["PreferencesGetString"]["ns"]) / 1e3, "us"),
            row("preferences: durable write", median(figs["PreferencesSetIntDurable"]["ns"]) / 1e3, "us",
                note=f"on {tempfile.gettempdir()}'s disk")]


def arena_step(bench):
    fig = google_benchmark(bench, "zone_fight_bench", "Arena7Zones16UnitsEach")["Arena7Zones16UnitsEach"]
    value = median(fig["ns"]) / 1e3
    return [row("navigation + collision step, full arena (7 zones of 16)", value, "us", target="≤ 1000 us",
                passed=value <= 1000)]


def paired_in_one_program(bench, program, ours_name, peer_name):
    """Both benchmarks of one program, repetitions interleaved: medians and the median of the
    ratios of each repetition's pair."""
    figs = google_benchmark(bench, program, f"^({ours_name}|{peer_name})$")
    ours, peer = figs[ours_name]["ns"], figs[peer_name]["ns"]
    ratios = [p / o for o, p in zip(ours, peer)]
    return median(ours) / 1e3, median(peer) / 1e3, median(ratios)


def collision_layer(bench):
    ours, peer, ratio = paired_in_one_program(bench, "collision_bench", "CollisionPassThroughLayer",
                                              "CollisionPassRawBullet")
    return [row("collision pass, 120 spheres + 14 triggers", ours, "us", peer="Bullet's own full pass",
                peer_value=peer, ratio=ratio)]


def crowd_layer(bench):
    ours, peer, ratio = paired_in_one_program(bench, "nav_bench", "CrowdUpdate112AgentsOurLayer",
                                              "CrowdUpdate112AgentsDetourAlone")
    return [row("crowd update, 112 agents", ours, "us", peer="Detour's crowd alone", peer_value=peer, ratio=ratio)]


def battle_speed(bench):
    fig = google_benchmark(bench, "battle_bench", "WholeLevel1Battle", min_time=1.0)["WholeLevel1Battle"]
    speed = median(fig["counters"]["x_real_time"])
    return [row("headless battle speed, one core", speed, "× real time", target="≥ 500×", passed=speed >= 500,
                note=f"a level-1 battle of {median(fig['counters']['game_s']):.1f} game seconds")]


def headless_cold_start(bench):
    script = bench.script("lobby.txt", LOBBY_PREFIX)
    walls = [game_run(bench, script, window=False)[0] * 1e3 for _ in range(bench.runs)]
    return [row("headless cold start to the lobby", median(walls), "ms", note="process start to exit, one core")]


# Another branch adds the monkey soak (`--monkey FRAMES`): its row runs once the program offers it.
MONKEY_FRAMES = 100_000


def monkey_soak(bench):
    figure = f"monkey soak, {MONKEY_FRAMES:,} frames headless"
    usage = subprocess.run([bench.program("emberclash"), "--help"], capture_output=True, text=True).stdout
    if "--monkey" not in usage:
        return [row(figure, None, "s", note="the program has no --monkey option in this build")]
    folder = bench.fresh_folder("monkey")
    argv = [bench.program("emberclash"), "--headless", "--monkey", str(MONKEY_FRAMES), "--seed", "1", "--data-dir", folder]
    status, wall, _, peak = timed_child(bench.pinned(argv))
    return [row(figure, wall, "s", target="exit status 0", passed=status == 0,
                note=f"exit status {status}, peak {peak / 1e6:.0f} MB")]


# --- Window figures (under a virtual display) ------------------------------------------------------

def window_measurements(bench):
    """Runs this script again under xvfb-run for the window figures, which it writes as JSON."""
    out = os.path.join(bench.scratch, "window.json")
    argv = ["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", sys.executable, os.path.abspath(__file__),
            "--build", bench.build, "--cores", bench.cores, "--runs", str(bench.runs), "--window-part", out]
    subprocess.run(argv, check=True)
    with open(out) as measured:
        return json.load(measured)


def floor_run(bench, seconds):
    """The floor program (bench/window_floor.cpp) in the same window for `seconds`: CPU and peak."""
    argv = [bench.bench_program("window_floor"), str(seconds)]
    status, _, cpu, peak = timed_child(bench.pinned(argv, bench.cores))
    if status != 0:
        raise RuntimeError(f"{' '.join(argv)} exited with status {status}")
    return cpu, peak


def measure_window(bench):
    still = bench.script("still_short.txt", LOBBY_PREFIX + f"wait {STILL_LOBBY_SHORT_S}\n")
    lobby = bench.script("still_long.txt", LOBBY_PREFIX + f"wait {STILL_LOBBY_LONG_S}\n")
    battle = os.path.join(bench.root, "bench", "scenarios", "window_battle.txt")
    found = {"lobby": [], "battle": [], "cpuPerSecond": [], "floorCpuPerSecond": [], "floorPeak": []}
    for run in range(bench.runs):
        _, short_cpu, _ = game_run(bench, still, window=True, cores=bench.cores)
        stats = os.path.join(bench.scratch, f"lobby-{run}.json")
        _, long_cpu, peak = game_run(bench, lobby, window=True, stats=stats, cores=bench.cores)
        found["cpuPerSecond"].append((long_cpu - short_cpu) / (STILL_LOBBY_LONG_S - STILL_LOBBY_SHORT_S))
        found["lobby"].append({"stats": json.load(open(stats)), "peak": peak})
        stats = os.path.join(bench.scratch, f"battle-{run}.json")
        _, _, peak = game_run(bench, battle, window=True, stats=stats, cores=bench.cores)
        found["battle"].append({"stats": json.load(open(stats)), "peak": peak})
        short_cpu, _ = floor_run(bench, STILL_LOBBY_SHORT_S)
        long_cpu, peak = floor_run(bench, STILL_LOBBY_LONG_S)
        found["floorCpuPerSecond"].append((long_cpu - short_cpu) / (STILL_LOBBY_LONG_S - STILL_LOBBY_SHORT_S))
        found["floorPeak"].append(peak)
    return found


def window_start(window):
    first = median([run["stats"]["firstFrameDrawnMs"] for run in window["lobby"]])
    before_main = median([run["stats"]["processStartToMainMs"] or 0 for run in window["lobby"]])
    return [row("window: first frame drawn", first, "ms", note=f"from main(); process start to main {before_main:.0f} ms")]


def window_frames(window, runs_of, label, busy_limit_ms=None):
    game = [run["stats"]["scenes"]["Game"] for run in window[runs_of]]
    interval = median([scene["intervalMs"]["median"] for scene in game])
    interval95 = median([scene["intervalMs"]["p95"] for scene in game])
    busy = median([scene["busyMs"]["median"] for scene in game])
    busy95 = median([scene["busyMs"]["p95"] for scene in game])
    drawn = median([scene["framesDrawn"] / scene["frames"] for scene in game if scene.get("framesDrawn") is not None])
    drawn_note = f"; {drawn * 100:.0f} % of the frames drawn" if drawn is not None else ""
    busy_target = {} if busy_limit_ms is None else {"target": f"≤ {busy_limit_ms} ms", "passed": busy <= busy_limit_ms}
    return [row(f"window: {label} frame interval", interval, "ms", note=f"p95 {interval95:.2f} ms"),
            row(f"window: {label} frame busy (before the wait)", busy, "ms", note=f"p95 {busy95:.2f} ms{drawn_note}",
                **busy_target)]


PEAK_LIMIT_MB = 120


def peak_memory(window, runs_of, label):
    peak = median([run["peak"] for run in window[runs_of]]) / 1e6
    floor = median(window["floorPeak"]) / 1e6
    return [row(f"window: peak resident memory, {label}", peak, "MB", peer=FLOOR, peer_value=floor,
                target=f"≤ {PEAK_LIMIT_MB} MB", passed=peak <= PEAK_LIMIT_MB,
                note=f"{peak - floor:.0f} MB above the floor")]


STILL_LOBBY_LIMIT = 0.20  # of one core


def still_lobby_cpu(window):
    share = median(window["cpuPerSecond"])
    floor = median(window["floorCpuPerSecond"])
    return [row("window: CPU of a still lobby", share * 100, "% of one core", peer=FLOOR, peer_value=floor * 100,
                target=f"≤ {STILL_LOBBY_LIMIT * 100:.0f} %", passed=share <= STILL_LOBBY_LIMIT,
                note="the software rasteriser's threads included")]


# --- The table -------------------------------------------------------------------------------------

def number(value):
    if value is None:
        return "-"
    if value >= 100:
        return f"{value:,.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.3g}"


def print_table(rows, machine):
    print(f"Emberclash figures, {machine['date']}: {machine['runs']} runs each, medians; one core {machine['oneCore']}, "
          f"window on {machine['cores']}; load {machine['loadBefore']} before, {machine['loadAfter']} after "
          f"({machine['processors']} processors)")
    header = ["figure", "ours", "unit", "peer", "peer figure", "ratio", "target", "result", "note"]
    cells = [[r["figure"], number(r["value"]), r["unit"], r["peer"] or "", number(r["peerValue"]) if r["peer"] else "",
              f"{r['ratio']:.1f}×" if r["ratio"] else "", r["target"] or "",
              {True: "pass", False: "FAIL", None: ""}[r["pass"]], r["note"]] for r in rows]
    widths = [max(len(line[i]) for line in cells + [header]) for i in range(len(header))]
    for line in [header, ["-" * w for w in widths]] + cells:
        print("| " + " | ".join(text.ljust(width) for text, width in zip(line, widths)) + " |")


def load():
    return "/".join(f"{value:.1f}" for value in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description="Prints every figure of the project as one table.")
    parser.add_argument("--build", required=True, help="the Release build tree")
    parser.add_argument("--json", help="also write the rows to this file")
    parser.add_argument("--cores", default="0,1", help="processors to run on (the first alone for one-core figures)")
    parser.add_argument("--runs", type=int, default=5, help="runs (or pairs) per figure; medians are shown")
    parser.add_argument("--window-part", help=argparse.SUPPRESS)  # the window runs, under xvfb-run
    args = parser.parse_args()
    bench = Bench(args)
    try:
        if args.window_part:
            with open(args.window_part, "w") as out:
                json.dump(measure_window(bench), out)
            return 0
        machine = {"date": time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), "runs": args.runs,
                   "oneCore": bench.one_core, "cores": args.cores, "processors": os.cpu_count(), "loadBefore": load()}
        rows = []
        for figure in (runtime_frame, save_codec_round_trip, durable_save, preferences, arena_step, collision_layer,
                       crowd_layer, battle_speed, headless_cold_start, monkey_soak):
            rows += figure(bench)
        window = window_measurements(bench)
        rows += window_start(window)
        rows += window_frames(window, "lobby", "still lobby")
        rows += window_frames(window, "battle", "battle", busy_limit_ms=6)
        rows += peak_memory(window, "lobby", "lobby")
        rows += peak_memory(window, "battle", "whole battle")
        rows += still_lobby_cpu(window)
        machine["loadAfter"] = load()
        print_table(rows, machine)
        if args.json:
            with open(args.json, "w") as out:
                json.dump({"machine": machine, "rows": rows}, out, indent=1)
        return 1 if any(r["pass"] is False for r in rows) else 0
    finally:
        shutil.rmtree(bench.scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
