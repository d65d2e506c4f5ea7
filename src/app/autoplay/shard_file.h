#pragma once
// One shard of a balance run: the sessions whose index is K modulo N (`--shard K/N`), played
// wherever there is room and written as a file with what made them: the program's version, a
// digest of the content, the run's settings and the shard. The merge step (`--merge-shards`)
// takes any set of shard files that together hold every session of one run exactly once and gives
// back the sessions in order, so the report is the one a single run would have written. Shards
// that do not belong together (another seed, version or content; a shard twice; two shards that
// share sessions; a session in none) are refused with a message that names the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/balance_report.h"
#include "app/autoplay/session_record.h"

namespace ember::autoplay {

struct Shard {
    int index = 0;  // K, 0 … count − 1
    int count = 1;  // N
    bool operator==(const Shard&) const = default;
};

/// "K/N" with whole numbers 0 ≤ K < N ≤ kMaxShards; nothing for anything else.
[[nodiscard]] std::optional<Shard> ParseShard(std::string_view text);
inline constexpr int kMaxShards = 100000;  // as many as sessions a run may have

/// The session indices of `shard` in a run of `sessions`, ascending.
[[nodiscard]] std::vector<int> ShardSessions(Shard shard, int sessions);

struct ShardFile {
    std::string version;        // the program that played it
    std::string contentDigest;  // of the content folder it played, hexadecimal
    RunDesc run;
    Shard shard;
    std::vector<SessionRecord> sessions;  // in index order
};

[[nodiscard]] nlohmann::json ShardJson(const ShardFile& shard);

using ShardFileOrError = std::variant<ShardFile, std::string>;
/// Reads a file that ShardJson wrote; the error names the file and what is wrong with it.
[[nodiscard]] ShardFileOrError ReadShardFile(const std::filesystem::path& file);

struct NamedShard {
    std::filesystem::path file;  // for the messages
    ShardFile shard;
};

struct MergedRun {
    RunDesc run;
    std::vector<SessionRecord> sessions;  // every session of the run, in index order
};
using MergedRunOrError = std::variant<MergedRun, std::string>;

/// Puts the shards of one run together, or says why they do not make one: shards of another
/// version than `programVersion`, run or content than the first, a file whose sessions are not
/// its shard's, a shard given twice, shards that share sessions, or sessions in no shard.
[[nodiscard]] MergedRunOrError MergeShards(const std::vector<NamedShard>& shards, std::string_view programVersion);

}  // namespace ember::autoplay
