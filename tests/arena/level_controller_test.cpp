// The level list in the real game scene: moving along it, the chest levels, and the bot armies
// LoadLevel places and fills on the arena's navigation mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/level_world.h"
#include "platform/anim/animation_controller.h"
#include "platform/log/log.h"
#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/audio/audio_source.h"
#include "core/audio_manager.h"

namespace ember::arena {
namespace {

using arena::test::Band;
using arena::test::FixedArmy;
using arena::test::LevelWorld;

// The three counters are stored as given, without a check that they agree, which lets a test ask
// for a level outside the list. On a ten-level list a consistent overall number is 10 × (levelLoop
// - 1) + level.
core::SaveData SaveAt(std::int32_t level, std::int32_t levelLoop, std::int32_t globalCurrentLevel,
               std::optional<std::vector<std::optional<core::EntityData>>> board = core::DefaultSaveData().allEntity) {
    core::SaveData record = core::DefaultSaveData();
    record.allEntity = std::move(board);
    record.level = level;
    record.levelLoop = levelLoop;
    record.globalCurrentLevel = globalCurrentLevel;
    return record;
}

// 2236 health and 447 damage: enough for a chest of level 3 under the player's strength.
const std::vector<std::optional<core::EntityData>> kStrongBoard = {core::EntityData("DragonLVL4", 1), core::EntityData("MonsterLVL4", 2)};

// The three counters that must move together, in the order SaveAt takes them. Comparing them as
// one value makes a failure print the whole position.
struct Position {
    std::int32_t level, loop, global;
    bool operator==(const Position&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "level " << p.level << " pass " << p.loop << " overall " << p.global;
}
Position PositionOf(const LevelController& c) { return {c.currentLevel, c.levelLoop, c.globalCurrentLevel}; }

TEST(LevelControllerPosition, NextAndPrevWalkTheListAndWrapIntoTheNextOrPreviousPass) {
    struct Case {
        Position start;
        bool isNext;
        Position want;
    };
    // Going on from level 10 of pass 1 gives level 1 of pass 2, and the overall number simply
    // grows from 10 to 11. Going back has no stop at the start: from level 1 of pass 1 it reaches
    // level 10 of pass 0, overall 0.
    constexpr Case kCases[] = {
        {{10, 1, 10}, true, {1, 2, 11}}, {{3, 2, 13}, true, {4, 2, 14}},
        {{1, 1, 1}, false, {10, 0, 0}},  {{1, 2, 11}, false, {10, 1, 10}}, {{5, 1, 5}, false, {4, 1, 4}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.start << (c.isNext ? " next" : " prev"));
        LevelWorld w({.save = SaveAt(c.start.level, c.start.loop, c.start.global)});
        LevelController& level = w.Level();
        // The save must have been taken over unchanged, or the step below would be measured from
        // the wrong place.
        ASSERT_EQ(PositionOf(level), c.start);
        c.isNext ? level.NextLevel() : level.PrevLevel();
        w.world.Frames(1);
        EXPECT_EQ(PositionOf(level), c.want);
        // This counter starts from 1 in each run whatever level was saved, so one step gives 2 or
        // 0 in every case.
        EXPECT_EQ(level.tempCurrentLevel, c.isNext ? 2 : 0);
        // Levels are numbered from 1 and the list from 0, hence the minus one.
        for (std::size_t i = 0; i < level.allLevels.size(); ++i) {
            EXPECT_EQ(level.allLevels[i].location->ActiveSelf(), static_cast<std::int32_t>(i) == c.want.level - 1)
                << "only the current location shows, level " << i + 1;
        }
        EXPECT_EQ(level.CurrentLevelData().platformAnim->CurrentState(), "Idle");
        // Read back from the disk rather than from memory, to show that the step itself writes the
        // save. std::get throws if the read gave something other than save data.
        const core::SaveData saved = std::get<core::SaveData>(core::ReadSaveFile(w.world.DataFolder() / "SaveData.dat"));
        EXPECT_EQ((Position{saved.level, saved.levelLoop, saved.globalCurrentLevel}), c.want) << "saved at once";
        w.world.Seconds(1.5);  // the music fades over about a second
        EXPECT_EQ(core::AudioManager::Instante->musicSource->Clip(), level.CurrentLevelData().locationMusic.name);
    }
}

TEST(LevelControllerPosition, ASavedLevelOutsideTheListIsBroughtIntoItWithALine) {
    // Made before the world, because the line is logged while the world loads its save.
    log::LogCapture log;
    LevelWorld w({.save = SaveAt(12, 1, 12)});
    EXPECT_EQ(w.Level().currentLevel, 10);
    EXPECT_TRUE(w.Level().allLevels[9].location->ActiveSelf());
    EXPECT_TRUE(log.Contains("Saved level 12 is outside the level list of 10; playing level 10"));
}

TEST(LevelControllerChests, TheThirdAndFifthOfEveryGroupOfFiveFromTheSecondOnCarryAChest) {
    struct Case {
        std::size_t levels;
        std::vector<std::int32_t> chestLevels;  // every index in [-2, 22) not listed has none
    };
    // Indices count from 0. The second group of five is 5 to 9, so its third and fifth are 7 and
    // 9, that is levels 8 and 10. The first group's 2 and 4 carry none.
    const Case kCases[] = {
        {20, {7, 9, 12, 14, 17, 19}},
        {10, {7, 9}},  // the shipped length: chests on the first pass
        {7, {}},       // index 7 and 9 lie beyond the list: no chest there
        {3, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.levels);
        LevelWorld w({.levels = arena::test::LevelList(c.levels, {FixedArmy({"DragonLVL1"})})});
        // The range runs past both ends of even the longest list, so negative and too large
        // indices must answer no chest rather than fail.
        for (std::int32_t index = -2; index < 22; ++index) {
            const bool want = std::find(c.chestLevels.begin(), c.chestLevels.end(), index) != c.chestLevels.end();
            EXPECT_EQ(w.Level().HaveChestInLevel(index), want) << "index " << index;
            // The level map asks about every slot of its block of five, beyond the list too.
            if (index >= 0) {
                // In a new game no level lies behind the player, so each slot reads closed,
                // whether it carries a chest or not.
                EXPECT_EQ(w.Level().GetChestStateInlevel(index), MapPointType::ClosedChest) << index;
            }
        }
    }
}

TEST(LevelControllerLoad, ThreeArmiesStandAt0And120And240DegreesOnTheRingAndOnTheMesh) {
    LevelWorld w({.levels = arena::test::LevelList(
                      10, {FixedArmy({"DragonLVL1"}), FixedArmy({"MonsterLVL1"}), FixedArmy({"DragonLVL2", "MonsterLVL2"})})});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    const std::vector<BotZone*> bots = w.Bots();
    ASSERT_EQ(bots.size(), 3u);
    // Three armies share the full turn evenly: 360 / 3 = 120 degrees apart.
    constexpr float kDegrees[] = {0.0f, 120.0f, 240.0f};
    for (std::size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE(i);
        // For 120 degrees x is about 0.87 × r1, from 21.7 to 58.5, and z is -0.5 × r2, from -12.5
        // to -33.8. The two radii may differ, so the distance from the centre alone would not tell
        // whether the place is right.
        const float angle = kDegrees[i] * 3.14159265f / 180.0f;
        const glm::vec3 at = bots[i]->tr->Position();
        // (sin a × r1, 0, cos a × r2) with both radii in [25, 67.5]
        if (std::abs(std::sin(angle)) > 1e-3f) {
            // Dividing by the sine gives the radius back. A zone on the wrong side gives a
            // negative radius and fails the lower bound. At 0 degrees the sine is zero, so x
            // itself is checked instead.
            const float r1 = at.x / std::sin(angle);
            EXPECT_GE(r1, 25.0f - 1e-3f);
            EXPECT_LE(r1, 67.5f + 1e-3f);
        } else {
            EXPECT_NEAR(at.x, 0.0f, 1e-3f);
        }
        // The cosine is 1, -0.5 and -0.5 for these angles, so this division needs no guard.
        const float r2 = at.z / std::cos(angle);
        EXPECT_GE(r2, 25.0f - 1e-3f);
        EXPECT_LE(r2, 67.5f + 1e-3f);
        EXPECT_TRUE(bots[i]->agent->IsOnNavMesh());
        EXPECT_TRUE(bots[i]->Object().ActiveSelf());
        for (units::Entity* unit : bots[i]->allEntity) {
            EXPECT_TRUE(unit->isEnemyEntity);
            EXPECT_FALSE(unit->dragCollider != nullptr && unit->dragCollider->Enabled()) << "no picking up in the arena";
        }
    }
    EXPECT_EQ(w.NamesOf(*bots[2]), (std::vector<std::string>{"DragonLVL2", "MonsterLVL2"}));
    // The end reads as MonsterLVL2, then army 2, then place 1, both counted from 0.
    EXPECT_EQ(bots[2]->allEntity[1]->positionNameOnLevel, "1_1_MonsterLVL221");
    EXPECT_FALSE(w.world.Prefs().HasKey("1_1_1_0")) << "a fixed army is not remembered";
    EXPECT_EQ(w.Level().BotsInLevel(), 3);
    EXPECT_TRUE(w.Level().HaveBotsInLevel());
    float sizes = 0.0f;
    for (const BotZone* bot : bots) sizes += bot->tr->LocalScale().x;
    // The bots' size is the sum of the zones' widths, not their average or the largest.
    EXPECT_FLOAT_EQ(w.Level().GetBotsSize(), sizes);
}

TEST(LevelControllerLoad, TheSameLevelLoadedTwiceOnAPassMeetsTheSameGeneratedArmiesFromTheStoredRoster) {
    // A band is in percent around the player's own strength, so -40 to 0 asks for an army of 60 to
    // 100 % of it.
    LevelWorld w({.levels = arena::test::LevelList(10, {Band(-40.0f, 0.0f), Band(-50.0f, -10.0f), Band(-60.0f, -20.0f)})});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    std::vector<std::vector<std::string>> first;
    for (const BotZone* bot : w.Bots()) first.push_back(w.NamesOf(*bot));
    // A generated army is stored as its unit names joined by colons, in the order they stand in
    // the zone. The fallback "none" is no unit's name, so a missing key cannot pass for a stored
    // roster.
    for (std::size_t army = 0; army < first.size(); ++army) {
        std::string joined;
        for (const std::string& name : first[army]) joined += (joined.empty() ? "" : ":") + name;
        EXPECT_EQ(w.world.Prefs().GetString(RosterKey(1, 1, 1, army), "none"), joined) << army;
        EXPECT_FALSE(first[army].empty()) << army;
    }
    w.world.Frames(30);
    // The first armies are taken away before the second load, so the equal names below must come
    // from armies built anew.
    w.Level().RemoveAllBots();
    EXPECT_TRUE(w.Level().botsInLevel.empty());
    w.Level().LoadLevel(-1);
    std::vector<std::vector<std::string>> second;
    for (const BotZone* bot : w.Bots()) second.push_back(w.NamesOf(*bot));
    EXPECT_EQ(second, first);
}

TEST(LevelControllerLoad, AChestArmyIsKeyedByArmyAndPlaceAndStaysAwayOnceItsChestIsOpened) {
    // The first army is generated from a band and becomes the chest's army; the second is fixed,
    // so it can be recognised once the first stays away. The strong board is needed for a chest of
    // this level.
    LevelWorld w({.levels = arena::test::LevelList(10, {Band(-100.0f, -10.0f), FixedArmy({"DragonLVL1"})}),
                  .save = SaveAt(8, 1, 8, kStrongBoard)});
    // Index 7 is level 8, the one the save stands at.
    ASSERT_TRUE(w.Level().HaveChestInLevel(7));
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    ASSERT_EQ(w.Bots().size(), 2u);
    const BotZone& chestArmy = *w.Bots()[0];
    ASSERT_FALSE(chestArmy.allEntity.empty());
    const units::Entity& chest = *chestArmy.allEntity[0];
    EXPECT_TRUE(chest.entityName.starts_with("MoneyChestLVL")) << chest.entityName;
    // The closing 00 is army 0 and place 0. This same string is the preference key under which the
    // chest is marked as opened.
    EXPECT_EQ(chest.positionNameOnLevel, "1_8_" + chest.entityName + "00");
    EXPECT_EQ(w.Level().GetChestStateInlevel(7), MapPointType::ClosedChest);

    w.world.Prefs().SetInt(chest.positionNameOnLevel, 1);  // the chest panel paid it out
    EXPECT_EQ(w.Level().GetChestStateInlevel(7), MapPointType::OpenedChest);
    w.Level().LoadLevel(-1);
    // The armies are fetched again after the reload. With the chest's army gone, the fixed one
    // moves up to index 0.
    ASSERT_EQ(w.Bots().size(), 1u) << "the chest's army stays away for the pass";
    EXPECT_EQ(w.NamesOf(*w.Bots()[0]), std::vector<std::string>{"DragonLVL1"});
    // Index 2 carries no chest at all; it reads as opened only because it lies before the current
    // level 8.
    EXPECT_EQ(w.Level().GetChestStateInlevel(2), MapPointType::OpenedChest) << "an earlier level of the pass";
}

TEST(LevelControllerLoad, ABandNoArmyCanReachTakesTheClosestAttemptAndSaysSo) {
    // A chest level's first army with a narrow band: its greedy chest eats the health budget,
    // so the damage band is never reached.
    log::LogCapture log;
    LevelWorld w({.levels = arena::test::LevelList(10, {Band(0.0f, 10.0f)}), .save = SaveAt(8, 1, 8, kStrongBoard)});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    ASSERT_EQ(w.Bots().size(), 1u);
    EXPECT_FALSE(w.Bots()[0]->allEntity.empty()) << "the closest attempt is played";
    // The capture has been running since before the load, and the line names the level from 1 but
    // the army from 0.
    EXPECT_TRUE(log.Contains("Level 8 army 0: no army within health"));
    EXPECT_TRUE(w.world.Prefs().HasKey(RosterKey(8, 1, 8, 0))) << "and remembered like any generated army";
}

TEST(LevelControllerLoad, APassCoefficientScalesTheGeneratedArmiesOfItsPassOnly) {
    // 40 to 60 % of the board's 2236 health on pass 1; half of that from pass 2 on.
    nlohmann::json levels = arena::test::LevelList(10, {Band(-60.0f, -40.0f), FixedArmy({"DragonLVL1"})});
    // Every level gets two coefficients. Pass 3 has none of its own and uses the last one, so it
    // expects the same range as pass 2.
    for (nlohmann::json& level : levels["levels"]) level["passCoefficients"] = {1.0, 0.5};
    struct Case { std::int32_t loop; std::int32_t minHealth, maxHealth; };
    // 40 and 60 % of 2236 are 894.4 and 1341.6, and half of these are 447.2 and 670.8. The limits
    // are the whole numbers just outside, as health is an integer.
    for (const auto [loop, minHealth, maxHealth] : {Case{1, 894, 1342}, Case{2, 447, 671}, Case{3, 447, 671}}) {
        // Level 2 carries no chest, which would otherwise take up the health budget. The overall
        // number follows the pass: 2, 12 and 22.
        LevelWorld w({.levels = levels, .save = SaveAt(2, loop, 2 + 10 * (loop - 1), kStrongBoard)});
        w.TakeBoardToArena();
        w.Level().LoadLevel(-1);
        ASSERT_EQ(w.Bots().size(), 2u);
        EXPECT_GE(w.Bots()[0]->GetEntityHealth(), minHealth) << "pass " << loop;
        EXPECT_LE(w.Bots()[0]->GetEntityHealth(), maxHealth) << "pass " << loop;
        EXPECT_EQ(w.NamesOf(*w.Bots()[1]), std::vector<std::string>{"DragonLVL1"}) << "a fixed army stays as it is";
    }
}

TEST(LevelControllerLoad, RemoveAllBotsWithoutBotsLeavesThePlatformAlone) {
    LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1"})})});
    anim::AnimationController& platform = *w.Level().CurrentLevelData().platformAnim;
    // The platform is put away by hand so that a return to Idle can be told from never having left
    // it.
    platform.Play("Underground");
    w.Level().RemoveAllBots();
    w.world.Frames(1);
    EXPECT_NE(platform.CurrentState(), "Idle");

    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    platform.Play("Underground");
    w.Level().RemoveAllBots();
    // The animation changes state when a frame runs, so the state is read only after one.
    w.world.Frames(1);
    // The same call with an army present does bring the platform back, which shows that the first
    // half tested the missing bots.
    EXPECT_EQ(platform.CurrentState(), "Idle");
}

TEST(LevelControllerLoad, ScatteringAfterAResurrectionKeepsEveryZoneInsideASmallCircleAndOnTheMesh) {
    LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1"}), FixedArmy({"MonsterLVL1"}),
                                                 FixedArmy({"DragonLVL2"}), FixedArmy({"MonsterLVL2"})})});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    w.Bots()[3]->LoseFight();  // beaten earlier: stays out
    // The smallest circles matter most: 20 lies inside the 25 m at which the loading ring begins,
    // so zones cannot simply be put back on that ring.
    for (const float circle : {20.0f, 30.0f, 32.5f, 50.0f}) {
        SCOPED_TRACE(circle);
        w.SetCircle(circle);
        w.Level().ResetBotsPositions();
        for (const BotZone* bot : w.Bots()) {
            // The beaten zone is not moved, so the circle's limit does not apply to it.
            if (!bot->Object().ActiveSelf()) continue;
            const glm::vec3 at = bot->tr->Position();
            // The scale is the zone's diameter. Keeping the centre half of it short of the rim
            // keeps the whole zone inside: with a circle of 20 and a zone 4 wide, the centre may
            // be at most 18 from the middle.
            EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), circle - bot->tr->LocalScale().x / 2.0f);
            EXPECT_TRUE(bot->agent->IsOnNavMesh());
            EXPECT_TRUE(bot->agent->Enabled());
        }
        EXPECT_FALSE(w.Bots()[3]->Object().ActiveSelf());
        // Of the four armies only the three still standing are counted, however often the zones
        // are scattered.
        EXPECT_EQ(w.Level().BotsInLevel(), 3);
    }
}

