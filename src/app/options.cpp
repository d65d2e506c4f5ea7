/*
 * Turns argv into an Options value, or into an exit status when the program should stop.
 * ParseOptions builds a CommandLine, whose constructor binds each option to a member, lets CLI11
 * parse into it, then has TakeValues convert the texts and CheckCombination test the converted
 * result. Both helpers return an empty string for success, else the message to print. OptionTable
 * builds the same table without parsing and reads the option texts from it.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/save_tool.h"

namespace ember::app {
namespace {

// Decimal digits only, within 64 bits: "-1" must not wrap round to 2^64 - 1.
std::optional<std::uint64_t> ParseWholeNumber(const std::string& text) {
    // from_chars accepts no plus sign or leading space and reports overflow, as for
    // "18446744073709551616". It stops without an error at the first character after the digits,
    // so "12x" reads as 12 and only the test of the end pointer refuses it.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Validators name no range of their own in the option's label: each description says it.
CLI::Validator Quiet(CLI::Validator validator) { return validator.description(""); }

// The range check alone lets "nan" through, since every comparison with it is false.
std::string RefuseNotANumber(const std::string& text) {
    // An empty string means the value passes. Text that is no number at all, such as "abc", reads
    // as 0 here and is left to the range check.
    return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : std::string();
}

// The option table, bound to where each parsed value goes. --help and the manual page are both
// made from it, so the two never differ.
struct CommandLine {
    // CLI11 keeps references to the members below and writes to them while parsing, so a
    // CommandLine must outlive its parse.
    CLI::App cli{std::string("Emberclash: ") + EMBER_SUMMARY, "emberclash"};
    // Held here as well as by cli, so OptionTable can word its rows with the formatter that --help
    // uses.
    std::shared_ptr<CLI::Formatter> formatter = std::make_shared<CLI::Formatter>();
    Options options;
    std::string dataDir, seed, script, monkeyFrames, bootScreenshot, frameStats, iconFile, manualFile;
    std::string recordFile, replayFile, ads = "fill", report, json, workerOut;
    // Copied to the options only when --ad-fill was given, since 0 is also a valid rate.
    double adFillRate = 0.0;
    std::string shard, records;
    std::vector<std::string> mergeShards;
    // 0 and -1 stand for not given: a session count starts at 1 and a worker index at 0.
    int sessions = 0, workerIndex = -1;
    bool noMerge = false;

    CommandLine();
};

// Only declares the options, so a table can be built without a command line. Some values go
// straight into options; those that need converting, or whose absence must be told apart, wait in
// members for TakeValues.
CommandLine::CommandLine() {
    cli.formatter(formatter);
    cli.add_flag("--version", options.showVersion, "print the version and exit");
    cli.add_option("--data-dir", dataDir, "the data folder (default: $XDG_DATA_HOME/emberclash)")->type_name("DIR");
    cli.add_option("--content-dir", options.contentDir, "the game's content files (default: found beside the program)")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "seed of the random generator, so a run repeats (0 to 2^64 - 1)")->type_name("N");
    cli.add_flag("--debug", options.debug, "show the developer panels");
    cli.add_flag("--offline", options.offline, "the network reads as unreachable");
    cli.add_flag("--headless", options.headless, "run without a window (with --script, --monkey, --replay or --autoplay)");
    cli.add_option("--script", script, "run a scenario script")->type_name("FILE");
    cli.add_option("--monkey", monkeyFrames, "play FRAMES frames of random input, checking the board, money and save each frame")
        ->type_name("FRAMES");
    cli.add_option("--boot-screenshot", bootScreenshot, "write the loading screen as a PNG once its intro has faded in")
        ->type_name("FILE");
    cli.add_option("--frame-stats", frameStats, "write start-up and frame-time figures as JSON when the window closes")
        ->type_name("FILE");
    cli.add_option("--write-icon", iconFile, "write the program's icon as a PNG file and exit")->type_name("FILE");
    cli.add_option("--write-manual", manualFile, "write this manual page (roff, section 6) to FILE and exit")->type_name("FILE");
    cli.add_option("--icon-size", options.iconSize, "the written icon's width and height in pixels (16 to 1024, default 256)")
        ->check(Quiet(CLI::Range(16, 1024)))->type_name("PIXELS");
    cli.add_option("--ad-fill", adFillRate, "share of ad requests that fill (0 to 1; default: settings.json)")
        ->check(Quiet(CLI::Validator(RefuseNotANumber, "", "not nan")))
        ->check(Quiet(CLI::Range(0.0, 1.0)))->type_name("RATE");
    cli.add_option("--record", recordFile, "write the run's seed and every frame's input to FILE, to replay it")->type_name("FILE");
    cli.add_option("--replay", replayFile, "play a recorded run back to its end (with --headless)")->type_name("FILE");
    cli.add_option("--autoplay", sessions, "play SESSIONS (1 to 100000) new games headless and report the balance (needs --headless)")
        ->check(Quiet(CLI::Range(1, 100000)))->type_name("SESSIONS");
    cli.add_option("--levels", options.autoplayLevels, "levels each autoplayed game wins before it ends (1 to 1000, default 30)")
        ->check(Quiet(CLI::Range(1, 1000)))->type_name("N");
    cli.add_option("--ads", ads, "whether the ad network fills during autoplay: fill (the default) or none")
        ->check(Quiet(CLI::IsMember({"fill", "none"})))->type_name("fill|none");
    cli.add_option("--noise", options.autoplayNoise, "the autoplayer's steering error in radians (0 to 3.2, default 0.3)")
        ->check(Quiet(CLI::Range(0.0, 3.2)))->type_name("RADIANS");
    cli.add_flag("--no-merge", noMerge, "the autoplayer never merges, but where the first-run tutorial makes it");
    cli.add_option("--report", report, "the autoplay's balance report, an HTML page")->type_name("FILE");
    cli.add_option("--json", json, "the autoplay's figures as JSON")->type_name("FILE");
    // The range starts at 1, so the default 0, every core, comes only from leaving the option out.
    cli.add_option("--jobs", options.autoplayJobs, "worker processes for autoplay (1 to 1024, default: every core)")
        ->check(Quiet(CLI::Range(1, 1024)))->type_name("N");
    cli.add_option("--shard", shard, "play only the sessions whose index is K modulo N and write them with --records")
        ->type_name("K/N");
    cli.add_option("--records", records, "the shard file a --shard run writes")->type_name("FILE");
    cli.add_option("--merge-shards", mergeShards, "make the report (--report, --json) from shard files")->type_name("FILES");
    // An empty group hides an option from --help, and OptionTable skips it by the same mark; it is
    // still parsed.
    cli.add_option("--autoplay-worker", workerIndex)->group("");  // set by the autoplay run for its workers
    cli.add_option("--autoplay-out", workerOut)->group("");
    cli.footer(fmt::format("Save files:\n{}", SaveToolUsage()));
}

// Moves the parsed texts into `table.options`; an error names the option and its bad value.
std::string TakeValues(CommandLine& table) {
    const CLI::App& cli = table.cli;
    Options& options = table.options;
    // count tells an option given with an empty text from one left out. For the other paths below,
    // an empty text reads as not given.
    if (cli.count("--data-dir") > 0 && table.dataDir.empty()) return "--data-dir: an empty path names no folder";
    if (cli.count("--seed") > 0) {
        const auto value = ParseWholeNumber(table.seed);
        if (!value) {
            return fmt::format("--seed {}: N must be a whole number from 0 to {}", table.seed,
                               std::numeric_limits<std::uint64_t>::max());
        }
        options.seed = *value;
    }
    if (cli.count("--monkey") > 0) {
        const auto value = ParseWholeNumber(table.monkeyFrames);
        // The upper bound protects the cast below: 9223372036854775808 fits the unsigned value but
        // not int64_t.
        if (!value || *value == 0 || *value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return fmt::format("--monkey {}: FRAMES must be a whole number from 1 to {}", table.monkeyFrames,
                               std::numeric_limits<std::int64_t>::max());
        }
        options.monkeyFrames = static_cast<std::int64_t>(*value);
    }
    // Makes the presence of a path the sign that its option is in use, which is what
    // CheckCombination tests.
    const auto pathOrNone = [](const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::filesystem::path>(text);
    };
    options.dataDir = pathOrNone(table.dataDir);
    options.iconFile = pathOrNone(table.iconFile);
    options.manualFile = pathOrNone(table.manualFile);
    options.script = pathOrNone(table.script);
    options.bootScreenshot = pathOrNone(table.bootScreenshot);
    options.frameStats = pathOrNone(table.frameStats);
    // Tells an explicit --seed 1 from the default, which is also 1.
    options.seedGiven = cli.count("--seed") > 0;
    if (cli.count("--ad-fill") > 0) options.adFillRate = table.adFillRate;
    options.recordFile = pathOrNone(table.recordFile);
    options.replayFile = pathOrNone(table.replayFile);
    if (table.sessions > 0) options.autoplaySessions = table.sessions;
    options.isAutoplayAdFilled = table.ads == "fill";
    options.isAutoplayMerging = !table.noMerge;
    if (!table.shard.empty()) options.autoplayShard = table.shard;
    options.autoplayRecords = pathOrNone(table.records);
    options.mergeShards.assign(table.mergeShards.begin(), table.mergeShards.end());
    options.autoplayReport = pathOrNone(table.report);
    options.autoplayJson = pathOrNone(table.json);
    if (table.workerIndex >= 0) options.autoplayWorker = table.workerIndex;
    options.autoplayOut = pathOrNone(table.workerOut);
    return {};
}

// The options that run only together or only apart; the error says which.
std::string CheckCombination(const Options& options) {
    // An optional counts as true when it holds a value, whatever that value is. --record is
    // refused with --replay but not with --monkey, so a random run can be recorded.
    if (options.replayFile && (!options.headless || options.script || options.recordFile || options.monkeyFrames)) {
        return "--replay FILE runs with --headless, without --script, --monkey or --record";
    }
    if (options.monkeyFrames && (!options.headless || options.script)) return "--monkey needs --headless and no --script";
    // Either output is enough. Merging shards requires one, a shard run must have none, and an
    // autoplay without a shard requires one.
    const bool hasReport = options.autoplayReport || options.autoplayJson;
    if (!options.mergeShards.empty() && (options.autoplaySessions || options.script || options.replayFile ||
                                         options.monkeyFrames || options.recordFile || !hasReport)) {
        return "--merge-shards FILES… needs --report FILE.html or --json FILE.json, and no --autoplay, --script, --monkey, --replay or --record";
    }
    // Either shard option alone leads in here, and then both are required: --shard 0/4 without
    // --records is refused.
    if ((options.autoplayShard || options.autoplayRecords) &&
        (!options.autoplaySessions || !options.autoplayShard || !options.autoplayRecords || hasReport)) {
        return "--shard K/N needs --autoplay SESSIONS and --records FILE, and writes no report: --merge-shards makes it";
    }
    // A shard run passes without a report, as the test above has already made sure of its records
    // file: --headless --autoplay 100 --shard 0/4 --records FILE is accepted.
    if (options.autoplaySessions && (!options.headless || options.script || options.replayFile || options.recordFile ||
                                     options.monkeyFrames || (!hasReport && !options.autoplayShard))) {
        return "--autoplay needs --headless, no --script, --monkey, --replay or --record, and --report FILE.html or --json FILE.json";
    }
    // Comes after the rules of the single modes, so a wrong mix gets its more exact message first
    // and this one answers a --headless with nothing to drive it.
    if (options.headless && !options.script && !options.monkeyFrames && !options.replayFile && !options.autoplaySessions) {
        return "--headless needs --script FILE, --monkey FRAMES or --replay FILE";
    }
    if (options.headless && (options.bootScreenshot || options.frameStats)) {
        return "--boot-screenshot and --frame-stats need the window (leave out --headless)";
    }
    return {};
}

}  // namespace

std::vector<OptionRow> OptionTable() {
    const CommandLine table;
    std::vector<OptionRow> rows;
    for (const CLI::Option* option : table.cli.get_options()) {
        if (option->get_group().empty()) continue;  // hidden: the program's own plumbing
        rows.push_back({.names = table.formatter->make_option_name(option, false),
                        .value = table.formatter->make_option_opts(option),
                        .description = table.formatter->make_option_desc(option)});
    }
    return rows;
}

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    CommandLine table;
    try {
        table.cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError. exit prints the help or the error and
        // returns 0 for help; the other codes of CLI11 all become 2, the status the two checks
        // below use.
        parsed.exitStatus = table.cli.exit(error) == 0 ? 0 : 2;
        return parsed;
    }
    // Must run before CheckCombination, which reads the optionals filled here. On a failure
    // parsed.options keeps its defaults, so a caller has to look at exitStatus first.
    if (const std::string error = TakeValues(table); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        parsed.exitStatus = 2;
        return parsed;
    }
    if (const std::string error = CheckCombination(table.options); !error.empty()) {
        fmt::print(stderr, "{}\n", error);
        parsed.exitStatus = 2;
        return parsed;
    }
    // Reached only when both checks passed, with exitStatus left empty. --version comes this way
    // too, since it is a plain flag and throws nothing.
    parsed.options = table.options;
    return parsed;
}

}  // namespace ember::app
