// The player's zone and the circle in the game scene: steering by stick and keys, the circle's
// closing, and how the end of each fight moves the battle on.
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/battle_world.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "ui/resurrect_panel.h"

namespace ember::arena {
namespace {

using test::BattleWorld;
using test::SaveWith;
using units::Entity;

// The tests here run whole battles: each builds a BattleWorld, often from a save that lists the
// army, sets input, circle or bot zones, advances simulated time and then reads positions, sizes,
// panels and cameras. The two spots below decide what a bot zone does: one at kNearby starts a
// fight within a frame, one at kFarAway stays alive without fighting. Loops over cases build a new
// world each time, so no state carries over. The fight tests wait for the player's isFighting flag
// to drop before they check how the battle went on.
constexpr glm::vec3 kNearby{5.0f, 0.0f, 3.5f};       // m: touching the player's zone at its entry
constexpr glm::vec3 kFarAway{-25.0f, 0.0f, -25.0f};  // m: out of every fight


// Stick and keys enter by different calls, SetHeldAxes and SetKeyAxes, and the same axes can give
// different results: {1, 0} leaves the zone standing when it comes from the stick but moves it
// along x when it comes from a key.
TEST(PlayerZoneSteering, TheStickMovesOnlyOffBothAxesAndAKeyHeldAloneMovesToo) {
    struct Case {
        const char* what;
        glm::vec2 axes;
        bool isKeys;
        glm::vec3 direction;  // unit direction of travel; zero: stays
    };
    // One over the square root of two, so {d, 0, d} has length 1. The dot products below reach 1
    // only if each expected direction is a unit vector.
    const float d = 0.70710678f;
    const Case kCases[] = {
        {"stick up and right", {1, 1}, false, {d, 0, d}},
        {"stick along x only", {1, 0}, false, {0, 0, 0}},
        {"stick along z only", {0, -1}, false, {0, 0, 0}},
        {"stick released", {0, 0}, false, {0, 0, 0}},
        {"right arrow", {1, 0}, true, {1, 0, 0}},
        {"down arrow", {0, -1}, true, {0, 0, -1}},
        {"two keys", {d, d}, true, {d, 0, d}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
        w.PressFight();
        const glm::vec3 start = w.Player().tr->Position();
        (c.isKeys ? static_cast<void>(w.world.Input().SetKeyAxes(c.axes)) : w.world.Input().SetHeldAxes(c.axes));
        w.world.Seconds(1.0);
        const glm::vec3 moved = w.Player().tr->Position() - start;
        // The still cases must leave the loop here: normalising a zero movement further down would
        // divide by zero.
        if (c.direction == glm::vec3(0.0f)) {
            EXPECT_EQ(moved, glm::vec3(0.0f));
            EXPECT_EQ(w.Player().circle->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "no turn either";
            continue;
        }
        // About a second at moveSpeed per axis of deflection (the first frame reads the stick).
        const float travelled = glm::length(moved);
        // {1, 1} has length 1.41 and is cut to 1, so the full diagonal is expected to cover the
        // same distance as a single key.
        const float deflection = std::min(glm::length(c.axes), 1.0f);  // the stick stays inside its circle
        EXPECT_GT(travelled, 0.9f * w.Player().moveSpeed * deflection) << travelled;
        EXPECT_LT(travelled, 1.05f * w.Player().moveSpeed * deflection) << travelled;
        // The dot product of two unit vectors is the cosine of the angle between them, so 1e-4
        // allows a little under one degree of drift; the 1e-3 for the ring's facing allows about
        // two and a half.
        EXPECT_NEAR(glm::dot(glm::normalize(moved), c.direction), 1.0f, 1e-4f);
        // Turning +z by the ring's rotation gives the way it faces; with no rotation it faces +z.
        const glm::vec3 facing = w.Player().circle->GetTransform().Rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(facing, c.direction), 1.0f, 1e-3f) << "the ring faces the way it goes";
    }
}

// Held to one side for 20 s the zone reaches the edge of the ground and stays there, its ring
// wholly on the navigation surface and its units round it, wherever it meets the edge.
TEST(PlayerZoneSteering, HeldToOneSideTheArmyStopsAtTheEdgeOfTheGroundWithItsUnitsRoundIt) {
    struct Case {
        const char* what;
        glm::vec2 axes;
    };
    const Case kCases[] = {
        {"mostly right", {1.0f, 0.2f}},
        {"mostly down", {-0.3f, -1.0f}},
        {"into a corner", {-0.7f, 0.7f}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BattleWorld w({.save = SaveWith({{"DragonLVL9", 1}, {"DragonLVL9", 2}, {"MonsterLVL9", 3}, {"MonsterLVL9", 4}, {"DragonLVL9", 5}})});
        w.PressFight();
        const glm::vec3 start = w.Player().tr->Position();
        w.world.Input().SetHeldAxes(c.axes);
        w.world.Seconds(20.0);
        const glm::vec3 centre = w.Player().tr->Position();
        // Without this floor a zone that never left its entry would pass the checks below, since
        // it also stands on the mesh with its units round it.
        EXPECT_GT(glm::length(centre - start), 60.0f) << "it reached the edge";
        const nav::NavMesh& mesh = *w.world.GetRuntime().GetServices().navigation.Mesh();
        const float ring = w.Player().circle->GetTransform().LossyScale().x;
        // The axes' y becomes world z, so {-0.3, -1} gives a heading of about (-0.29, 0, -0.96).
        // One ring size along it from the centre lies the foremost point of the ring, the first to
        // leave the mesh if the zone went too far.
        const glm::vec3 ahead = glm::normalize(glm::vec3(c.axes.x, 0.0f, c.axes.y));
        EXPECT_TRUE(mesh.IsOnMesh(centre + ahead * ring)) << "the ring's front on the ground at " << centre.x << ", " << centre.z;
        for (const Entity* unit : w.Player().allEntity) {
            const float off = glm::length(unit->GetTransform().Position() - centre);
            EXPECT_LT(off, ring + 1.0f) << unit->Object().Name() << " stands " << off << " m from the ring's centre";
        }
    }
}

// A result is set by freezing the arena; a fight needs both the game's flag and the zone's own.
// Start and size are read after that, and compared exactly, so even one frame of travel or closing
// fails.
TEST(PlayerZoneSteering, DuringAFightOrAResultTheStickDoesNothingAndTheCircleHolds) {
    for (const bool isResult : {false, true}) {
        SCOPED_TRACE(isResult ? "result" : "fight");
        BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
        w.PressFight();
        if (isResult) {
            w.Game().SetArenaFrozen(true);
        } else {
            w.Game().SetFighting(true);
            w.Player().isFighting = true;
        }
        const glm::vec3 start = w.Player().tr->Position();
        const float size = w.Circle().Size();
        w.world.Input().SetHeldAxes({1, 1});
        w.world.Seconds(1.0);
        EXPECT_EQ(w.Player().tr->Position(), start);
        EXPECT_EQ(w.Circle().Size(), size);
    }
}

TEST(CircleZone, ClosesToHalfTheBotsSizeButNeverBelowItsMinimumAndGrowsBackForBigBots) {
    BattleWorld w;
    w.PressFight();
    // Starting 1.5 above the minimum at a speed of 1 per second, the circle needs 1.5 s to close,
    // so 2 s are enough to arrive and show that it does not overshoot.
    w.Circle().SetSettings(true, kDefaultCircleMinSize + 1.5f, 1.0f);
    w.world.Seconds(2.0);
    EXPECT_EQ(w.Circle().Size(), kDefaultCircleMinSize) << "no bot zone: exactly the minimum";
    w.world.Seconds(1.0);
    EXPECT_EQ(w.Circle().Size(), kDefaultCircleMinSize) << "and it stays there";

    // The two bot zones stand at opposite points about 70 m apart, so they meet neither each other
    // nor the player's zone and the circle goes on changing.
    BotZone& big = w.AddBot(kFarAway, {"DragonLVL1"});
    BotZone& other = w.AddBot(-kFarAway, {"DragonLVL1"});
    big.tr->SetLocalScale(glm::vec3(40.0f));  // 0.5 × (40 + 6): a target of 23 above the circle
    w.world.Seconds(1.0);
    EXPECT_NEAR(w.Circle().Size(), kDefaultCircleMinSize + 1.0f, 0.05f) << "grows at its speed";
    // Four seconds of growth in all must reach the target exactly, which holds only while the
    // minimum lies no more than about 4 below it. A smaller minimum needs a longer wait here.
    w.world.Seconds(3.0);
    EXPECT_FLOAT_EQ(w.Circle().Size(), 0.5f * (40.0f + other.tr->LocalScale().x));
    // With only the zone of size 6 left, half its size is 3, which is under the minimum, so the
    // circle heads for the minimum. From 23 it is near 22 after a second, below the 22.5 asked
    // for.
    big.Object().SetActive(false);  // only active bot zones count
    w.world.Seconds(1.0);
    EXPECT_LT(w.Circle().Size(), 0.5f * (40.0f + other.tr->LocalScale().x) - 0.5f);
}

TEST(CircleZone, AHiddenCircleDoesNotChange) {
    BattleWorld w;
    // A shown circle of this size and speed would have closed to about 49 after the second that
    // follows.
    w.Circle().SetSettings(false, 50.0f, 1.0f);
    w.world.Seconds(1.0);
    EXPECT_EQ(w.Circle().Size(), 50.0f);
    EXPECT_EQ(w.Circle().zone->LocalScale().y, kCircleHeight);
}

// --- The end of a fight -----------------------------------------------------------------------

TEST(PlayerZoneFightEnd, AWonFightWithAnotherBotZoneLeftLetsTheBattleGoOn) {
    BattleWorld w({.save = SaveWith({{"DragonLVL6", 1}, {"MonsterLVL6", 2}})});
    w.PressFight();
    // The far zone has to be there before the near fight ends; otherwise that win would be the
    // last one and start the win sequence.
    w.AddBot(kFarAway, {"MonsterLVL1"});
    w.AddBot(kNearby, {"MonsterLVL1"});
    w.world.Frames(1);
    EXPECT_TRUE(w.Player().isFighting) << "the bot zone touched the player's and started the fight";
    EXPECT_TRUE(w.Game().IsFighting());
    EXPECT_TRUE(w.IsLive(CameraTarget::Battle));
    ASSERT_TRUE(w.RunUntil([&] { return !w.Player().isFighting; }));
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_FALSE(w.Game().IsArenaFrozen());
    EXPECT_TRUE(w.IsLive(CameraTarget::PlayerZone));
    // Checked again after a wait, because the result panel opens with a delay and its absence
    // right after the fight proves little.
    w.world.Seconds(3.0);
    EXPECT_FALSE(w.Game().IsArenaFrozen());
    EXPECT_FALSE(w.Screens().result.resultScreenPanel->ActiveSelf());
    EXPECT_TRUE(w.Screens().battleHud.gameJoystick->ActiveSelf());
}

TEST(PlayerZoneFightEnd, WinningTheLastFightStartsTheWinSequenceFramedOnEveryPlayerUnit) {
    BattleWorld w({.save = SaveWith({{"DragonLVL6", 1}, {"MonsterLVL6", 2}, {"DragonLVL1", 3}})});
    w.PressFight();
    w.AddBot(kNearby, {"MonsterLVL2"});
    w.world.Frames(1);
    ASSERT_TRUE(w.Player().isFighting);
    ASSERT_TRUE(w.RunUntil([&] { return !w.Player().isFighting; }));
    EXPECT_TRUE(w.Game().IsArenaFrozen()) << "at once";
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_TRUE(w.IsLive(CameraTarget::EntityMiddle));
    glm::vec3 mean(0.0f);
    for (const Entity* unit : w.Player().allEntity) {
        // Each position is divided by the army's size before it is added, so the sum ends as the
        // average: x values of 0, 3 and 6 add up as 0 + 1 + 2 = 3.
        mean += unit->tr->Position() / static_cast<float>(w.Player().allEntity.size());
        EXPECT_TRUE(unit->agent->IsStopped()) << unit->entityName;
    }
    const glm::vec3 anchor = w.Game().entityMiddleAnchor->Position();
    EXPECT_NEAR(anchor.x, mean.x, 0.05f);
    EXPECT_NEAR(anchor.z, mean.z, 0.05f);
    // The anchor takes only x and z from the units; its height is exactly 0 whatever theirs is.
    EXPECT_EQ(anchor.y, 0.0f);

    // The two waits bracket the delay: the panel is still closed 0.2 s before it and open 0.2 s
    // after it.
    w.world.Seconds(kResultDelaySeconds - 0.2);
    EXPECT_FALSE(w.Screens().result.resultScreenPanel->ActiveSelf());
    w.world.Seconds(0.4);
    EXPECT_TRUE(w.Screens().result.resultScreenPanel->ActiveSelf());
    EXPECT_TRUE(w.Screens().result.resultWinTitle->ActiveSelf());
    EXPECT_FALSE(w.Screens().result.resultLoseTitle->ActiveSelf());
    EXPECT_FALSE(w.Screens().battleHud.gameJoystick->ActiveSelf());
    EXPECT_FALSE(w.Screens().battleHud.inGamePanel->ActiveSelf());
}

TEST(PlayerZoneFightEnd, ALostFightEmptiesTheZoneAndFramesTheWinners) {
    BattleWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    w.PressFight();
    BotZone& winner = w.AddBot(kNearby, {"DragonLVL6", "MonsterLVL6"});
    w.world.Frames(1);
    ASSERT_TRUE(w.Player().isFighting);
    ASSERT_TRUE(w.RunUntil([&] { return !w.Player().isFighting; }));
    EXPECT_TRUE(w.Player().allEntity.empty());
    EXPECT_FALSE(w.Player().circle->ActiveSelf());
    EXPECT_EQ(w.Player().enemyTargetZone, &winner) << "kept for the lose sequence";
    EXPECT_FALSE(w.Game().IsFighting());
    EXPECT_TRUE(w.Game().IsArenaFrozen());
    EXPECT_TRUE(w.IsLive(CameraTarget::EntityMiddle));
    const glm::vec3 anchor = w.Game().entityMiddleAnchor->Position();
    // Reading both entries relies on the two winners still being in the list, which is why they
    // are far stronger than the single level 1 unit they meet.
    const glm::vec3 mean = (winner.allEntity[0]->tr->Position() + winner.allEntity[1]->tr->Position()) * 0.5f;
    EXPECT_NEAR(anchor.x, mean.x, 0.5f);
    EXPECT_NEAR(anchor.z, mean.z, 0.5f);
    w.world.Seconds(kResultDelaySeconds + 0.1);
    // The lose screen is reached by closing this offer, so the test stops here if the offer is not
    // open.
    ASSERT_TRUE(w.Screens().resurrect.resurrectPanel->Object().ActiveSelf()) << "the resurrect offer comes first";
    w.Screens().resurrect.resurrectPanel->ClosePanel();
    EXPECT_TRUE(w.Screens().result.resultLoseTitle->ActiveSelf());
    EXPECT_TRUE(w.Screens().result.resultScreenPanel->ActiveSelf());
    EXPECT_FALSE(w.Screens().result.wheelNextLevelBtn->ActiveSelf());
}

TEST(PlayerZoneCamera, TheFollowCameraBacksOffAsTheArmyGrows) {
    // The small army comes first and the large one second; the last check compares the distances
    // in that order.
    const std::vector<core::EntityData> armies[] = {
        {{"DragonLVL1", 1}},
        {{"DragonLVL9", 1}, {"DragonLVL9", 2}, {"MonsterLVL9", 3}, {"MonsterLVL9", 4}, {"DragonLVL9", 5}}};
    float distances[2] = {};
    for (int i = 0; i < 2; ++i) {
        BattleWorld w({.save = SaveWith(armies[i])});  // one game scene at a time: its controllers are single
        w.PressFight();
        w.world.Seconds(4.0);
        const CameraController& rig = w.Cameras();
        const float t = w.Player().tr->LocalScale().x / w.Player().maxZoneSize;
        // The offset runs in a straight line from the minimum at t = 0 to the maximum at t = 1,
        // with t the zone's size as a share of its largest; half size gives the midpoint. The
        // comparison is exact, so regrouping these terms can fail on rounding alone.
        const glm::vec3 want = rig.playerZoneMinCameraOffset + (rig.playerZoneMaxCameraOffset - rig.playerZoneMinCameraOffset) * t;
        EXPECT_EQ(rig.playerZoneCamera->followOffset, want);
        distances[i] = glm::length(rig.playerZoneCamera->followOffset);
    }
    EXPECT_GT(distances[1], distances[0]);
}

}  // namespace
}  // namespace ember::arena