// After a resurrection the scattered zones' units stand on their zone, not where they were.
TEST(LevelControllerLoad, ScatteringAfterAResurrectionTakesEachZonesUnitsAlong) {
    LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1", "MonsterLVL1"}), FixedArmy({"DragonLVL2"})})});
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    w.world.Frames(2);
    for (BotZone* bot : w.Bots()) {
        // This spot is about 85 m from the centre, so a unit left behind by the scattering would
        // fail the distance check whichever zone it belongs to.
        for (units::Entity* unit : bot->allEntity) unit->agent->Warp({60.0f, 0.0f, 60.0f});  // far from any zone
    }
    w.Level().ResetBotsPositions();
    for (const BotZone* bot : w.Bots()) {
        const glm::vec3 zone = bot->tr->Position();
        for (const units::Entity* unit : bot->allEntity) {
            const glm::vec3 at = unit->tr->Position();
            // The limit is the zone's full width, twice its radius, which leaves room for the
            // places units take in their formation.
            EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(zone.x, zone.z)), bot->tr->LocalScale().x)
                << unit->entityName;
        }
    }
}

// The board's platform leaves the way the lobby asked: it sinks, it shrinks, or it stays.
TEST(LevelControllerLoad, TheBattleStartSendsThePlatformTheLobbysWayOfLeaving) {
    struct Case {
        std::int32_t platformState;
        const char* state;
    };
    // The states are given as numbers and cast, so the test also holds the enum's values to these
    // meanings.
    constexpr Case kCases[] = {{0, "Idle"}, {1, "Underground"}, {2, "Scale"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.state);
        LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1"})})});
        // The way of leaving is chosen before the board goes to the arena and the level loads,
        // since the battle start is what acts on it.
        w.Level().platformState = static_cast<core::PlatformState>(c.platformState);
        w.TakeBoardToArena();
        w.Level().LoadLevel(-1);
        w.world.Frames(1);
        EXPECT_EQ(w.Level().CurrentLevelData().platformAnim->CurrentState(), c.state);
    }
}

