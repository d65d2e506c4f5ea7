// The scenario runner's picture of a battle: the bot zones with their units, and the analytics
// events with their parameters in the order the back end gets them.
#include "app/state/game_state.h"

#include <gtest/gtest.h>

#include "arena/level_analytics.h"
#include "arena/level_world.h"

namespace ember::app {
namespace {

TEST(GameState, ABattleShowsEveryBotZoneWithItsUnitsAndTheEventsSentInOrder) {
    // Two armies make two bot zones: one is left standing and the other beaten, so a single
    // picture shows both conditions.
    arena::test::LevelWorld w({.levels = arena::test::LevelList(10, {arena::test::FixedArmy({"DragonLVL1", "MonsterLVL2"}),
                                                                   arena::test::FixedArmy({"MonsterLVL1"})})});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    arena::LevelAnalytics::ReportLevelStart();
    // This follows the level start report, so the loss of the zone is what adds `lobby_finish` as
    // the second event.
    w.Bots()[1]->LoseFight();
    const nlohmann::json state = DescribeGame(w.world.GetRuntime());

    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["levelLoop"], 1);
    EXPECT_EQ(state["globalCurrentLevel"], 1);
    ASSERT_EQ(state["bots"].size(), 2u);
    const nlohmann::json& first = state["bots"][0];
    EXPECT_EQ(first["active"], true);
    const glm::vec3 at = w.Bots()[0]->tr->Position();
    EXPECT_EQ(first["position"], nlohmann::json({at.x, at.y, at.z}));
    EXPECT_EQ(first["size"], w.Bots()[0]->tr->LocalScale().x);
    EXPECT_EQ(first["units"], nlohmann::json::parse(
                                  R"([{"name": "DragonLVL1", "health": 100}, {"name": "MonsterLVL2", "health": 242}])"));
    // A beaten zone keeps its place in the list, so index 1 here is still `w.Bots()[1]`.
    EXPECT_EQ(state["bots"][1]["active"], false);
    EXPECT_EQ(state["bots"][1]["units"], nlohmann::json::array());

    ASSERT_EQ(state["analytics"].size(), 2u);
    EXPECT_EQ(state["analytics"][0]["name"], "level_start");
    // Each parameter is a two-element array, name first. An object would not do, because
    // nlohmann::json sorts its keys by name and the order of sending would be lost.
    EXPECT_EQ(state["analytics"][0]["parameters"][0], nlohmann::json({"level_number", 1}));
    EXPECT_EQ(state["analytics"][0]["parameters"][7][0], "player_stats");
    EXPECT_EQ(state["analytics"][1], nlohmann::json::parse(R"({"name": "lobby_finish",
                                                                 "parameters": [["lobby_name", "1_Place1"]]})"));
}

}  // namespace
}  // namespace ember::app
