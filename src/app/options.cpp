#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/save_tool.h"

namespace ember::app {
namespace {

// Decimal digits only, within 64 bits: "-1" must not wrap round to 2^64 - 1.
std::optional<std::uint64_t> ParseWholeNumber(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    CLI::App cli{"Emberclash: merge dragons and monsters, then lead them into the arena", "emberclash"};
    cli.add_flag("--version", options.showVersion, "print the version and exit");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "the data folder (default: $XDG_DATA_HOME/emberclash)");
    cli.add_option("--content-dir", options.contentDir, "the game's content files (default: found beside the program)");
    std::string seed;
    cli.add_option("--seed", seed, "seed of the random generator, so a run repeats (0 to 2^64 - 1)")->type_name("N");
    cli.add_flag("--debug", options.debug, "show the developer panels");
    cli.add_flag("--offline", options.offline, "the network reads as unreachable");
    cli.add_flag("--headless", options.headless, "run without a window (needs --script or --monkey)");
    std::string script;
    cli.add_option("--script", script, "run a scenario script");
    std::string monkeyFrames;
    cli.add_option("--monkey", monkeyFrames, "play FRAMES frames of random input, checking the board, money and save each frame")
        ->type_name("FRAMES");
    std::string bootScreenshot, frameStats;
    cli.add_option("--boot-screenshot", bootScreenshot, "write the loading screen as a PNG once its intro has faded in");
    cli.add_option("--frame-stats", frameStats, "write start-up and frame-time figures as JSON when the window closes");
    std::string iconFile;
    cli.add_option("--write-icon", iconFile, "write the program's icon as a PNG file and exit");
    cli.add_option("--icon-size", options.iconSize, "the written icon's width and height in pixels (default 256)")
        ->check(CLI::Range(16, 1024));
    double adFillRate = 0.0;
    cli.add_option("--ad-fill", adFillRate, "share of ad requests that fill (0 to 1; default: settings.json)")
        ->check(CLI::Range(0.0, 1.0));
    std::string recordFile, replayFile;
    cli.add_option("--record", recordFile, "write the run's seed and every frame's input to FILE, to replay it");
    cli.add_option("--replay", replayFile, "play a recorded run back to its end (with --headless)");
    int sessions = 0, workerIndex = -1;
    std::string ads = "fill", report, json, workerOut;
    cli.add_option("--autoplay", sessions, "play SESSIONS new games headless and report the balance (needs --headless)")
        ->check(CLI::Range(1, 100000))->type_name("SESSIONS");
    cli.add_option("--levels", options.autoplayLevels, "levels each autoplayed game wins before it ends (default 30)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--ads", ads, "whether the ad network fills during autoplay: fill or none")->check(CLI::IsMember({"fill", "none"}));
    cli.add_option("--noise", options.autoplayNoise, "the autoplayer's steering error in radians (default 0.3)")->check(CLI::Range(0.0, 3.2));
    cli.add_option("--report", report, "the autoplay's balance report, an HTML page");
    cli.add_option("--json", json, "the autoplay's figures as JSON");
    cli.add_option("--jobs", options.autoplayJobs, "worker processes for autoplay (default: every core)")->check(CLI::Range(1, 1024));
    cli.add_option("--autoplay-worker", workerIndex)->group("");  // set by the autoplay run for its workers
    cli.add_option("--autoplay-out", workerOut)->group("");
    cli.footer(fmt::format("Save files:\n{}", SaveToolUsage()));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        parsed.exitStatus = cli.exit(error) == 0 ? 0 : 2;
        return parsed;
    }
    if (cli.count("--data-dir") > 0 && dataDir.empty()) {
        std::fprintf(stderr, "--data-dir: an empty path names no folder\n");
        parsed.exitStatus = 2;
        return parsed;
    }
    if (cli.count("--seed") > 0) {
        const auto value = ParseWholeNumber(seed);
        if (!value) {
            fmt::print(stderr, "--seed {}: N must be a whole number from 0 to {}\n", seed, std::numeric_limits<std::uint64_t>::max());
            parsed.exitStatus = 2;
            return parsed;
        }
        options.seed = *value;
    }
    if (cli.count("--monkey") > 0) {
        const auto value = ParseWholeNumber(monkeyFrames);
        if (!value || *value == 0 || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fmt::print(stderr, "--monkey {}: FRAMES must be a whole number from 1 to {}\n", monkeyFrames,
                       std::numeric_limits<std::int64_t>::max());
            parsed.exitStatus = 2;
            return parsed;
        }
        options.monkeyFrames = static_cast<std::int64_t>(*value);
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!iconFile.empty()) options.iconFile = iconFile;
    if (!script.empty()) options.script = script;
    if (!bootScreenshot.empty()) options.bootScreenshot = bootScreenshot;
    if (!frameStats.empty()) options.frameStats = frameStats;
    options.seedGiven = cli.count("--seed") > 0;
    if (cli.count("--ad-fill") > 0) options.adFillRate = adFillRate;
    if (!recordFile.empty()) options.recordFile = recordFile;
    if (!replayFile.empty()) options.replayFile = replayFile;
    if (sessions > 0) options.autoplaySessions = sessions;
    options.isAutoplayAdFilled = ads == "fill";
    if (!report.empty()) options.autoplayReport = report;
    if (!json.empty()) options.autoplayJson = json;
    if (workerIndex >= 0) options.autoplayWorker = workerIndex;
    if (!workerOut.empty()) options.autoplayOut = workerOut;
    if (options.replayFile && (!options.headless || options.script || options.recordFile || options.monkeyFrames)) {
        std::fprintf(stderr, "--replay FILE runs with --headless, without --script, --monkey or --record\n");
        parsed.exitStatus = 2;
    } else if (options.monkeyFrames && (!options.headless || options.script)) {
        std::fprintf(stderr, "--monkey needs --headless and no --script\n");
        parsed.exitStatus = 2;
    } else if (options.autoplaySessions && (!options.headless || options.script || options.replayFile || options.recordFile ||
                                            options.monkeyFrames || (!options.autoplayReport && !options.autoplayJson))) {
        std::fprintf(stderr, "--autoplay needs --headless, no --script, --monkey, --replay or --record, and --report FILE.html or --json FILE.json\n");
        parsed.exitStatus = 2;
    } else if (options.headless && !options.script && !options.monkeyFrames && !options.replayFile && !options.autoplaySessions) {
        std::fprintf(stderr, "--headless needs --script FILE, --monkey FRAMES or --replay FILE\n");
        parsed.exitStatus = 2;
    } else if (options.headless && (options.bootScreenshot || options.frameStats)) {
        std::fprintf(stderr, "--boot-screenshot and --frame-stats need the window (leave out --headless)\n");
        parsed.exitStatus = 2;
    }
    return parsed;
}

}  // namespace ember::app