// Rosters stored by earlier runs (in players' preferences) are found under "level_pass_global_army".
TEST(LevelControllerLoad, AnArmyStoredByAnEarlierRunIsFoundUnderItsLevelPassAndArmy) {
    core::SaveData record = core::DefaultSaveData();
    record.level = 2;
    record.levelLoop = 3;
    record.globalCurrentLevel = 22;
    LevelWorld w({.levels = arena::test::LevelList(10, {arena::test::Band(-50.0f, 50.0f), arena::test::Band(-50.0f, 50.0f)}), .save = record});
    // The key is written out by hand, not built with RosterKey, so that a change to the key's form
    // fails here instead of losing stored rosters. It reads level 2, pass 3, overall 22, army 1.
    w.world.Prefs().SetString("2_3_22_1", "MonsterLVL3");
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    ASSERT_EQ(w.Bots().size(), 2u);
    // Only the second army has a stored roster, and it is taken as it is instead of being
    // generated from its band.
    EXPECT_EQ(LevelWorld::NamesOf(*w.Bots()[1]), std::vector<std::string>{"MonsterLVL3"});
}

TEST(LevelControllerLoad, ARingOffTheMeshIsLeftForTheNearestMeshPointWithALine) {
    log::LogCapture log;
    LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1"})})});
    w.TakeBoardToArena();
    // A ground of 20 × 20 m: the ring, 25 m and more from the centre, misses it everywhere.
    ASSERT_FALSE(w.world.Navigation().Build(nav::MakeFlatGround({.size = {20.0f, 20.0f}})));
    // Even the corners of this ground are only about 14 m from the centre. The load must still
    // place the army, and report that it left the ring.
    w.Level().LoadLevel(-1);
    ASSERT_EQ(w.Bots().size(), 1u);
    EXPECT_TRUE(w.Bots()[0]->agent->IsOnNavMesh());
    EXPECT_TRUE(log.Contains("Level 1 army 0: no ring point reached the navigation mesh"));
}

}  // namespace
}  // namespace ember::arena

