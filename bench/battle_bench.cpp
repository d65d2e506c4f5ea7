// A whole level-1 battle without a window, on the game's own scenes, input and scenario runner:
// the fight button takes the board's army into the arena, the runner's autopilot (`steer`) holds
// the stick towards the bot zone until the zones touch, the fight is fought, and the battle ends
// when the result shows.
//   taskset -c 2 build/bench/battle_bench
// Each iteration boots a fresh game on a fresh data folder; only the battle is timed.
// - battles_per_s: whole battles simulated per second of one core.
// - steps_per_s: physics steps (each with its frames' share of navigation, animation and UI).
// - x_real_time: game seconds simulated per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "app/game_host.h"
#include "app/scenario_runner.h"
#include "app/script/script.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace {

using namespace ember;

// The lobby reached and the tutorial counted as done, as a returning player starts.
constexpr std::string_view kToTheLobby = "pref first_tutorial 1\nexpect scene == \"Game\"\nexpect phase == \"lobby\"\n";
// From the fight button into the fight; then frame by frame until the result shows the win.
constexpr std::string_view kToTheFight = "tap startFightBtn\nframes 1\nsteer 0 30\nexpect phase == \"fight\"\n";
constexpr std::string_view kNextFrame = "frames 1\n";
constexpr std::string_view kWinShows = "expect result == \"win\"\n";
constexpr int kMostFightFrames = 60 * 60;  // a fight that lasts a minute has gone wrong

class StepCounter : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnPhysicsStep() override { ++steps; }
    long steps = 0;
};

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

script::Script Parse(std::string_view text) {
    auto parsed = script::ParseScript(text);
    if (auto* error = std::get_if<script::ParseError>(&parsed)) throw std::runtime_error(error->Message());
    return std::get<script::Script>(std::move(parsed));
}

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberclash-battle-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data folder");
    return pattern;
}

void WholeLevel1Battle(benchmark::State& state) {
    const script::Script toTheLobby = Parse(kToTheLobby);
    const script::Script toTheFight = Parse(kToTheFight), nextFrame = Parse(kNextFrame);
    const script::Script winShows = Parse(kWinShows);
    NullBuffer nothing;
    std::ostream quiet(&nothing);
    long steps = 0;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path root = FreshFolder();
        {
            auto folder = files::DataFolder::Open(root);
            const auto& dataFolder = std::get<files::DataFolder>(folder);
            log::OpenFile(dataFolder.LogFile());
            app::Options options;
            options.contentDir = EMBER_CONTENT_DIR;
            options.headless = true;
            app::GameHost host(options, dataFolder);
            app::ScenarioRunner::ApplySetupPrefs(toTheLobby, host.Prefs());
            app::HeadlessDriver driver(host);
            app::ScenarioRunner runner(host, driver, quiet);
            host.Boot();
            if (runner.Run(toTheLobby) != 0) throw std::runtime_error("the lobby was not reached");
            Runtime& runtime = host.GetRuntime();
            auto& counter = runtime.ActiveScene().CreateObject("StepCounter").AddComponent<StepCounter>();
            const double start = runtime.GetClock().UnscaledTime();
            state.ResumeTiming();

            bool isOn = runner.Run(toTheFight) == 0;
            for (int frame = 0; isOn && runner.Run(winShows) != 0; ++frame) {
                isOn = frame < kMostFightFrames && runner.Run(nextFrame) == 0;
            }
            if (!isOn) {
                state.SkipWithError("the battle did not end in a win");
                break;
            }

            state.PauseTiming();
            steps += counter.steps;
            gameSeconds += runtime.GetClock().UnscaledTime() - start;
        }
        std::filesystem::remove_all(root);
        state.ResumeTiming();
    }
    state.counters["battles_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(WholeLevel1Battle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
