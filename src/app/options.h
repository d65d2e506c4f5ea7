#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ember::app {

struct Options {
    bool showVersion = false;
    std::optional<std::filesystem::path> dataDir;
    std::filesystem::path contentDir;  // --content-dir, else (when empty) the folder found beside the program
    std::uint64_t seed = 1;
    bool seedGiven = false;
    bool debug = false;    // developer panels
    bool offline = false;  // the network reads as unreachable
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::int64_t> monkeyFrames;  // --monkey: frames of random play with the soak checks
    std::optional<std::filesystem::path> bootScreenshot;  // the window's loading screen, once its intro shows
    std::optional<std::filesystem::path> frameStats;      // start-up and frame-time figures, JSON
    std::optional<std::filesystem::path> iconFile;        // write the program's icon as a PNG and stop
    std::optional<std::filesystem::path> manualFile;      // write the manual page and stop
    int iconSize = 256;                                   // its width and height in pixels
    std::optional<double> adFillRate;  // share of ad loads that fill; else the settings file's
    std::optional<std::filesystem::path> recordFile;  // write the run's tape (start and every frame's input)
    std::optional<std::filesystem::path> replayFile;  // play a tape back headless instead of a script
    // --autoplay SESSIONS: the balance run (app/autoplay).
    std::optional<int> autoplaySessions;
    int autoplayLevels = 30;
    bool isAutoplayAdFilled = true;  // --ads fill|none
    float autoplayNoise = 0.3f;      // radians of steering error
    bool isAutoplayMerging = true;   // --no-merge: a player who never merges (but in the tutorial)
    int autoplayJobs = 0;            // 0: every core
    std::optional<std::filesystem::path> autoplayReport, autoplayJson;
    std::optional<std::string> autoplayShard;  // --shard K/N, checked by the autoplay
    std::optional<std::filesystem::path> autoplayRecords;  // the shard's file
    std::vector<std::filesystem::path> mergeShards;  // --merge-shards FILES…: the report from shard files
    std::optional<int> autoplayWorker;  // a worker process plays this one session
    std::optional<std::filesystem::path> autoplayOut;
};

/// Parses the command line; on a bad line prints the reason and returns the exit status to use.
struct ParsedOptions {
    Options options;
    std::optional<int> exitStatus;  // set when the program should stop now (help, bad options)
};
ParsedOptions ParseOptions(int argc, char** argv);

/// One option as --help shows it: `names` "--seed", `value` " N" (empty for a flag, else with
/// its leading space), `description` its meaning.
struct OptionRow {
    std::string names, value, description;
};
/// Every option --help lists, in its order, with the same texts; the manual page is made from it.
std::vector<OptionRow> OptionTable();

}  // namespace ember::app
