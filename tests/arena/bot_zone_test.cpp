// Bot zones on the real navigation mesh and collision world: when they fight, turn away, leave
// the circle and are eliminated, and how they react to other zones' trigger contacts.
#include <gtest/gtest.h>

#include "arena/bot_world.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"

namespace ember::arena {
namespace {

using test::BotWorld;

// The zone's width: half of it is the zone's radius where the circle's edge is tested below.
float SizeOf(const EntityZone& zone) { return zone.tr->LocalScale().x; }

TEST(BotZone, TouchingTheFreePlayerZoneStartsAFightOnBothSidesAtExactlyTheTouchDistance) {
    struct Case {
        float beyondTouch;  // m past the touch distance
        bool fights;
    };
    // A distance exactly on the limit counts as touching, so the first case must fight; 5 cm more
    // must not.
    constexpr Case kCases[] = {{0.0f, true}, {-1.0f, true}, {0.05f, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.beyondTouch);
        BotWorld b;
        BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
        const float touch = SizeOf(bot) / kTouchDivisor + SizeOf(*b.player) / kTouchDivisor;
        // The player stands at z = 0, so the offset along z is the distance itself and no added
        // coordinate rounds the case that lies exactly on the limit.
        bot.tr->SetPosition(test::kPlayerStart + glm::vec3(0.0f, 0.0f, touch + c.beyondTouch));
        b.Step();
        EXPECT_EQ(bot.isFighting, c.fights);
        EXPECT_EQ(b.player->isFighting, c.fights);
        EXPECT_EQ(b.w.game->IsFighting(), c.fights);
        EXPECT_EQ(bot.enemyTargetZone, c.fights ? b.player : nullptr);
        EXPECT_EQ(b.player->enemyTargetZone, c.fights ? &bot : nullptr);
        if (c.fights) {
            EXPECT_FALSE(bot.agent->Enabled()) << "a fighting zone holds still";
        }
    }
}

TEST(BotZone, WhileThePlayerFightsAnotherZoneACloseBotTurnsAwayThroughTheCentreInsteadOfJoining) {
    BotWorld b;
    BotZone& first = b.AddBot({30.0f, 0.0f, 0.0f});
    BotZone& second = b.AddBot({-30.0f, 0.0f, 0.0f});
    const float touch = SizeOf(first) / kTouchDivisor + SizeOf(*b.player) / kTouchDivisor;
    first.tr->SetPosition(test::kPlayerStart + glm::vec3(0.0f, 0.0f, touch));
    // Within the touch distance too, but the player is busy by the time this zone's step runs.
    second.tr->SetPosition(test::kPlayerStart + glm::vec3(0.0f, 0.0f, -4.0f));
    b.Step(2);  // the player's ring entering the trigger sends it off once; then it turns away
    ASSERT_TRUE(b.player->isFighting);
    EXPECT_FALSE(second.isFighting);
    EXPECT_EQ(b.player->enemyTargetZone, &first);
    // Away from the player, measured from the origin: the player stands straight ahead (+z).
    EXPECT_NEAR(second.movePosition.x, 0.0f, 1e-3f);
    // Only the direction comes from where the two stand. Both have x = 5, yet the target has x =
    // 0, and its distance from the origin is the sum of the two sizes.
    EXPECT_NEAR(second.movePosition.z, -(SizeOf(second) + SizeOf(*b.player)), 1e-3f);
    EXPECT_GE(second.time, 0.0f);
    EXPECT_LE(second.time, second.stayTime);
}

TEST(BotZone, AFightingZoneKeepsItsDestination) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    bot.movePosition = {1.0f, 0.0f, 2.0f};
    // The flag alone, with no enemy set, is enough to make the call below leave the destination as
    // it was.
    bot.isFighting = true;
    bot.MoveToRandomPosition();
    EXPECT_EQ(bot.movePosition, glm::vec3(1.0f, 0.0f, 2.0f));
}

TEST(BotZone, WanderingPointsFillTheSquareInsideTheCircleAndPausesLastUpToTheStayTime) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    // The zone's whole size is taken off, not half: a zone 5 wide would draw each coordinate from
    // -70 to 70.
    const float reach = test::kBattleCircle - SizeOf(bot);
    float farthestCorner = 0.0f;
    for (int draw = 0; draw < 400; ++draw) {
        bot.MoveToRandomPosition();
        EXPECT_LE(std::abs(bot.movePosition.x), reach);
        EXPECT_LE(std::abs(bot.movePosition.z), reach);
        EXPECT_EQ(bot.movePosition.y, 0.0f);
        EXPECT_GE(bot.time, 0.0f);
        EXPECT_LE(bot.time, kDefaultStayTime);
        farthestCorner = std::max(farthestCorner, glm::length(glm::vec2(bot.movePosition.x, bot.movePosition.z)));
    }
    // With a reach of 70 the square's corners lie about 99 from the centre. About a fifth of an
    // evenly filled square lies outside the disc, so 400 draws are ample to find such a point.
    EXPECT_GT(farthestCorner, reach) << "a square, not a disc: some points lie beyond the circle's reach";
}

