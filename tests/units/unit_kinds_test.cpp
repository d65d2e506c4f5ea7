/*
 * Runs units from the shared test world through their attacks, deaths, payouts and idle blends and
 * checks what each kind does differently. An attack is triggered by calling AttackVFX directly,
 * which deals the damage at once and, for units with an anchor, takes a projectile from the object
 * pool. Most tests call Settle after spawning, so the units have first run before their state is
 * read or changed. Random behaviour is tested by repeating it often enough for chance to even out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/anim/animation_controller.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/visual/particle_effect.h"
#include "support/unit_world.h"
#include "units/archer.h"
#include "units/dragon.h"
#include "units/idle_variation.h"
#include "units/mage.h"
#include "units/money_chest.h"
#include "units/monster.h"

namespace ember::units {
namespace {

using testing::UnitWorld;

// The tolerance for positions, in world units.
constexpr float kNear = 1e-4f;

// The active copies of a pooled template, in creation order.
std::vector<GameObject*> ActiveCopies(const core::ObjectPooling& pool, std::string_view name) {
    std::vector<GameObject*> active;
    for (const core::ObjectToPool& entry : pool.Entries()) {
        // Compares whole names, so copies of other templates in the same pool are left out.
        if (entry.name != name) continue;
        for (GameObject* copy : entry.allObjects) {
            if (copy->ActiveInHierarchy()) active.push_back(copy);
        }
    }
    return active;
}

// Rotations are compared by the angle between them, with a tolerance, because composed turns do
// not come out bit for bit equal.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return math::AngleBetween(a, b) < 0.01f; }

TEST(UnitKinds, EachKindReportsItsTypeWhenItFirstRuns) {
    struct Case {
        std::string_view name;
        EntityType preset;  // written before the unit first runs
        EntityType want;
    };
    // Archers and mages never write the type: whatever the unit was made with stays.
    constexpr Case kCases[] = {
        {"DragonLVL1", EntityType::MoneyChest, EntityType::Dragon},
        {"MonsterLVL1", EntityType::Dragon, EntityType::Monster},
        {"MoneyChestLVL1", EntityType::Dragon, EntityType::MoneyChest},
        {"MonsterLVL2", EntityType::Monster, EntityType::Monster},  // an archer on the monster line
        {"MonsterLVL2", EntityType::Dragon, EntityType::Dragon},
        {"DragonLVL3", EntityType::MoneyChest, EntityType::MoneyChest},  // a mage
    };
    UnitWorld w;
    std::vector<Entity*> units;
    for (const Case& c : kCases) {
        Entity& unit = w.Spawn(c.name);
        // Written between Spawn and Settle, that is before the unit first runs, so a kind that
        // sets its own type has to overwrite it.
        unit.entityType = c.preset;
        units.push_back(&unit);
    }
    w.Settle();
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->entityType, kCases[i].want) << kCases[i].name << " case " << i;
    }
    // The type does not tell the class: the fourth unit counts as a dragon and is an Archer, the
    // sixth counts as a chest and is a Mage.
    EXPECT_NE(dynamic_cast<Archer*>(units[3]), nullptr);
    EXPECT_NE(dynamic_cast<Mage*>(units[5]), nullptr);
}

TEST(UnitKinds, AHitDealsDamageAndShowsTheKindsEffects) {
    UnitWorld w;
    auto& dragon = dynamic_cast<Dragon&>(w.Spawn("DragonLVL1", {0, 0, 0}));
    auto& monster = dynamic_cast<Monster&>(w.Spawn("MonsterLVL1", {3, 0, 0}));
    Entity& target = w.Spawn("MoneyChestLVL1", {0, 0, 5});
    w.Settle();
    ASSERT_NE(dragon._particleSystem, nullptr);
    ASSERT_EQ(monster._particleSystem.size(), 2u);
    EXPECT_EQ(monster.projectileAnchor, nullptr);  // a level-1 monster fights hand to hand

    dragon.SetTargetEnemy(&target);
    // No frame runs between the call and the checks, so the damage is due at once and does not
    // wait for an effect to play.
    dragon.AttackVFX();
    EXPECT_EQ(target.currentHealth, target.health - dragon.damage);
    EXPECT_TRUE(dragon._particleSystem->IsPlaying());

    monster.SetTargetEnemy(&target);
    monster.AttackVFX();
    EXPECT_EQ(target.currentHealth, target.health - dragon.damage - monster.damage);
    for (ParticleEffect* effect : monster._particleSystem) EXPECT_TRUE(effect->IsPlaying());
    EXPECT_TRUE(ActiveCopies(*w.pool, "FireBall").empty());
}

TEST(UnitKinds, AMonsterWithoutEffectsOrAnchorStillDealsItsDamage) {
    UnitWorld w;
    auto& monster = dynamic_cast<Monster&>(w.Spawn("MonsterLVL6"));
    Entity& target = w.Spawn("MoneyChestLVL1", {0, 0, 5});
    w.Settle();
    // Takes away both optional parts, so AttackVFX has neither effects nor a place to shoot from
    // and must still reach the damage.
    monster._particleSystem.clear();
    monster.projectileAnchor = nullptr;
    monster.SetTargetEnemy(&target);
    monster.AttackVFX();
    EXPECT_TRUE(target.isDeath);  // 1134 damage against 300 health
    // A killing blow also makes the attacker let go of its target.
    EXPECT_EQ(monster.enemyTarget, nullptr);
    EXPECT_TRUE(ActiveCopies(*w.pool, "FireBall").empty());
}

TEST(UnitKinds, AHitOnAUnitThatIsDeadAlreadyNeitherHurtsNorPaysAgain) {
    UnitWorld w;
    Entity& attacker = w.Spawn("MonsterLVL1");
    Entity& enemy = w.Spawn("DragonLVL1", {0, 0, 3});
    w.Settle();
    // Has to be set before Death, which reads it to decide about the payment.
    enemy.isEnemyEntity = true;  // its death pays the player
    enemy.Death(true);
    const std::int32_t paid = w.game->wallet.Earned();
    // Makes sure the first death did pay; with 0 the check for a second payment would prove
    // nothing.
    ASSERT_GT(paid, 0);
    const std::int32_t healthAtDeath = enemy.currentHealth;

    // Written to the field directly, so that SetTargetEnemy plays no part in what is tested.
    attacker.enemyTarget = &enemy;  // a target chosen before another unit killed it
    attacker.AttackVFX();
    EXPECT_EQ(enemy.currentHealth, healthAtDeath);
    EXPECT_EQ(w.game->wallet.Earned(), paid) << "paid once";
    EXPECT_EQ(attacker.enemyTarget, nullptr) << "and it lets the dead unit go";
}

TEST(UnitKinds, ADeadUnitDropsItsTargetAndTakesNoNewOne) {
    UnitWorld w;
    Entity& unit = w.Spawn("DragonLVL1");
    Entity& enemy = w.Spawn("MonsterLVL1", {0, 0, 3});
    w.Settle();
    unit.SetTargetEnemy(&enemy);
    ASSERT_EQ(unit.enemyTarget, &enemy);
    // Death itself clears the target, and the dead unit must then refuse the one it held a moment
    // ago.
    unit.Death(false);
    EXPECT_EQ(unit.enemyTarget, nullptr);
    unit.SetTargetEnemy(&enemy);
    EXPECT_EQ(unit.enemyTarget, nullptr);
    EXPECT_EQ(unit.animationState, AnimationState::Death);
}

TEST(UnitKinds, ProjectilesLeaveFromTheAnchorTurnedAsEachKindTurnsThem) {
    UnitWorld w;
    const glm::quat facing = math::EulerDegrees({0, 30, 0});
    // Turned away from the unit on purpose: the unit faces 30° and the anchor 120°, so the two
    // possible directions of a projectile cannot be confused.
    const glm::quat anchorTurn = math::EulerDegrees({0, 90, 0});  // the anchor looks 90° aside
    auto& mage = dynamic_cast<Mage&>(w.Spawn("DragonLVL3", {-4, 0, 0}));
    auto& archer = dynamic_cast<Archer&>(w.Spawn("MonsterLVL2", {0, 0, 0}));
    auto& monster = dynamic_cast<Monster&>(w.Spawn("MonsterLVL6", {4, 0, 0}));
    Entity& target = w.Spawn("MoneyChestLVL15", {0, 0, 8});
    w.Settle();

    struct Shot {
        Entity* unit;
        Transform* anchor;
        std::string_view projectile;
        bool followsAnchor;
    };
    const Shot shots[] = {{&mage, mage.projectileAnchor, "MagicOrb", false},
                          {&archer, archer.projectileAnchor, "Arrow", true},
                          {&monster, monster.projectileAnchor, "FireBall", true}};
    for (const Shot& shot : shots) {
        ASSERT_NE(shot.anchor, nullptr) << shot.projectile;
        shot.unit->tr->SetRotation(facing);
        // Both turns are in place before the attack, because the projectile takes its position and
        // rotation when it is fired.
        shot.anchor->SetLocalRotation(anchorTurn);
        shot.unit->SetTargetEnemy(&target);
        shot.unit->AttackVFX();

        const std::vector<GameObject*> flying = ActiveCopies(*w.pool, shot.projectile);
        ASSERT_EQ(flying.size(), 1u) << shot.projectile;
        const Transform& projectile = flying[0]->GetTransform();
        EXPECT_LT(glm::distance(projectile.Position(), shot.anchor->Position()), kNear) << shot.projectile;
        // Archer and monster shots take the anchor's rotation, 120°, while the mage's orb takes
        // the unit's own, 30°.
        const glm::quat want = shot.followsAnchor ? shot.anchor->Rotation() : shot.unit->tr->Rotation();
        EXPECT_TRUE(SameRotation(projectile.Rotation(), want)) << shot.projectile;
        // The counter-check: the projectile must not match the other of the two directions.
        EXPECT_FALSE(SameRotation(projectile.Rotation(), shot.followsAnchor ? facing : facing * anchorTurn));
    }
    // Still no frame has run, so the three hits came from the attacks themselves and not from
    // projectiles arriving.
    EXPECT_EQ(target.currentHealth, target.health - mage.damage - archer.damage - monster.damage);
}

TEST(UnitKinds, AProjectileFliesStraightAheadAndHidesItselfOnEveryFlight) {
    UnitWorld w;
    auto& archer = dynamic_cast<Archer&>(w.Spawn("MonsterLVL2"));
    w.Settle();
    archer.tr->SetRotation(math::EulerDegrees({0, 90, 0}));  // facing +x
    // Repeated because the later flights reuse a pooled arrow, whose lifetime has to start anew
    // each time it is handed out.
    for (int flight = 0; flight < 3; ++flight) {
        archer.AttackVFX();  // no target: its own attack animation stays idle and shoots nothing
        const std::vector<GameObject*> flying = ActiveCopies(*w.pool, "Arrow");
        ASSERT_EQ(flying.size(), 1u) << "flight " << flight;
        const glm::vec3 start = flying[0]->GetTransform().Position();
        w.world.Seconds(0.3);
        const glm::vec3 moved = flying[0]->GetTransform().Position() - start;
        // More than 3 units in 0.3 seconds, so the arrow makes over 10 units a second along the
        // unit's facing.
        EXPECT_GT(moved.x, 3.0f) << "flight " << flight;
        EXPECT_NEAR(moved.z, 0.0f, kNear);
        w.world.Seconds(1.0);
        EXPECT_FALSE(flying[0]->ActiveSelf()) << "flight " << flight << " never ended";
    }
    for (const core::ObjectToPool& entry : w.pool->Entries()) {
        if (entry.name == "Arrow") {
            // Three flights with one object: had an arrow stayed active, the pool would have
            // needed another.
            EXPECT_EQ(entry.allObjects.size(), 1u) << "a hidden arrow is free again";
        }
    }
}

TEST(UnitKinds, AChestPaysFromItsLowestPayoutUpToButNotIncludingItsBound) {
    UnitWorld w;
    auto& chest = dynamic_cast<MoneyChest&>(w.Spawn("MoneyChestLVL1"));
    chest.minMoneyCount = 10;
    chest.maxMoneyCount = 20;
    std::set<std::int32_t> seen;
    // 400 draws over ten values make a missing one practically impossible if they are equally
    // likely.
    for (int draw = 0; draw < 400; ++draw) {
        chest.Object().SetActive(false);
        chest.Object().SetActive(true);  // each time the pool hands it out
        seen.insert(chest.currentMoneyCount);
    }
    // From 10 up to but not including 20 there are ten values, 10 to 19.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 19);
}

TEST(UnitKinds, ABrokenChestShowsItsMoneyUntilItIsClosedAndHidden) {
    UnitWorld w;
    auto& chest = dynamic_cast<MoneyChest&>(w.Spawn("MoneyChestLVL1"));
    w.Settle();
    ASSERT_NE(chest.moneyChest, nullptr);
    GameObject& display = chest.moneyChest->Object();
    EXPECT_FALSE(display.ActiveSelf());

    chest.Death(true);
    w.world.Seconds(2.0);  // past the death clip
    EXPECT_TRUE(chest.Object().ActiveSelf()) << "a broken chest waits for its payout";
    EXPECT_TRUE(display.ActiveInHierarchy());

    chest.DisableMoneyChest();
    w.world.Frames(1);
    EXPECT_EQ(chest.moneyChest->CurrentState(), "Close");
    w.world.Seconds(1.9);
    // Still there just before two seconds have passed since the call and gone just after, which
    // pins the closing time to about two seconds.
    EXPECT_TRUE(chest.Object().ActiveSelf());
    w.world.Seconds(0.2);
    EXPECT_FALSE(chest.Object().ActiveSelf());
    EXPECT_FALSE(display.ActiveSelf());
}

TEST(UnitKinds, ChangeIdleStateStartsABlendInAboutHalfOfTheCalls) {
    UnitWorld w;
    auto& mage = dynamic_cast<Mage&>(w.Spawn("DragonLVL3"));
    w.Settle();
    mage.idleAnimationCount = 4;  // variants 0 … 0.75, all below the preset
    constexpr int kCalls = 400;
    int changed = 0;
    for (int call = 0; call < kCalls; ++call) {
        // Ends the blend of the round before, and the next line puts the value back to 1, so a
        // change can come from this round's call alone.
        mage.StopAllRoutines();
        mage.anim->SetFloat(kIdleStateParameter, 1.0f);
        mage.ChangeIdleState();  // a started blend moves the value at once
        const float value = mage.anim->GetFloat(kIdleStateParameter);
        EXPECT_LE(value, 1.0f);
        // A started blend heads for a variant below 1 and so leaves the preset at once; an
        // untouched value means the call chose to do nothing.
        if (value != 1.0f) ++changed;
    }
    // The bounds are 160 and 240 around an expected 200. For even odds that is four standard
    // deviations of 10 each way, so chance alone hardly fails the test.
    EXPECT_GT(changed, kCalls * 2 / 5);
    EXPECT_LT(changed, kCalls * 3 / 5);
}

TEST(UnitKinds, TheIdleBlendMovesAQuarterInFiveSecondsAndStopsOnTheVariant) {
    UnitWorld w;
    auto& archer = dynamic_cast<Archer&>(w.Spawn("MonsterLVL2"));
    w.Settle();
    archer.StopAllRoutines();
    archer.anim->SetFloat(kIdleStateParameter, 0.0f);
    archer.StartRoutine(BlendIdleState(archer, 0.25f));
    w.world.Seconds(4.5);
    // A quarter in five seconds is 0.05 a second, so after 4.5 seconds about 0.225 is due.
    const float partWay = archer.anim->GetFloat(kIdleStateParameter);
    EXPECT_GT(partWay, 0.2f);
    EXPECT_LT(partWay, 0.25f);
    w.world.Seconds(1.0);
    // Exactly the variant, so the last step must not overshoot.
    EXPECT_EQ(archer.anim->GetFloat(kIdleStateParameter), 0.25f);
    // The routine has to end on arrival and not keep running on a finished blend.
    EXPECT_EQ(w.world.GetRuntime().Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace ember::units
