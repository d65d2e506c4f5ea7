/*
 * Turns one shard's sessions into JSON, reads such a file back, and joins several shards into one
 * run. ShardSessions is the single rule for which sessions a shard owns, and both the check of a
 * file's contents and the search for absent shards go by it. ReadShardFile looks at the format
 * alone; whether the sessions are the right ones is settled in MergeShards, which holds each shard
 * against the first one given. Problems found while reading or merging come back as message
 * strings in the result's variant, so a caller must look at which alternative it holds.
 */
#include "app/autoplay/shard_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace ember::autoplay {
namespace {

constexpr const char* kFormatKey = "emberclashAutoplayShard";
constexpr int kFormatVersion = 1;
constexpr std::size_t kMissingSessionsNamed = 5;  // a message lists this many, then "…"

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" parses as 12 with `end` at the x and is refused here. A leading minus passes; ParseShard
// does the range check.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Name(const std::filesystem::path& file) { return file.string(); }

std::string ShardText(Shard shard) { return fmt::format("{}/{}", shard.index, shard.count); }

// The keys must match those RunFromJson reads, as a key it does not find makes the read fail. The
// float noise widens to a double without loss and comes back as the same float, so RunDifference
// can compare it exactly.
nlohmann::json RunJson(const RunDesc& run) {
    return {{"sessions", run.sessions}, {"levels", run.levels}, {"seed", run.seed}, {"adsFilled", run.isAdFilled},
            {"noise", run.noise}, {"merges", run.isMerging}};
}

RunDesc RunFromJson(const nlohmann::json& json) {
    return {.sessions = json.at("sessions").get<int>(), .levels = json.at("levels").get<int>(),
            .seed = json.at("seed").get<std::uint64_t>(), .isAdFilled = json.at("adsFilled").get<bool>(),
            .noise = json.at("noise").get<float>(), .isMerging = json.at("merges").get<bool>()};
}

// What differs between two runs' settings, as "seed 2 (not 1)"; empty when nothing does.
std::string RunDifference(const RunDesc& run, const RunDesc& first) {
    std::vector<std::string> parts;
    // Takes any type that compares and formats, so one lambda serves the integers, the float and
    // the flags: "levels 20 (not 30), merges false (not true)".
    const auto differs = [&parts](const char* what, const auto& value, const auto& expected) {
        if (value != expected) parts.push_back(fmt::format("{} {} (not {})", what, value, expected));
    };
    differs("sessions", run.sessions, first.sessions);
    differs("levels", run.levels, first.levels);
    differs("seed", run.seed, first.seed);
    differs("ads filled", run.isAdFilled, first.isAdFilled);
    differs("noise", run.noise, first.noise);
    differs("merges", run.isMerging, first.isMerging);
    return fmt::format("{}", fmt::join(parts, ", "));
}

// A file's sessions must be exactly its shard's, seeded as the run seeds them.
bool HoldsItsShard(const ShardFile& file) {
    // Shard 1/3 of 8 sessions must hold 1, 4 and 7, in that order. Comparing the sizes first keeps
    // file.sessions[i] in range below.
    const std::vector<int> expected = ShardSessions(file.shard, file.run.sessions);
    if (file.sessions.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SessionRecord& session = file.sessions[i];
        // The seed is worked out again from the run's seed, so a record with the right index but
        // played from another seed is refused too.
        if (session.index != expected[i] || session.seed != SessionSeed(file.run.seed, session.index)) return false;
    }
    return true;
}

// Gives the first problem found, or nothing when the shard fits. The first shard is passed through
// here as well, against itself: its version and its sessions still need checking.
std::optional<std::string> CheckAgainstFirst(const NamedShard& named, const NamedShard& first, std::string_view programVersion) {
    const ShardFile& shard = named.shard;
    if (shard.version != programVersion) {
        return fmt::format("{}: played by emberclash {}, and this is {}", Name(named.file), shard.version, programVersion);
    }
    if (const std::string difference = RunDifference(shard.run, first.shard.run); !difference.empty()) {
        return fmt::format("{}: another run than {}: {}", Name(named.file), Name(first.file), difference);
    }
    if (shard.contentDigest != first.shard.contentDigest) {
        return fmt::format("{}: played on other content than {}", Name(named.file), Name(first.file));
    }
    // This uses the shard's own run, which by now is known to equal the first one's.
    if (!HoldsItsShard(shard)) {
        return fmt::format("{}: does not hold the sessions of shard {}", Name(named.file), ShardText(shard.shard));
    }
    return std::nullopt;
}

// Expects a non-empty `missing` and shards that passed MergeShards' checks. It names whole shards
// where it can, since those are what has to be played, and falls back to session numbers when the
// shards were cut with different counts.
std::string MissingMessage(const std::vector<int>& missing, const std::vector<NamedShard>& shards, int sessions) {
    const int count = shards.front().shard.shard.count;
    const bool isOneCount = std::all_of(shards.begin(), shards.end(), [count](const NamedShard& named) { return named.shard.shard.count == count; });
    if (isOneCount) {
        std::vector<std::string> absent;
        for (int k = 0; k < count; ++k) {
            const bool isGiven = std::any_of(shards.begin(), shards.end(), [k](const NamedShard& named) { return named.shard.shard.index == k; });
            // A shard that owns no session is not asked for: with 2 sessions cut in 4, shards 2/4
            // and 3/4 are empty and the run is complete without them.
            if (!isGiven && !ShardSessions({k, count}, sessions).empty()) absent.push_back(ShardText({k, count}));
        }
        return fmt::format("shard{} {} of the run {} missing", absent.size() == 1 ? "" : "s", fmt::join(absent, ", "),
                           absent.size() == 1 ? "is" : "are");
    }
    // With mixed counts no one cut describes the gap: 0/2 and 1/4 of 8 sessions leave out 3 and 7,
    // so the sessions themselves are named. The minimum keeps the copy inside a list shorter than
    // the limit.
    std::vector<int> named(missing.begin(), missing.begin() + static_cast<std::ptrdiff_t>(std::min(missing.size(), kMissingSessionsNamed)));
    return fmt::format("{} of the run's {} sessions are in no shard file: {}{}", missing.size(), sessions, fmt::join(named, ", "),
                       missing.size() > named.size() ? ", …" : "");
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto index = WholeNumber(text.substr(0, slash));
    // Everything after the first slash has to be one number, so "1/2/3" is refused because "2/3"
    // is not.
    const auto count = WholeNumber(text.substr(slash + 1));
    if (!index || !count || *count < 1 || *count > kMaxShards || *index < 0 || *index >= *count) return std::nullopt;
    return Shard{*index, *count};
}

std::vector<int> ShardSessions(Shard shard, int sessions) {
    std::vector<int> indices;
    // Steps by the count from the shard's own index: shard 1/3 of 8 gives 1, 4, 7. An index at or
    // past `sessions` gives an empty list. The count must be at least 1, or the loop would not
    // advance; ParseShard ensures that for parsed shards.
    for (int index = shard.index; index < sessions; index += shard.count) indices.push_back(index);
    return indices;
}

nlohmann::json ShardJson(const ShardFile& shard) {
    nlohmann::json sessions = nlohmann::json::array();
    for (const SessionRecord& session : shard.sessions) sessions.push_back(ToJson(session));
    return {{kFormatKey, kFormatVersion}, {"version", shard.version}, {"content", shard.contentDigest},
            {"run", RunJson(shard.run)}, {"shard", ShardText(shard.shard)}, {"sessions", std::move(sessions)}};
}

ShardFileOrError ReadShardFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return fmt::format("{}: cannot be read", Name(file));
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        // A missing key reads as 0, which is never the format version. The object test comes first
        // because value() throws on any other kind of JSON.
        if (!json.is_object() || json.value(kFormatKey, 0) != kFormatVersion) {
            return fmt::format("{}: not a shard file of the autoplay (no \"{}\": {})", Name(file), kFormatKey, kFormatVersion);
        }
        ShardFile shard;
        shard.version = json.at("version").get<std::string>();
        shard.contentDigest = json.at("content").get<std::string>();
        shard.run = RunFromJson(json.at("run"));
        const auto parsed = ParseShard(json.at("shard").get<std::string>());
        if (!parsed) return fmt::format("{}: \"shard\" is not K/N", Name(file));
        shard.shard = *parsed;
        // A malformed session throws from SessionFromJson, and the handler below turns that into a
        // message for the whole file; no partly read shard is returned.
        for (const nlohmann::json& session : json.at("sessions")) shard.sessions.push_back(SessionFromJson(session));
        return shard;
    } catch (const nlohmann::json::exception& error) {
        return fmt::format("{}: not a shard file of the autoplay ({})", Name(file), error.what());
    }
}

