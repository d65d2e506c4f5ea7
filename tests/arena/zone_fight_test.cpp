// Two full armies meet on the arena's baked mesh, walk round its pillars in formation, and fight
// to a decision. Every frame checks what the navigation and the animations promise the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "arena/test_zone.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "support/unit_world.h"
#include "units/money_chest.h"

namespace ember::arena {
namespace {

using testing::UnitWorld;
using units::Entity;

constexpr float kSlack = 1e-3f;  // m: float round trips through the crowd

// A bot zone's part of the meeting, and no more: it walks straight at its goal and, on touching it,
// starts both sides' fight routines on itself.
class ApproachingZone : public TestZone {
public:
    using TestZone::TestZone;
    EntityZone* goal = nullptr;
    float travelSpeed = 4.0f;  // m/s

    void OnPhysicsStep() override {
        TestZone::OnPhysicsStep();
        if (isFighting || goal == nullptr || goal->isFighting) return;
        const glm::vec3 toGoal = goal->tr->Position() - tr->Position();
        const float touch = tr->LocalScale().x / 2.5f + goal->tr->LocalScale().x / 2.5f;
        if (glm::length(toGoal) <= touch) {
            GameController::Instante->SetFighting(true);
            StartRoutine(StartFight(*goal));
            StartRoutine(goal->StartFight(*this));
            return;
        }
        rb->MovePosition(tr->Position() + glm::normalize(toGoal) * travelSpeed * GetRuntime().GetClock().DeltaTime());
    }
};

nav::FlatGroundDesc PillaredArena() {
    nav::FlatGroundDesc ground = testing::ArenaGround();
    for (const float z : {-7.0f, 0.0f, 7.0f}) ground.obstacles.push_back({.center = {0.0f, z}, .size = {2.0f, 2.0f}});
    return ground;
}

struct Hit {
    Entity* target = nullptr;
    std::int32_t damage = 0;
};

struct FightRecord {
    std::map<Entity*, std::int32_t> damageTaken;  // through the animations' hits only
    int hits = 0;
    int hitsOutsideTheAttackState = 0;
};

// Wraps each unit's "AttackVFX" operation, which only its attack animation calls, to book every
// hit; damage that reaches a unit any other way leaves the books short.
void BookHits(Entity& unit, FightRecord& record) {
    unit.DefineOperation("AttackVFX", [&unit, &record] {
        ++record.hits;
        if (unit.anim->CurrentState() != "Attack") ++record.hitsOutsideTheAttackState;
        Entity* target = unit.enemyTarget;
        const std::int32_t before = target != nullptr ? target->currentHealth : 0;
        unit.AttackVFX();
        if (target != nullptr) record.damageTaken[target] += before - target->currentHealth;
    });
}

float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

TEST(ZoneFightOnTheMesh, TwoFullArmiesFightToADecisionByTheRules) {
    UnitWorld w(PillaredArena());
    auto onMesh = [&](glm::vec3 at) { return *w.world.Navigation().Mesh()->NearestPoint(at, glm::vec3(1.0f)); };
    TestZone& player = w.MakeZone<TestZone>(onMesh({-9, 0, 0}));
    ApproachingZone& bot = w.MakeZone<ApproachingZone>(onMesh({11, 0, 0}));
    player.walkSpeed = 6.0f;
    bot.goal = &player;

    std::vector<Entity*> playerArmy = w.SpawnRow({"DragonLVL2", "DragonLVL2", "DragonLVL2", "DragonLVL2", "DragonLVL3",
                                                  "DragonLVL3", "MonsterLVL2", "MonsterLVL2", "MonsterLVL3", "MonsterLVL3",
                                                  "MonsterLVL3", "MonsterLVL3", "MonsterLVL6", "MonsterLVL1", "MonsterLVL1",
                                                  "MonsterLVL1"},
                                                 {-20, 0, -26});
    std::vector<Entity*> botArmy = w.SpawnRow({"DragonLVL1", "DragonLVL1", "DragonLVL1", "DragonLVL1", "DragonLVL1",
                                               "DragonLVL2", "DragonLVL2", "DragonLVL2", "MonsterLVL1", "MonsterLVL1",
                                               "MonsterLVL1", "MonsterLVL1", "MonsterLVL2", "MonsterLVL2", "MoneyChestLVL1",
                                               "MoneyChestLVL1"},
                                              {-20, 0, 26});
    w.Settle();
    for (Entity* unit : botArmy) unit->isEnemyEntity = true;
    player.SetEnt(playerArmy);
    bot.SetEnt(botArmy);
    player.TeleportEntityToAnchors();
    bot.TeleportEntityToAnchors();
    std::vector<Entity*> everyone = playerArmy;
    everyone.insert(everyone.end(), botArmy.begin(), botArmy.end());
    FightRecord record;
    for (Entity* unit : everyone) BookHits(*unit, record);
    w.world.Frames(1);  // the teleport lands on the mesh
    w.world.GetHaptics().Clear();
    const std::int32_t moneyBefore = w.game->wallet.Balance();

    int offMesh = 0, tooFast = 0, deadWithTarget = 0, frames = 0;
    bool started = false;
    std::vector<glm::vec3> before(everyone.size());
    constexpr int kMaxFrames = 60 * 30;
    for (; frames < kMaxFrames && !(started && !player.isFighting && !bot.isFighting); ++frames) {
        std::vector<bool> aliveBefore(everyone.size());
        for (std::size_t i = 0; i < everyone.size(); ++i) {
            before[i] = everyone[i]->tr->Position();
            aliveBefore[i] = !everyone[i]->isDeath;
        }
        w.world.Frames(1);
        started = started || player.isFighting;
        for (std::size_t i = 0; i < everyone.size(); ++i) {
            const Entity& unit = *everyone[i];
            if (unit.isDeath) {
                if (unit.enemyTarget != nullptr) ++deadWithTarget;
                continue;
            }
            if (!aliveBefore[i]) continue;
            if (!unit.agent->IsOnNavMesh()) ++offMesh;
            const float reach = unit.agent->Speed() * kHeadlessFrameTime + kSlack;
            if (FlatDistance(before[i], unit.tr->Position()) > reach) ++tooFast;
        }
    }
    ASSERT_TRUE(started) << "the zones never met";
    ASSERT_LT(frames, kMaxFrames) << "no decision";
    EXPECT_EQ(offMesh, 0);
    EXPECT_EQ(tooFast, 0);
    EXPECT_EQ(deadWithTarget, 0);

    // The stronger army won; the fight ended once on each side.
    EXPECT_TRUE(std::all_of(botArmy.begin(), botArmy.end(), [](const Entity* u) { return u->isDeath; }));
    const auto survivors = std::count_if(playerArmy.begin(), playerArmy.end(), [](const Entity* u) { return !u->isDeath; });
    EXPECT_GT(survivors, 0);
    EXPECT_EQ(player.wins, 1);
    EXPECT_EQ(bot.losses, 1);
    EXPECT_EQ(player.losses + bot.wins, 0);
    for (const Entity* unit : everyone) {
        EXPECT_EQ(unit->enemyTarget, nullptr) << unit->entityName;
        if (!unit->isDeath) {
            EXPECT_FLOAT_EQ(unit->agent->Radius(), 0.05f) << unit->entityName;
        }
    }

    // Every point of damage came through an attack animation's hit.
    EXPECT_GT(record.hits, 16);
    EXPECT_EQ(record.hitsOutsideTheAttackState, 0);
    for (const Entity* unit : everyone) {
        EXPECT_EQ(unit->health - unit->currentHealth, record.damageTaken[const_cast<Entity*>(unit)]) << unit->entityName;
    }

    // Only the bot army pays, each fallen fighter once with its share of a draw from its level's
    // range (at most 3 lost to the split over 1 to 4 coins); each broken chest waits once.
    std::int64_t least = 0;
    std::int64_t most = 0;
    std::vector<units::MoneyChest*> chests;
    for (Entity* unit : botArmy) {
        if (unit->entityType == units::EntityType::MoneyChest) {
            chests.push_back(unit->Object().GetComponent<units::MoneyChest>());
            continue;
        }
        const CoinRange range = kCoinRanges[static_cast<std::size_t>(unit->entityLVL)];
        least += range.from - 3;
        most += range.below - 1;
    }
    EXPECT_GE(w.game->wallet.Earned(), least);
    EXPECT_LE(w.game->wallet.Earned(), most);
    EXPECT_EQ(w.game->wallet.Balance() - moneyBefore, w.game->wallet.Earned());
    std::vector<units::MoneyChest*> waiting = w.game->openedChests;
    std::sort(waiting.begin(), waiting.end());
    std::sort(chests.begin(), chests.end());
    EXPECT_EQ(waiting, chests);
    const auto& pulses = w.world.GetHaptics().Played();
    const auto fightPulses = std::count(pulses.begin(), pulses.end(), HapticPulse{150, 2, false});
    const auto deathPulses = std::count(pulses.begin(), pulses.end(), HapticPulse{50, 2, false});
    EXPECT_EQ(fightPulses, 4) << "two starts, a loss and a win";
    EXPECT_EQ(deathPulses, static_cast<long>(everyone.size()) - survivors);

    // The fallen fighters' death animations hide them; broken chests wait for their payout.
    w.world.Seconds(2.0);
    for (const Entity* unit : botArmy) {
        EXPECT_EQ(unit->Object().ActiveSelf(), unit->entityType == units::EntityType::MoneyChest) << unit->entityName;
    }
}

}  // namespace
}  // namespace ember::arena
