#pragma once
// `--autoplay SESSIONS`: plays every session in worker processes, one new game each, on every
// core or `jobs` of them, then writes the balance report. A worker is this same program started
// again with `--autoplay-worker INDEX`; it plays that one session and writes its record as JSON.
// Each session's seed comes from the run's seed and its index, and the records are merged in
// session order, so the report does not depend on the number of workers. With a shard
// (`--shard K/N`) the run plays only that shard's sessions and writes them as a shard file; the
// merge step makes the report from the shard files, the same report byte for byte.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/autoplay/shard_file.h"

namespace ember::autoplay {

struct AutoplayDesc {
    int sessions = 1;
    int levels = 30;
    std::uint64_t seed = 1;
    bool isAdFilled = true;
    float noise = 0.3f;
    bool isMerging = true;
    int jobs = 0;  // 0: every core
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> report;  // HTML
    std::optional<std::filesystem::path> json;
    std::optional<Shard> shard;                // play only these sessions
    std::optional<std::filesystem::path> records;  // where the shard's file goes
};

/// The parent's side: starts workers as `program args… --autoplay-worker I --autoplay-out FILE`
/// and writes the report. Returns the exit status (1 when a worker failed).
int RunAutoplay(const AutoplayDesc& desc, int argc, char** argv);

/// Makes the report from shard files (`--merge-shards`). Returns 0, 2 when the files are refused
/// (the reason on standard error), 1 when the report could not be written.
int MergeShardFiles(const std::vector<std::filesystem::path>& files, const std::optional<std::filesystem::path>& report,
                    const std::optional<std::filesystem::path>& json);

/// The worker's side: plays session `index` and writes its record to `out`.
int RunAutoplayWorker(const AutoplayDesc& desc, int index, const std::filesystem::path& out);

}  // namespace ember::autoplay
