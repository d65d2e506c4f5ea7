/*
 * Checks that an autoplay run split into K/N shards can be put together again without loss.
 * MakeShard builds shards in memory with the same ShardSessions and SessionSeed functions that the
 * tests exercise, and the merge tests pass them to MergeShards, which yields either a MergedRun or
 * an error text. The refusal cases start from valid shards and spoil one thing each, so the
 * expected message points at that fault. The last tests go through real files, first with
 * ShardJson and ReadShardFile, then by running the built program and comparing its reports.
 */
#include "app/autoplay/shard_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace ember::autoplay {
namespace {

// Six sessions do not divide evenly by 4 or 8, so the tests get shards of unequal size and, with
// eighths, empty ones. The expected messages below quote these numbers, such as "seed 6 (not 5)",
// so changing one means changing them too.
constexpr RunDesc kRun{.sessions = 6, .levels = 2, .seed = 5, .isAdFilled = false, .noise = 0.3f, .isMerging = true};
constexpr const char* kVersion = "1.2.3";

// A shard of kRun as a shard run would write it: its sessions, seeded from the run's seed.
NamedShard MakeShard(Shard slice, const std::string& file) {
    ShardFile shard{.version = kVersion, .contentDigest = "c0ffee", .run = kRun, .shard = slice, .sessions = {}};
    // Session indices keep their place in the whole run: slice 1/4 of six sessions gives 1 and 5,
    // not 0 and 1.
    for (int index : ShardSessions(slice, kRun.sessions)) {
        shard.sessions.push_back({.index = index, .seed = SessionSeed(kRun.seed, index), .isStuck = false, .battles = {}});
    }
    return {file, shard};
}

// An error result gives an empty list, so a merge that was wrongly refused fails the comparison in
// the caller instead of throwing.
std::vector<int> Indices(const MergedRunOrError& merged) {
    std::vector<int> indices;
    if (const auto* run = std::get_if<MergedRun>(&merged)) {
        for (const SessionRecord& session : run->sessions) indices.push_back(session.index);
    }
    return indices;
}

TEST(Shard, ReadsKOverNWithKBelowN) {
    struct Case { const char* text; std::optional<Shard> want; };
    // N has an upper bound as well as K: 0/100001 is refused although 0 is below 100001. Blanks,
    // signs, decimals and trailing parts are refused rather than skipped.
    const Case kCases[] = {{"0/1", Shard{0, 1}}, {"3/4", Shard{3, 4}}, {"4/4", std::nullopt}, {"-1/4", std::nullopt},
                           {"1/0", std::nullopt},    {"1/", std::nullopt},     {"/4", std::nullopt},  {"1/4/2", std::nullopt},
                           {" 1/4", std::nullopt},   {"1.0/4", std::nullopt},  {"", std::nullopt},    {"0/100001", std::nullopt}};
    for (const auto& [text, want] : kCases) EXPECT_EQ(ParseShard(text), want) << "text = " << text;
    // Shard K takes every Nth session starting at K: 1, 1+4, 5+4, and the next, 13, is past the
    // ten sessions.
    EXPECT_EQ(ShardSessions({1, 4}, 10), (std::vector<int>{1, 5, 9}));
    EXPECT_TRUE(ShardSessions({7, 8}, 5).empty());
}

TEST(MergeShards, AnySetOfShardsThatHoldsEverySessionOnceMakesTheRunInOrder) {
    // The shards are passed as 2, 0, 3, 1, so the ordered result shows that the merge sorts
    // sessions itself and does not rely on the order of its input.
    const auto quarters = MergeShards({MakeShard({2, 4}, "c"), MakeShard({0, 4}, "a"), MakeShard({3, 4}, "d"), MakeShard({1, 4}, "b")}, kVersion);
    EXPECT_EQ(Indices(quarters), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Must stop the test here on an error, since std::get on the next line would throw for the
    // other alternative.
    ASSERT_TRUE(std::holds_alternative<MergedRun>(quarters));
    EXPECT_EQ(std::get<MergedRun>(quarters).run, kRun);
    // Halves and quarters mixed: 0/2 holds 0, 2, 4; 1/4 holds 1, 5; 3/4 holds 3.
    EXPECT_EQ(Indices(MergeShards({MakeShard({1, 4}, "b"), MakeShard({0, 2}, "half"), MakeShard({3, 4}, "d")}, kVersion)),
              (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // A shard with no session of the run (7/8 of six sessions) is no gap.
    std::vector<NamedShard> eighths;
    // Shards 0/8 to 5/8 hold one session each, and 6/8 and 7/8 hold none.
    for (int k = 0; k < 8; ++k) eighths.push_back(MakeShard({k, 8}, "e" + std::to_string(k)));
    EXPECT_EQ(Indices(MergeShards(eighths, kVersion)).size(), 6u);
}

TEST(MergeShards, RefusesShardsThatDoNotMakeOneRun) {
    auto otherSeed = MakeShard({1, 2}, "b");
    otherSeed.shard.run.seed = 6;
    // The sessions are reseeded to match the changed run seed, which keeps this shard consistent
    // in itself; only its disagreement with the other shard is left to report.
    for (SessionRecord& session : otherSeed.shard.sessions) session.seed = SessionSeed(6, session.index);
    auto otherVersion = MakeShard({1, 2}, "b");
    otherVersion.shard.version = "1.2.4";
    auto otherContent = MakeShard({1, 2}, "b");
    otherContent.shard.contentDigest = "decade";
    auto otherLevels = MakeShard({1, 2}, "b");
    otherLevels.shard.run.levels = 3;
    auto lostSession = MakeShard({1, 2}, "b");
    // Shard 1/2 holds sessions 1, 3 and 5; without the last it no longer matches its own slice.
    lostSession.shard.sessions.pop_back();
    auto wrongSeed = MakeShard({1, 2}, "b");
    // The indices stay right and one seed is off by one, so this case passes only if seeds are
    // checked along with indices.
    wrongSeed.shard.sessions[0].seed += 1;

    struct Case { std::vector<NamedShard> shards; std::string message; };
    // When all shards share one N, the gap is named by shard (1/4, 3/4). With mixed N it is named
    // by session: 0/2 holds 0, 2, 4 and 1/4 holds 1, 5, which leaves 3.
    const Case kCases[] = {
        {{}, "no shard files to merge"},
        {{MakeShard({0, 4}, "a"), MakeShard({2, 4}, "c")}, "shards 1/4, 3/4 of the run are missing"},
        {{MakeShard({0, 2}, "a"), MakeShard({1, 2}, "b"), MakeShard({1, 2}, "b2")}, "b2: shard 1/2 again, as in b"},
        {{MakeShard({0, 2}, "a"), MakeShard({1, 2}, "b"), MakeShard({2, 4}, "c")}, "c: shard 2/4 overlaps shard 0/2 of a (both hold session 2)"},
        {{MakeShard({0, 2}, "a"), MakeShard({1, 4}, "b")}, "1 of the run's 6 sessions are in no shard file: 3"},
        {{MakeShard({0, 2}, "a"), otherSeed}, "b: another run than a: seed 6 (not 5)"},
        {{MakeShard({0, 2}, "a"), otherLevels}, "b: another run than a: levels 3 (not 2)"},
        {{MakeShard({0, 2}, "a"), otherVersion}, "b: played by emberclash 1.2.4, and this is 1.2.3"},
        {{MakeShard({0, 2}, "a"), otherContent}, "b: played on other content than a"},
        {{MakeShard({0, 2}, "a"), lostSession}, "b: does not hold the sessions of shard 1/2"},
        {{MakeShard({0, 2}, "a"), wrongSeed}, "b: does not hold the sessions of shard 1/2"},
    };
    for (const auto& [shards, message] : kCases) {
        const auto merged = MergeShards(shards, kVersion);
        const auto* error = std::get_if<std::string>(&merged);
        ASSERT_NE(error, nullptr) << message;
        EXPECT_EQ(*error, message);
    }
}

TEST(ShardFile, ReadsWhatItWroteAndNamesTheFileOfAnythingElse) {
    const std::string dir = testing::TempDir();
    const NamedShard written = MakeShard({1, 4}, dir + "shard-1.json");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before ReadShardFile opens it.
    std::ofstream(written.file) << ShardJson(written.shard).dump();
    const auto read = ReadShardFile(written.file);
    ASSERT_TRUE(std::holds_alternative<ShardFile>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<ShardFile>(read).sessions, written.shard.sessions);
    EXPECT_EQ(std::get<ShardFile>(read).run, kRun);

    struct Case { const char* name; const char* text; const char* reason; };
    // The last case has its other fields filled in, so the reader gets as far as the shard text,
    // where 2/2 fails because K must be below N.
    const Case kCases[] = {
        {"report.json", R"({"run": {}, "summary": {}})", "not a shard file of the autoplay"},
        {"cut.json", R"({"emberclashAutoplayShard": 1, "version": "1)", "not a shard file of the autoplay"},
        {"no-shard.json", R"({"emberclashAutoplayShard": 1, "version": "1", "content": "c", "run": {"sessions": 1, "levels": 1,
          "seed": 1, "adsFilled": true, "noise": 0.3, "merges": true}, "shard": "2/2", "sessions": []})", "\"shard\" is not K/N"},
    };
    for (const auto& [name, text, reason] : kCases) {
        const std::string file = dir + name;
        std::ofstream(file) << text;
        const auto bad = ReadShardFile(file);
        ASSERT_TRUE(std::holds_alternative<std::string>(bad)) << name;
        // Searching backwards from position 0 makes this a prefix test: the message must begin
        // with the file and reason, but may go on with more detail.
        EXPECT_EQ(std::get<std::string>(bad).rfind(file + ": " + reason, 0), 0u) << std::get<std::string>(bad);
    }
    const auto missing = ReadShardFile(dir + "absent.json");
    EXPECT_EQ(std::get<std::string>(missing), dir + "absent.json: cannot be read");
}

// A file that cannot be opened reads as an empty string, so callers must rule that out before
// comparing two files.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Program(const std::string& arguments) {
    const std::string command = std::string(EMBER_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which matches neither of the statuses expected below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real program: four shards played apart and merged give the report of one run, byte for byte.
TEST(Autoplay, FourShardsMergedGiveTheReportOfOneRun) {
    const std::string dir = testing::TempDir() + "shards-";
    // The single run and each shard share these flags, so the slice is the only difference in what
    // they play.
    const std::string run = "--headless --autoplay 6 --levels 2 --seed 9 --ads none --jobs 2";
    ASSERT_EQ(Program(run + " --json " + dir + "one.json --report " + dir + "one.html"), 0);
    std::string files;
    // Shards are played and listed out of order, so the merged report cannot depend on the order
    // of the files.
    for (int k : {3, 1, 0, 2}) {
        const std::string shard = dir + std::to_string(k) + ".json";
        ASSERT_EQ(Program(run + " --shard " + std::to_string(k) + "/4 --records " + shard), 0) << k;
        files += " " + shard;
    }
    ASSERT_EQ(Program("--merge-shards" + files + " --json " + dir + "merged.json --report " + dir + "merged.html"), 0);
    const std::string one = ReadAll(dir + "one.json");
    // Without this, two unreadable files would compare as equal empty strings and the test would
    // pass.
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(ReadAll(dir + "merged.json"), one);
    EXPECT_EQ(ReadAll(dir + "merged.html"), ReadAll(dir + "one.html"));

    // Three of the four, a file that is not there, or a shard run without its file: status 2.
    EXPECT_EQ(Program("--merge-shards " + dir + "0.json " + dir + "1.json " + dir + "2.json --json " + dir + "part.json"), 2);
    EXPECT_EQ(Program("--merge-shards" + files + " " + dir + "absent.json --json " + dir + "part.json"), 2);
    EXPECT_EQ(Program(run + " --shard 0/4"), 2);
    // A records file is given here, so the refusal comes from 4/4 itself, where K is not below N.
    EXPECT_EQ(Program(run + " --shard 4/4 --records " + dir + "x.json"), 2);
}

}  // namespace
}  // namespace ember::autoplay
