/*
 * Checks the automatic player's decisions as plain functions of a GameView, with no scene or
 * runtime behind them. ChooseLobbyStep picks buying, merging or fighting from the board and the
 * buy flags, while ChooseTarget and SteerDirection read the zones of a battle. ThumbNoise then
 * disturbs a steering direction repeatably from its seed. Cells count from 1 in the unit lists and
 * in the expected merges, but board and isCellCovered are indexed from 0.
 */
#include "app/autoplay/autoplay_policy.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace ember::autoplay {
namespace {

// Unlisted cells keep the view's default. The price is fixed at 200 and the limit is inclusive:
// 200 allows a purchase, 199 does not.
GameView LobbyWith(std::initializer_list<std::pair<int, const char*>> units, int money) {
    GameView view;
    for (const auto& [cell, name] : units) view.board[static_cast<std::size_t>(cell - 1)] = name;
    view.money = money;
    view.unitPrice = 200;
    view.canBuyDragon = view.canBuyMonster = money >= 200;
    return view;
}

TEST(AutoplayPolicy, LobbyBuysWhileItCanThenMergesLowestFirstThenFights) {
    struct Case {
        const char* what;
        GameView view;
        LobbyChoice want;
    };
    // Money for five units but no free cell. Cell 16 becomes a ninth level-3 dragon, and the
    // expected merge {2, 1} still takes the first two; the level-4 monsters wait because lower
    // levels merge first.
    GameView fullBoard = LobbyWith({}, 1000);
    for (int cell = 1; cell <= kCells; ++cell) fullBoard.board[static_cast<std::size_t>(cell - 1)] = cell <= 8 ? "DragonLVL3" : "MonsterLVL4";
    fullBoard.board[15] = "DragonLVL3";
    // A merge names the dragged cell first, then the cell it is dropped on: {12, 4} drags the
    // later monster onto the earlier one.
    const Case cases[] = {
        {"a lone level-1 dragon gets its pair", LobbyWith({{1, "DragonLVL1"}, {2, "MonsterLVL1"}, {3, "MonsterLVL1"}}, 600),
         {LobbyStep::BuyDragon, {}}},
        {"a lone level-1 monster gets its pair", LobbyWith({{1, "DragonLVL1"}, {2, "DragonLVL1"}, {3, "MonsterLVL1"}}, 200),
         {LobbyStep::BuyMonster, {}}},
        {"too poor to buy: the level-2 pair merges before the level-3 pair",
         LobbyWith({{1, "DragonLVL3"}, {4, "MonsterLVL2"}, {9, "DragonLVL3"}, {12, "MonsterLVL2"}}, 199), {LobbyStep::Merge, {12, 4}}},
        {"a full board merges even with money", fullBoard, {LobbyStep::Merge, {2, 1}}},
        {"nothing to buy or merge: fight", LobbyWith({{1, "DragonLVL2"}, {2, "MonsterLVL2"}}, 100), {LobbyStep::Fight, {}}},
        {"two units of the top level never merge", LobbyWith({{1, "DragonLVL15"}, {2, "DragonLVL15"}}, 0), {LobbyStep::Fight, {}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseLobbyStep(c.view), c.want) << c.what;
}

TEST(AutoplayPolicy, AMergeNeverPressesOnAUnitUnderAControl) {
    GameView view = LobbyWith({{1, "DragonLVL1"}, {2, "MonsterLVL2"}, {5, "DragonLVL1"}, {6, "MonsterLVL2"}}, 0);
    // Index 4 is cell 5. Only the pressed cell has to be uncovered, so cell 5 can still receive
    // the drop.
    view.isCellCovered[4] = true;  // the later dragon lies under a button: the earlier one is dragged
    EXPECT_EQ(ChooseLobbyStep(view), (LobbyChoice{LobbyStep::Merge, {1, 5}}));
    view.isCellCovered[0] = true;  // both dragons covered: the monsters merge instead
    EXPECT_EQ(ChooseLobbyStep(view), (LobbyChoice{LobbyStep::Merge, {6, 2}}));
}

TEST(AutoplayPolicy, AHiddenOrGatedBuyButtonIsNotPressed) {
    GameView view = LobbyWith({{1, "DragonLVL1"}, {2, "DragonLVL1"}}, 600);
    // The 600 would pay for three units, so it is the flags and not the money that decide.
    view.canBuyDragon = view.canBuyMonster = false;
    EXPECT_EQ(ChooseLobbyStep(view), (LobbyChoice{LobbyStep::Merge, {2, 1}}));
    view.canBuyMonster = true;
    EXPECT_EQ(ChooseLobbyStep(view).step, LobbyStep::BuyMonster);
}

GameView Arena() {
    GameView view;
    view.circleSize = 60.0f;
    view.player = {.position = {0.0f, 0.0f}, .size = 4.0f, .health = 1000.0, .damage = 100.0};
    return view;
}

TEST(AutoplayPolicy, BattleHeadsForTheWeakestZoneInsideTheCircle) {
    GameView view = Arena();
    // The third bot is the weakest of all, so a choice by strength alone would return 2 instead of
    // 1.
    view.bots = {{.position = {30.0f, 0.0f}, .size = 4.0f, .health = 800.0, .damage = 90.0},
                 {.position = {0.0f, -30.0f}, .size = 3.0f, .health = 200.0, .damage = 20.0},
                 {.position = {-59.0f, 0.0f}, .size = 3.0f, .health = 50.0, .damage = 5.0}};  // outside: soon gone
    EXPECT_EQ(ChooseTarget(view), 1u);
    const glm::vec2 direction = SteerDirection(view);
    EXPECT_NEAR(direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(direction.y, -1.0f, 1e-5f);
    // With no bots there is no heading, and the result must be exactly zero; a NaN from
    // normalising a zero vector would fail here.
    EXPECT_EQ(SteerDirection(GameView{}), glm::vec2(0.0f));
}

TEST(AutoplayPolicy, BattleSteersAwayFromANearStrongerZoneAndBackFromTheEdge) {
    GameView view = Arena();
    // Towards the weak zone alone the heading would be (1, 0), so the negative y can only come
    // from the strong zone about 8.5 away at (6, 6).
    view.bots = {{.position = {40.0f, 0.0f}, .size = 3.0f, .health = 300.0, .damage = 30.0},
                 {.position = {6.0f, 6.0f}, .size = 5.0f, .health = 3000.0, .damage = 300.0}};  // stronger, close by
    const glm::vec2 wary = SteerDirection(view);
    EXPECT_GT(wary.x, 0.0f) << "still heading for the weak zone";
    EXPECT_LT(wary.y, -0.3f) << "bent away from the strong zone above it";

    GameView edge = Arena();
    edge.player.position = {0.0f, 55.0f};
    edge.bots = {{.position = {50.0f, 50.0f}, .size = 3.0f, .health = 100.0, .damage = 10.0}};
    EXPECT_LT(SteerDirection(edge).y, 0.0f) << "near the edge the circle pulls the zone back in";
}

TEST(AutoplayPolicy, ThumbNoiseIsRepeatableAndZeroNoiseSteersExactly) {
    ThumbNoise exact(0.0f, 7), a(0.5f, 7), b(0.5f, 7);
    const glm::vec2 east(1.0f, 0.0f);
    EXPECT_EQ(exact.Apply(east), east);
    bool hasTurned = false;
    // a and b share strength and seed and are called in step, so they must agree on every frame.
    // The length check shows that noise turns the direction without changing its size, and
    // hasTurned that it isn't idle: a y of 0.05 is a turn of about 3 degrees.
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec2 fromA = a.Apply(east);
        EXPECT_EQ(fromA, b.Apply(east));
        EXPECT_NEAR(glm::length(fromA), 1.0f, 1e-5f);
        hasTurned = hasTurned || std::abs(fromA.y) > 0.05f;
    }
    EXPECT_TRUE(hasTurned);
}

}  // namespace
}  // namespace ember::autoplay
