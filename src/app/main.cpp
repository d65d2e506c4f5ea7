/*
 * Turns the command line into one run of the program and returns its exit status. main() tests the
 * modes in a fixed order: first the tools that need no game content, then replay and autoplay,
 * which need the content folder, and last the monkey, headless and window runs, which also need
 * the data folder and its lock. A mode that applies returns at once, so later steps can count on
 * what earlier ones settled, such as a resolved contentDir.
 */
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "app/autoplay/autoplay_run.h"
#include "app/content_folder.h"
#include "app/game_host.h"
#include "app/icon_file.h"
#include "app/manual_page.h"
#include "app/monkey_runner.h"
#include "app/options.h"
#include "app/replay_runner.h"
#include "app/save_tool.h"
#include "app/scenario_runner.h"
#include "app/window_runner.h"
#include "platform/files/folder_lock.h"
#include "platform/files/leftover_temp_files.h"
#include "platform/front/message_box.h"
#include "platform/log/log.h"

namespace {

using namespace ember;

constexpr int kUsageError = 2;

// The setup preferences go in before Boot, since a recording takes the folder as it stands at that
// point. The host is declared first and so destroyed last: when recording, it prints its digest
// after the runner has finished.
int RunHeadless(const app::Options& options, const files::DataFolder& folder, const script::Script& script) {
    app::GameHost host(options, folder);
    app::ScenarioRunner::ApplySetupPrefs(script, host.Prefs());
    app::HeadlessDriver driver(host);
    app::ScenarioRunner runner(host, driver, std::cout);
    host.Boot();
    return runner.Run(script);
}

int RunMonkeyHeadless(const app::Options& options, const files::DataFolder& folder) {
    app::GameHost host(options, folder);
    // monkeyFrames is dereferenced unchecked, so the caller must have seen that it is set, as
    // main() does.
    return app::RunMonkey(host, {.frames = *options.monkeyFrames, .seed = options.seed}, std::cout, std::cerr);
}

// The second game on a folder says so and leaves: it has opened nothing but the lock file.
int ReportAlreadyRunning(const files::DataFolder& folder, bool headless) {
    const std::string text = fmt::format("Emberclash is already running with the data folder {}.", folder.Root().string());
    std::fprintf(stderr, "%s\n", text.c_str());
    // A headless run gets the terminal line alone, as nobody may be there to close a box.
    if (!headless) front::ShowMessageBox("Emberclash", text);
    return kUsageError;
}

// A data folder that cannot be used (not made, not read) stops the game before it starts: in a
// window the player reads why, where a line on standard error would go unseen.
int ReportUnusableFolder(const files::FolderError& error, bool headless) {
    std::fprintf(stderr, "%s\n", error.Message().c_str());
    if (!headless) front::ShowMessageBox("Emberclash", error.Message());
    return kUsageError;
}

// Opens the log, and says once when nothing can be kept; clears what an earlier crash left.
void PrepareDataFolder(const files::DataFolder& folder, const std::optional<files::FolderLockError>& lockError) {
    // An unwritable folder ends the function here: no log file is opened in it and no temp file is
    // removed from it.
    if (!folder.WriteProblem().empty()) {
        log::Linef("The data folder {} cannot be written ({}): the game plays on what it holds and progress cannot be kept",
                   folder.Root().string(), folder.WriteProblem());
        return;
    }
    log::OpenFile(folder.LogFile());
    if (lockError) log::Linef("{}; a second game on this folder would not be stopped", lockError->reason);
    files::RemoveLeftoverTempFiles(folder.SaveFile());
}

// Every session plays in its own temporary data folder, so the data folder is never opened here.
int RunAutoplay(const app::Options& options, int argc, char** argv) {
    // shard and records start empty and are filled below only when a shard was asked for, so a
    // records path without a shard has no effect.
    autoplay::AutoplayDesc desc{.sessions = *options.autoplaySessions, .levels = options.autoplayLevels,
                                      .seed = options.seed, .isAdFilled = options.isAutoplayAdFilled,
                                      .noise = options.autoplayNoise, .isMerging = options.isAutoplayMerging, .jobs = options.autoplayJobs,
                                      .contentDir = options.contentDir, .report = options.autoplayReport,
                                      .json = options.autoplayJson, .shard = std::nullopt, .records = std::nullopt};
    if (options.autoplayShard) {
        // An empty result means the text was not a valid K/N. By the rule in the message, 3/4
        // passes and 4/4 does not, because K counts from 0.
        desc.shard = autoplay::ParseShard(*options.autoplayShard);
        if (!desc.shard) {
            fmt::print(stderr, "--shard {}: K/N must be whole numbers with 0 <= K < N <= {}\n", *options.autoplayShard, autoplay::kMaxShards);
            return kUsageError;
        }
        desc.records = options.autoplayRecords;
    }
    // Worker mode needs both the worker and the output option; with one of them missing the run
    // goes on as an ordinary autoplay.
    if (options.autoplayWorker && options.autoplayOut) {
        return autoplay::RunAutoplayWorker(desc, *options.autoplayWorker, *options.autoplayOut);
    }
    return autoplay::RunAutoplay(desc, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStart = std::chrono::steady_clock::now();
    // The save tool is recognised only as the first argument and must be caught before
    // ParseOptions, because it reads the arguments itself.
    if (argc > 1 && std::string_view(argv[1]) == "save") return app::RunSaveTool(argc, argv);
    const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
    // The optional is tested for presence, not value, so a status of 0 ends the program here too.
    if (parsed.exitStatus) return *parsed.exitStatus;
    // A copy that can be changed: contentDir is replaced below by the folder actually found.
    app::Options options = parsed.options;
    if (options.showVersion) {
        std::printf("emberclash %s\n", EMBER_VERSION);
        return 0;
    }
    if (options.manualFile) {
        const std::string error = app::WriteManualPage(options.manualFile->string());
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty() ? 0 : 1;
    }
    if (options.iconFile) {
        const std::string error = app::WriteIconFile(*options.iconFile, options.iconSize);
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty() ? 0 : 1;
    }

    // Merging works on shard files already written, so it leaves before the content folder is
    // looked for.
    if (!options.mergeShards.empty()) return autoplay::MergeShardFiles(options.mergeShards, options.autoplayReport, options.autoplayJson);

    const auto content = app::FindContentFolder(options.contentDir, app::ProgramFile(argv[0]));
    if (const auto* error = std::get_if<std::string>(&content)) {
        std::fprintf(stderr, "emberclash: %s\n", error->c_str());
        return kUsageError;
    }
    // From here on contentDir holds the resolved folder, which replay, autoplay and the game hosts
    // all receive through options.
    options.contentDir = std::get<std::filesystem::path>(content);
    if (options.replayFile) return app::RunReplay(options);

    if (options.autoplaySessions) return RunAutoplay(options, argc, argv);

    // Parsed before the data folder is opened, so a bad script ends the program without touching
    // the folder. It must outlive the run, because the window runner gets a pointer to it, null
    // when there is no script.
    std::optional<script::Script> script;
    if (options.script) {
        auto parsedScript = script::ParseScriptFile(*options.script);
        if (auto* error = std::get_if<script::ParseError>(&parsedScript)) {
            fmt::print(stderr, "{}\n", error->Message());  // the message may hold any byte of the file
            return kUsageError;
        }
        script = std::move(std::get<script::Script>(parsedScript));
    }

    auto folder = files::DataFolder::Open(options.dataDir.value_or(std::filesystem::path{}));
    if (auto* error = std::get_if<files::FolderError>(&folder)) return ReportUnusableFolder(*error, options.headless);
    const files::DataFolder& dataFolder = std::get<files::DataFolder>(folder);
    // Three outcomes: a busy lock stops this game, a lock error lets it go on with a warning in
    // the log, and otherwise the lock is held. This must be settled before PrepareDataFolder,
    // which removes temp files that another running game could still be writing.
    auto lock = files::FolderLock::Acquire(dataFolder.LockFile());  // held until the program ends
    if (std::holds_alternative<files::FolderBusy>(lock)) return ReportAlreadyRunning(dataFolder, options.headless);
    const auto* lockError = std::get_if<files::FolderLockError>(&lock);
    PrepareDataFolder(dataFolder, lockError ? std::optional(*lockError) : std::nullopt);

    // Tested before headless, so a monkey run wins when both options are set and needs no script.
    if (options.monkeyFrames) return RunMonkeyHeadless(options, dataFolder);
    if (options.headless) return RunHeadless(options, dataFolder, *script);
    return app::RunInWindow({.options = options, .folder = dataFolder, .script = script ? &*script : nullptr, .mainStart = mainStart});
}