TEST(BotZone, TheCircleEdgeCountsAsInsideAndFiveSecondsOutsideEliminateTheZoneAStepLater) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    b.AddBot({-30.0f, 0.0f, 30.0f});  // a second zone, so the elimination does not end the battle
    // The circle's scale serves as a radius and the zone's as a diameter: a zone 5 wide touches
    // the edge at 75 - 2.5 = 72.5.
    const float edge = test::kBattleCircle - SizeOf(bot) / 2.0f;
    // Starting from 3 s shows that a step inside sets the count back to zero; a count that merely
    // paused would stay at 3.
    bot.timeOutsideZone = 3.0f;
    bot.tr->SetPosition({0.0f, 0.0f, -edge});
    b.Step();
    EXPECT_EQ(bot.timeOutsideZone, 0.0f) << "exactly on the edge is inside";
    bot.tr->SetPosition({0.0f, 0.0f, -test::kBattleCircle});  // its centre on the circle: half of it outside
    b.Step();
    EXPECT_GT(bot.timeOutsideZone, 0.0f) << "half outside is outside";

    b.SetCircle(10.0f);  // now far outside
    // Half a step short of the limit, so one step ends half a step past it and rounding cannot
    // decide the result. The elimination comes with the next step, which finds the count already
    // full.
    bot.timeOutsideZone = kEliminationSeconds - kPhysicsStep / 2.0f;
    b.Step();
    EXPECT_GE(bot.timeOutsideZone, kEliminationSeconds);
    EXPECT_TRUE(bot.Object().ActiveSelf()) << "the step that reaches 5 s only counts";
    b.Step();
    EXPECT_FALSE(bot.Object().ActiveSelf());
    EXPECT_TRUE(bot.allEntity.empty());
    EXPECT_EQ(b.w.game->wallet.Earned(), 0) << "an eliminated army pays no coins";
    EXPECT_TRUE(b.w.game->openedChests.empty());
    // The zone is taken off the level's list as well as hidden: two were added and one is left.
    EXPECT_EQ(b.level->BotsInLevel(), 1);
}

// The pool hands out zones used before: one coming back starts afresh, whatever it had counted.
TEST(BotZone, AZoneTakenAgainFromThePoolForgetsItsTimeOutsideAndItsEnemy) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    b.AddBot({-30.0f, 0.0f, 30.0f});
    bot.Object().SetActive(false);
    // These are set while the zone is inactive, so the reset has to come from waking or refilling
    // it, not from switching it off. A count left at the limit would eliminate it on its first
    // step.
    bot.timeOutsideZone = kEliminationSeconds;
    bot.time = 3.0f;
    bot.enemyTargetZone = b.player;
    bot.Object().SetActive(true);
    bot.SetEnt(b.w.SpawnRow({"DragonLVL1"}, bot.tr->Position()));
    bot.SetEntityActive();
    EXPECT_EQ(bot.timeOutsideZone, 0.0f);
    EXPECT_EQ(bot.time, 0.0f);
    EXPECT_EQ(bot.enemyTargetZone, nullptr);
    b.Step();
    EXPECT_TRUE(bot.Object().ActiveSelf()) << "not eliminated on its first step";
}

