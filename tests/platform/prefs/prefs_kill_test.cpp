// The preferences store when the game is killed while it writes: a child stores a counter and a
// text again and again and is killed at a random moment; the store must open clean every time,
// holding the last write or the one in progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_preferences.h"
#include "support/kill_at_random.h"
#include "support/temp_folder.h"
#include "support/test_world.h"
#include "support/save_loop_record.h"

namespace ember::prefs {
namespace {

constexpr int kKills = 200;
constexpr std::chrono::microseconds kMaxRunAfterFirstWrite{3000};  // a few synchronous commits

TEST(SqlitePreferencesUnderKill, EveryKillLeavesTheLastWriteOrTheOneInProgress) {
    testing::TempFolder folder("emberclash-kill", testing::KillTestBase());
    const auto file = folder / "prefs.sqlite3";
    std::mt19937 random(testing::kTestSeed);
    std::int32_t next = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto writeFromNext = [&](const auto& report) {
            auto opened = SqlitePreferences::Open(file);  // in the child: a store never crosses fork()
            if (!std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened)) return;
            SqlitePreferences& store = *std::get<0>(opened);
            for (std::int32_t n = next;; ++n) {
                store.SetInt("counter", n);
                store.SetString("record", testing::PrefsLoopText(n));
                report(n);
            }
        };
        const auto run = testing::RunAndKillAtRandom(writeFromNext, kMaxRunAfterFirstWrite, random);
        ASSERT_TRUE(run.wasKilled);
        ASSERT_TRUE(run.lastReport.has_value());

        log::LogCapture capture;
        auto opened = SqlitePreferences::Open(file);
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SqlitePreferences>>(opened))
            << std::get<PreferencesError>(opened).Message();
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();  // nothing set aside, nothing skipped
        const SqlitePreferences& store = *std::get<0>(opened);
        const std::int32_t counter = store.GetInt("counter", -1);
        EXPECT_TRUE(counter == *run.lastReport || counter == *run.lastReport + 1)
            << "read " << counter << ", last reported " << *run.lastReport;
        // The text is written after the counter, so it is the counter's or the one before.
        const std::string text = store.GetString("record", "");
        const auto number = static_cast<std::int32_t>(std::atoi(text.c_str()));
        EXPECT_EQ(text, testing::PrefsLoopText(number));
        EXPECT_TRUE(number == counter || number == counter - 1) << "text " << number << ", counter " << counter;
        next = counter + 1;
    }
}

}  // namespace
}  // namespace ember::prefs
