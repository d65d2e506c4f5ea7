// The kept tapes of tests/data/tapes: runs recorded once (a new game through the tutorial, lost
// battles with and without the resurrection, a tripled chest, the settings and the collection,
// advertisements with and without fill, the developer panel), each replayed by today's game to
// the digest and the save file's bytes it ended with. A change that alters play on purpose
// records them again with scripts/record-tapes.sh.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;

const fs::path kTapes = fs::path(EMBER_TESTS_DIR) / "data" / "tapes";

std::vector<fs::path> KeptTapes() {
    std::vector<fs::path> tapes;
    for (const auto& entry : fs::directory_iterator(kTapes)) {
        if (entry.path().extension() == ".tape") tapes.push_back(entry.path());
    }
    std::sort(tapes.begin(), tapes.end());
    return tapes;
}

// The digest a tape's `end FRAMES DIGEST` line holds.
std::string RecordedDigest(const std::string& tape) {
    std::istringstream lines(tape);
    std::string digest;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("end ")) digest = line.substr(line.rfind(' ') + 1);
    }
    return digest;
}

std::string ReplayedDigest(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("digest ")) return line.substr(7);
    }
    return "";
}

class RecordedTapes : public ::testing::TestWithParam<fs::path> {};

TEST_P(RecordedTapes, ReplaysToItsDigestAndSaveBytes) {
    const fs::path& tape = GetParam();
    const std::string name = tape.stem().string();
    SCOPED_TRACE(name + " (record it again with scripts/record-tapes.sh only when play changed on purpose)");
    const testing::TempFolder folder;
    const auto replayed = testing::RunProgram(fmt::format("--headless --replay '{}' --data-dir '{}'", tape.string(), (folder / name).string()));
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string recorded = RecordedDigest(testing::ReadFile(tape));
    ASSERT_FALSE(recorded.empty()) << "a kept tape ends with its digest";
    EXPECT_EQ(ReplayedDigest(replayed.out), recorded);
    const std::string endSave = testing::ReadFile(kTapes / (name + ".end.dat"));
    ASSERT_FALSE(endSave.empty()) << "each tape keeps the save file it ended with";
    EXPECT_EQ(testing::ReadFile(folder / name / "SaveData.dat"), endSave);
}

INSTANTIATE_TEST_SUITE_P(Kept, RecordedTapes, ::testing::ValuesIn(KeptTapes()),
                         [](const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

}  // namespace
}  // namespace ember::app