TEST(BotZone, EliminatingTheLastZoneWinsOnlyWhenThePlayerIsNotFighting) {
    struct Case {
        int otherBots;
        bool playerFights;
        int wins;
    };
    // With the player free, the win comes with no other zone or with one still standing, but not
    // with two. With the player fighting, the elimination brings no win at either count.
    constexpr Case kCases[] = {{0, false, 1}, {1, false, 1}, {2, false, 0}, {0, true, 0}, {1, true, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.otherBots << " other bots, player fights " << c.playerFights);
        BotWorld b;
        BotZone& leaving = b.AddBot({0.0f, 0.0f, 60.0f});
        for (int k = 0; k < c.otherBots; ++k) b.AddBot({-40.0f + 20.0f * static_cast<float>(k), 0.0f, -40.0f});
        b.player->isFighting = c.playerFights;  // with a zone of its own: its fight decides the battle
        // The full count is enough by itself: the zone was put 60 from the centre, short of the
        // circle's 75, and the next step still eliminates it.
        leaving.timeOutsideZone = kEliminationSeconds;
        b.Step();
        EXPECT_FALSE(leaving.Object().ActiveSelf());
        EXPECT_EQ(b.player->wins, c.wins);
    }
}

TEST(BotZone, AnotherBotInsideTheTriggerPushesTheZoneAwayAndAZoneTaggedEnteringSendsItElsewhere) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    BotZone& other = b.AddBot({30.0f, 0.0f, 2.0f});  // the rings overlap
    bot.movePosition = glm::vec3(0.0f);
    b.Step();
    // Away from the other zone, which stands at +z: the point on the far side of the centre.
    EXPECT_NEAR(bot.movePosition.x, 0.0f, 0.05f);
    // As with the player, the target is measured from the origin: both zones stand at x = 30, yet
    // x comes out near 0 and z at minus the sum of their sizes.
    EXPECT_NEAR(bot.movePosition.z, -(SizeOf(bot) + SizeOf(other)), 0.05f);

    // A new world, so that no second bot zone can push this one and the visitor is the one thing
    // that can change its destination.
    BotWorld fresh;
    BotZone& alone = fresh.AddBot({30.0f, 0.0f, 0.0f});
    GameObject& visitor = fresh.w.world.GetScene().CreateObject("Visitor");
    visitor.SetTag("Zone");
    visitor.GetTransform().SetPosition({60.0f, 0.0f, 0.0f});
    visitor.AddComponent<physics::Collider>(physics::ColliderShape::Sphere(1.0f), true);
    // This step runs with the visitor 30 m away, so the later move to x = 31 is a contact that
    // begins, not one present from the start.
    fresh.Step();
    alone.movePosition = glm::vec3(0.0f);
    const float reach = test::kBattleCircle - SizeOf(alone);
    visitor.GetTransform().SetPosition({31.0f, 0.0f, 0.0f});
    fresh.Step();
    // The new point is drawn at random, so the test can ask only that it changed and lies within
    // the wandering square.
    EXPECT_NE(alone.movePosition, glm::vec3(0.0f)) << "sent on to a new point";
    EXPECT_LE(std::abs(alone.movePosition.x), reach);
}