MergedRunOrError MergeShards(const std::vector<NamedShard>& shards, std::string_view programVersion) {
    if (shards.empty()) return std::string("no shard files to merge");
    const NamedShard& first = shards.front();
    // The pointers refer to elements of `shards`, which stays unchanged throughout the merge.
    std::map<int, const NamedShard*> holder;  // session → the shard that holds it
    std::vector<SessionRecord> sessions;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const NamedShard& named = shards[i];
        if (auto problem = CheckAgainstFirst(named, first, programVersion)) return *problem;
        // Two equal shards would mostly be caught as an overlap below, but this gives the plainer
        // message, and it also catches a repeated shard that holds no sessions.
        for (std::size_t j = 0; j < i; ++j) {
            if (shards[j].shard.shard == named.shard.shard) {
                return fmt::format("{}: shard {} again, as in {}", Name(named.file), ShardText(named.shard.shard), Name(shards[j].file));
            }
        }
        for (const SessionRecord& session : named.shard.sessions) {
            // emplace leaves an existing entry alone, so on a clash `at` still points to the
            // earlier holder. Shards 0/2 and 2/4 clash this way on session 2.
            const auto [at, isNew] = holder.emplace(session.index, &named);
            if (!isNew) {
                return fmt::format("{}: shard {} overlaps shard {} of {} (both hold session {})", Name(named.file),
                                   ShardText(named.shard.shard), ShardText(at->second->shard.shard), Name(at->second->file),
                                   session.index);
            }
            sessions.push_back(session);
        }
    }
    const int total = first.shard.run.sessions;
    std::vector<int> missing;
    // The indices are by now unique and within the run, so when none is missing there is exactly
    // one record for each session.
    for (int index = 0; index < total; ++index) {
        if (!holder.contains(index)) missing.push_back(index);
    }
    if (!missing.empty()) return MissingMessage(missing, shards, total);
    // Records were gathered shard by shard, 0, 2, 4 and then 1, 3, 5 for two halves of six. Since
    // the indices are unique, the sort has one possible outcome, whatever order the files were
    // given in.
    std::sort(sessions.begin(), sessions.end(), [](const SessionRecord& a, const SessionRecord& b) { return a.index < b.index; });
    return MergedRun{first.shard.run, std::move(sessions)};
}

}  // namespace ember::autoplay