namespace ember::arena {
namespace {

TEST(ArenaGround, TheMeshCoversTheWholeCircleAndUnitsStandOnTheGroundNotAboveIt) {
    LevelWorld w({.levels = arena::test::LevelList(10, {FixedArmy({"DragonLVL1", "MonsterLVL1"})})});
    const nav::NavMesh& mesh = *w.world.Navigation().Mesh();
    // Allowed both above and below the ground, so a mesh or a unit that sinks fails as well as one
    // that floats.
    constexpr float kFeet = 0.03f;  // m: the ground is at 0
    // The circle's rim and the corners of the square bot zones wander in.
    constexpr glm::vec3 kPoints[] = {{0, 0, 0}, {75, 0, 0}, {0, 0, -75}, {-69, 0, 69}, {69, 0, -69}, {33, 0, 12}};
    for (const glm::vec3 point : kPoints) {
        // The search reaches 1 m up and down, far more than the feet may be off. A mesh at the
        // wrong height is therefore found first and then fails the tighter check, which tells it
        // apart from a hole in the mesh.
        const auto onMesh = mesh.NearestPoint(point, glm::vec3(0.5f, 1.0f, 0.5f));
        ASSERT_TRUE(onMesh.has_value()) << point.x << " " << point.z;
        EXPECT_LE(std::abs(onMesh->y), kFeet) << point.x << " " << point.z;
    }
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    // The units get sixty frames to move and settle before their height is read.
    w.world.Frames(60);
    for (const units::Entity* unit : w.Bots()[0]->allEntity) EXPECT_LE(std::abs(unit->tr->Position().y), kFeet);
}

}  // namespace
}  // namespace ember::arena

