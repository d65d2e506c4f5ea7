// The save file when the game is killed while it saves: a child process writes record after
// record and is killed at a random moment, again and again; the file must always read back whole.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/save/save_file.h"
#include "platform/files/leftover_temp_files.h"
#include "platform/log/log.h"
#include "support/kill_at_random.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "support/save_loop_record.h"

namespace ember::core {
namespace {

constexpr int kKills = 200;
// Long enough to land anywhere in a few dozen writes, short enough that two hundred rounds take
// a few seconds.
constexpr std::chrono::microseconds kMaxRunAfterFirstSave{3000};

TEST(SaveFileUnderKill, EveryKillLeavesTheOldRecordOrTheNewNeverAMix) {
    testing::TempFolder folder("emberclash-kill", testing::KillTestBase());
    const auto file = folder / "SaveData.dat";
    std::mt19937 random(testing::kTestSeed);
    std::int32_t next = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto writeFromNext = [&](const auto& report) {
            for (std::int32_t n = next;; ++n) {
                if (WriteSaveFile(file, testing::SaveLoopRecord(n))) return;
                report(n);
            }
        };
        const auto run = testing::RunAndKillAtRandom(writeFromNext, kMaxRunAfterFirstSave, random);
        ASSERT_TRUE(run.wasKilled);
        ASSERT_TRUE(run.lastReport.has_value());

        const SaveFileRead read = ReadSaveFile(file);
        const auto* record = std::get_if<SaveData>(&read);
        ASSERT_NE(record, nullptr) << std::get<SaveError>(read).Text();
        EXPECT_EQ(*record, testing::SaveLoopRecord(record->money));
        // The last write it reported, or the one it had begun when the signal came.
        EXPECT_TRUE(record->money == *run.lastReport || record->money == *run.lastReport + 1)
            << "read " << record->money << ", last reported " << *run.lastReport;
        next = record->money + 1;
    }
    // What the kills left beside the file is all start-up's to clear.
    log::LogCapture quiet;
    files::RemoveLeftoverTempFiles(file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace ember::core