TEST(BotZone, AWonFightLeavesItsUnitsIdleAndALostOneEmptiesAndHidesTheZone) {
    BotWorld b;
    BotZone& winner = b.AddBot({30.0f, 0.0f, 0.0f}, {"DragonLVL1", "MonsterLVL1"});
    BotZone& loser = b.AddBot({-30.0f, 0.0f, 0.0f}, {"DragonLVL1", "MoneyChestLVL1"});
    b.Step(3);
    winner.WinFight();
    b.Step();
    for (units::Entity* unit : winner.allEntity) {
        EXPECT_TRUE(unit->agent->IsStopped()) << unit->entityName;
        EXPECT_EQ(unit->anim->CurrentState(), "Idle") << unit->entityName;
        EXPECT_TRUE(unit->isEnemyEntity);
    }
    // A copy, because LoseFight empties the zone's own list; a reference would leave the loop
    // below with nothing to check.
    std::vector<units::Entity*> lost = loser.allEntity;
    loser.LoseFight();
    EXPECT_FALSE(loser.Object().ActiveSelf());
    EXPECT_TRUE(loser.allEntity.empty());
    for (units::Entity* unit : lost) EXPECT_TRUE(unit->isDeath) << unit->entityName;
    // A loss called directly pays nothing and opens no chest, although the army includes one.
    // Coins for an enemy killed in a real fight are covered by BotZoneFight below.
    EXPECT_EQ(b.w.game->wallet.Earned(), 0);
    EXPECT_TRUE(b.w.game->openedChests.empty());
}

TEST(BotZone, AFrozenArenaSwitchesTheZonesAgentOff) {
    BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f});
    b.w.game->SetArenaFrozen(true);
    b.Step();
    EXPECT_FALSE(bot.agent->Enabled());
    b.w.game->SetArenaFrozen(false);
    // No step runs after the thaw: the agent must be on, and back on the mesh, as soon as this
    // call returns.
    b.level->EnableAllAgentInBots();
    EXPECT_TRUE(bot.agent->Enabled());
    EXPECT_TRUE(bot.agent->IsOnNavMesh());
}

}  // namespace
}  // namespace ember::arena

namespace ember::arena {
namespace {

TEST(BotZoneFight, ABotZoneThatTouchesTheNewArmyIsBeatenItsUnitPaysAndItLeavesTheField) {
    test::BotWorld b;
    BotZone& bot = b.AddBot({30.0f, 0.0f, 0.0f}, {"DragonLVL1"});
    // Kept now because the zone's list is empty once it has lost; the unit itself is still there
    // to be asked whether it died.
    units::Entity* enemy = bot.allEntity[0];
    const float touch = bot.tr->LocalScale().x / kTouchDivisor + b.player->tr->LocalScale().x / kTouchDivisor;
    bot.tr->SetPosition(test::kPlayerStart + glm::vec3(0.0f, 0.0f, touch));
    b.Step();
    ASSERT_TRUE(bot.isFighting);
    // The bound turns a fight that never ends into a failed check below instead of a test that
    // hangs.
    for (int step = 0; step < 3000 && bot.Object().ActiveSelf(); ++step) b.Step();
    EXPECT_FALSE(bot.Object().ActiveSelf()) << "beaten and given back to the pool";
    EXPECT_EQ(b.player->wins, 1);
    EXPECT_FALSE(b.player->isFighting);
    // Sharing a sum in whole numbers among up to 4 coins can lose up to 3: 11 over 4 coins gives 2
    // each, 8 in all. Hence the lower bound is 3 under the start of the range, while the upper end
    // stays exclusive.
    EXPECT_GE(b.w.game->wallet.Earned(), kCoinRanges[0].from - 3) << "an enemy's death pays";  // split over 1 to 4 coins
    EXPECT_LT(b.w.game->wallet.Earned(), kCoinRanges[0].below);
    EXPECT_TRUE(enemy->isDeath);
    EXPECT_EQ(b.level->BotsInLevel(), 0);
}

}  // namespace
}  // namespace ember::arena