namespace ember::arena {
namespace {

TEST(LevelControllerBattle, ShippedArmiesWanderInsideTheCircleWithTheirUnitsInFormation) {
    LevelWorld w({.save = SaveAt(5, 1, 5)});
    // With the player near, zones might meet it, and a fight would change where they go or remove
    // them.
    w.player->tr->SetPosition({0.0f, 0.0f, -200.0f});  // out of the way: this is about wandering
    w.TakeBoardToArena();
    w.Level().LoadLevel(-1);
    const std::vector<BotZone*> bots = w.Bots();
    // Every army of the shipped level must have been placed; one left out would make the checks
    // below pass for fewer zones.
    ASSERT_EQ(bots.size(), w.Level().CurrentLevelData().allBots.size());
    std::vector<glm::vec3> start;
    for (const BotZone* bot : bots) start.push_back(bot->tr->Position());
    // The places are sampled once a second for twenty seconds, so a zone that leaves the circle
    // and comes back later is likely to be seen.
    for (int second = 0; second < 20; ++second) {
        w.world.Seconds(1.0);
        for (const BotZone* bot : bots) {
            ASSERT_TRUE(bot->Object().ActiveSelf());
            const glm::vec3 at = bot->tr->Position();
            EXPECT_LE(glm::length(glm::vec2(at.x, at.z)), arena::test::kBattleCircle) << second;
            for (const units::Entity* unit : bot->allEntity) {
                // The distance is measured from the zone's current centre, so units that lag
                // behind a moving zone fail here.
                EXPECT_LE(GroundDistance(unit->tr->Position(), at), bot->tr->LocalScale().x) << unit->entityName;
            }
        }
    }
    for (std::size_t i = 0; i < bots.size(); ++i) {
        // Without this, armies that never moved would satisfy all the checks above. It compares
        // the end with the start, not the length of the path.
        EXPECT_GT(GroundDistance(bots[i]->tr->Position(), start[i]), 5.0f) << "army " << i << " wandered";
    }
}

}  // namespace
}  // namespace ember::arena
