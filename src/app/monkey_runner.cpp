/*
 * Plays random input against a headless game and stops at the first broken rule. RunMonkey takes
 * the save record before boot, brings the game to its scene and compares the board with that
 * record. It then loops: the player acts, the driver steps one frame, the checks look at the
 * result. Failures go to err, progress and the closing tally to out.
 */
#include "app/monkey_runner.h"

#include <map>
#include <ostream>
#include <string>
#include <variant>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "app/monkey/monkey_player.h"
#include "app/monkey/soak_checks.h"
#include "app/scenario_runner.h"
#include "core/save/save_file.h"
#include "platform/host/platform_host.h"
#include "platform/runtime/background_pause.h"

namespace ember::app {
namespace {

// The record the game will start from: the file's, or a new game's when there is none. A file
// that does not decode is set aside by the game, which then starts a new game too.
core::SaveData SaveAtStart(const std::filesystem::path& file, std::ostream& out) {
    // A decoded record is returned as it is and an error is reported first; both the error and a
    // missing file end in the default record below.
    const core::SaveFileRead read = core::ReadSaveFile(file);
    if (const auto* saved = std::get_if<core::SaveData>(&read)) return *saved;
    if (const auto* error = std::get_if<core::SaveError>(&read)) {
        fmt::print(out, "monkey: the save at start does not decode ({}): a new game\n", error->Text());
    }
    return core::DefaultSaveData();
}

}  // namespace

int RunMonkey(GameHost& host, const MonkeyRun& run, std::ostream& out, std::ostream& err) {
    // Read before Boot, because the game sets aside a file that does not decode and the comparison
    // needs the state it started from.
    const core::SaveData saved = SaveAtStart(host.Folder().SaveFile(), out);
    HeadlessDriver driver(host);
    host.Boot();
    if (!ReachGameScene(host.GetRuntime(), driver)) {
        fmt::print(err, "monkey: the game scene did not load\n");
        // A game that quit by itself while loading passes on its own status; otherwise the run
        // counts as unusable.
        return host.GetRuntime().QuitStatus().value_or(kScenarioUnusable);
    }
    if (auto difference = CompareBoardWithSave(saved)) {
        fmt::print(err, "monkey: seed {}: at start {}\n", run.seed, *difference);
        return kMonkeyRuleBroken;
    }
    fmt::print(out, "monkey: the board holds the saved units\n");
    out << std::flush;

    MonkeyPlayer player(host.GetRuntime(), host.Input(), host.Background(), run.seed);
    SoakChecks checks(host.Folder().SaveFile());
    std::string phase = PlayPhase();
    std::map<std::string, std::int64_t> phaseFrames;
    for (std::int64_t frame = 1; frame <= run.frames; ++frame) {
        player.Act();
        driver.StepFrame();
        // Comes before the checks, so a game that quits ends the run with its own status and
        // without the summary.
        if (auto quit = host.GetRuntime().QuitStatus()) return *quit;
        if (auto fault = checks.CheckFrame()) {
            fmt::print(err, "monkey: frame {}, seed {}: {} (gesture: {})\n", frame, run.seed, *fault, player.Gesture());
            return kMonkeyRuleBroken;
        }
        // Counted before the phase is read again: if frame 100 changes the phase, it still belongs
        // to the old one and frame 101 is the first of the new.
        ++phaseFrames[phase];
        if (const std::string now = PlayPhase(); now != phase) {
            phase = now;
            fmt::print(out, "monkey: frame {}: {}\n", frame, phase);
            out << std::flush;
        }
    }
    std::string spent;
    // Each entry brings its own leading comma, giving "frames by phase, a 20, b 100", sorted by
    // name as the map is.
    for (const auto& [name, frames] : phaseFrames) spent += fmt::format(", {} {}", name, frames);
    fmt::print(out, "monkey: {} frames, seed {}: every rule held (frames by phase{})\n", run.frames, run.seed, spent);
    return 0;
}

}  // namespace ember::app
