// The level events as the back end receives them: names, keys in order and values, on the game
// scene with the shipped level list.
#include "arena/level_analytics.h"

#include <gtest/gtest.h>

#include "arena/level_world.h"
#include "platform/runtime/clock.h"

namespace ember::arena {
namespace {

using analytics::EventParameters;
using analytics::RecordedEvent;
using arena::test::LevelWorld;

// An entry of units may be empty, as it is an optional. All other fields keep the default save's
// values, so a test sets only what it is about.
core::SaveData BoardOf(std::vector<std::optional<core::EntityData>> units) {
    core::SaveData record = core::DefaultSaveData();
    record.allEntity = std::move(units);
    return record;
}

// The seven parameters that open both level_start and level_finish. Events are compared with their
// keys in order, so callers append the event's own parameters behind these.
EventParameters LevelPart(std::int32_t number, const std::string& name, std::int32_t count, std::int32_t loop) {
    return {{"level_number", number},   {"level_name", name},  {"level_count", count},
            {"level_loop", loop},       {"level_random", 0},   {"level_type", std::string("normal")},
            {"game_mode", std::string("Battle Royale")}};
}

TEST(LevelAnalytics, TheFirstBattleOfANewGameReportsLevelOneThenTheLobbysEndAndSendsThem) {
    LevelWorld w;
    LevelAnalytics::ReportLevelStart();
    EventParameters start = LevelPart(1, "1_Grassland", 1, 1);
    start.push_back({"player_stats", std::string("DragonLVL1_MonsterLVL1_hp210_damage42")});
    const std::vector<RecordedEvent> want = {{"level_start", start},
                                             {"lobby_finish", {{"lobby_name", std::string("1_Grassland")}}}};
    // The whole list is compared, so an extra event, or the two in the other order, fails as well.
    EXPECT_EQ(w.analytics.Events(), want);
    EXPECT_EQ(w.analytics.SentEvents(), want) << "sent at once";
}

// "level_count" counts the levels played since this start, not the levels ever played.
TEST(LevelAnalytics, TheLevelCountStartsAtOneEachRunWhateverLevelTheSaveHolds) {
    // Level 4 on the second pass of a ten-level list is overall level 10 + 4 = 14. The three
    // numbers differ, so a parameter filled from the wrong counter shows.
    core::SaveData record = BoardOf({core::EntityData("DragonLVL1", 1)});
    record.level = 4;
    record.globalCurrentLevel = 14;
    record.levelLoop = 2;
    LevelWorld w({.save = record});
    const auto startValue = [&](const std::string& name) {
        // Emptying the recorder makes event 0 the level_start just reported, not one left from the
        // previous call.
        w.analytics = {};
        LevelAnalytics::ReportLevelStart();
        for (const auto& [key, value] : w.analytics.Events().at(0).parameters) {
            if (key == name) return std::get<std::int32_t>(value);
        }
        // No expected value is -1, so a missing key fails the comparison instead of passing
        // unnoticed.
        return -1;
    };
    EXPECT_EQ(startValue("level_count"), 1);
    EXPECT_EQ(startValue("level_number"), 14) << "the overall level";
    EXPECT_EQ(startValue("level_loop"), 2);
    w.Level().NextLevel();
    // Three reports came before this one, yet the count rises only by the one level change:
    // reporting a start does not count as playing a level.
    EXPECT_EQ(startValue("level_count"), 2);
}

TEST(LevelAnalytics, WithOnlyDragonsTheMonsterNameIsEmpty) {
    LevelWorld w({.save = BoardOf({core::EntityData("DragonLVL2", 1), core::EntityData("DragonLVL1", 5)})});
    LevelAnalytics::ReportLevelStart();
    ASSERT_FALSE(w.analytics.Events().empty());
    // The name's place stays in the text when there is no monster, which leaves two underscores in
    // a row before hp.
    EXPECT_EQ(w.analytics.Events()[0].parameters.back(),
              (analytics::EventParameter{"player_stats", std::string("DragonLVL2__hp320_damage64")}));
}

TEST(LevelAnalytics, TheFinishCountsWholeSecondsSinceTheLoadAndAddsStatsOnlyToAWin) {
    struct Case {
        const char* result;
        float timeInLevel;  // s: the fight's 45.4 plus the 2.5 of the result sequence
        std::int32_t time;
        bool hasStats;
    };
    // Seconds are cut, not rounded: 47.9 gives 47 and 12.99 gives 12. A time of zero is still
    // reported.
    constexpr Case kCases[] = {{"lose", 47.9f, 47, false}, {"win", 12.99f, 12, true}, {"win", 0.0f, 0, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.result);
        LevelWorld w;
        w.Level().NextLevel();  // level 2, one level change in this run
        // Set directly, and after the level change, so that the case needs no real fight to reach
        // its time.
        w.Level().timeInLevel = c.timeInLevel;
        LevelAnalytics::ReportLevelFinish(c.result);
        // The level count is 2 because the run starts at 1 and has changed level once. The
        // location's name is read from the controller, so the test does not depend on which
        // location is second.
        EventParameters want = LevelPart(2, "2_" + w.Level().CurrentLocationName(), 2, 1);
        want.push_back({"result", std::string(c.result)});
        want.push_back({"time", c.time});
        if (c.hasStats) want.push_back({"player_stats", std::string("DragonLVL1_MonsterLVL1_hp210_damage42")});
        // Exactly one event also shows that moving to the next level sends nothing by itself.
        ASSERT_EQ(w.analytics.SentEvents().size(), 1u);
        EXPECT_EQ(w.analytics.SentEvents()[0], (RecordedEvent{"level_finish", want}));
    }
}

TEST(LevelAnalytics, TheTimeInTheLevelAddsUpThePhysicsStepsSinceTheLoad) {
    LevelWorld w;
    w.TakeBoardToArena();
    // Frames run before the load, so time carried over from them would break the exact zero below.
    w.world.Frames(30);
    w.Level().LoadLevel(-1);
    EXPECT_EQ(w.Level().timeInLevel, 0.0f);
    constexpr int kSteps = 100;
    // Each frame lasts exactly one physics step, so the expected time is a plain product; the
    // tolerance covers the rounding of a hundred float additions.
    for (int step = 0; step < kSteps; ++step) w.world.GetRuntime().RunFrame(kPhysicsStep);  // one step a frame
    EXPECT_NEAR(w.Level().timeInLevel, kSteps * kPhysicsStep, 1e-3f);
}

}  // namespace
}  // namespace ember::arena
