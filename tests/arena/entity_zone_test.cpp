/*
 * Checks how a zone carries an army: sixteen anchors per kind, a size that grows with damage and
 * head count, units walking to their anchors, and fights between two zones. Units are spawned into
 * a small world and handed over with SetEnt, then inspected at once or after the world has been
 * stepped. SetEnt clears the death flag of the units it takes, so a fallen unit needs its Death
 * call after it. StartFight returns a routine that a zone has to host; it hands out targets until
 * the fight ends or the host is switched off. Tests that warp or walk units call Settle first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "arena/test_zone.h"
#include "content/zone_objects.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "support/unit_world.h"

namespace ember::arena {
namespace {

using testing::UnitWorld;
using units::Entity;
using units::EntityType;

// Besides counting the pulses of one length, this checks the strength of all recorded pulses,
// whatever their length. Anything recorded earlier would be counted and checked too, so callers
// clear the haptics just before the action they measure.
int PulsesOf(const Haptics& haptics, std::int32_t milliseconds) {
    return static_cast<int>(std::count_if(haptics.Played().begin(), haptics.Played().end(), [&](const HapticPulse& p) {
        EXPECT_EQ(p.amplitude, 2);
        EXPECT_FALSE(p.cancel);
        return p.milliseconds == milliseconds;
    }));
}

// Distance on the ground plane, with height left out: a unit standing on the mesh can be a little
// higher or lower than the anchor it has reached.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The zone stands at the origin, so an anchor's world position is also its offset from the centre
// and its length can be compared with the ring's radius directly. The scale is set to the largest
// size because the bounds below are metres at that size; a smaller zone draws the anchors closer
// together.
TEST(ZoneObjects, TheRingHoldsSixteenAnchorsOfEachKindDragonsAheadMonstersBehindChestsBetween) {
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    zone.tr->SetLocalScale(glm::vec3(kMaxZoneSize));
    const float ringRadius = kMaxZoneSize * content::kZoneRingScale;
    struct Group {
        const std::vector<Transform*>* anchors;
        float minZ, maxZ;  // m, at the largest size
    };
    // Positive z is ahead. Dragons keep at least 1 m in front of the centre and monsters at least
    // 1 m behind it, while chests fill a band of 1.5 m to either side.
    const Group groups[] = {{&zone.dragonAnchors(), 1.0f, ringRadius},
                            {&zone.monstersAnchors(), -ringRadius, -1.0f},
                            {&zone.chestAnchors(), -1.5f, 1.5f}};
    for (const Group& group : groups) {
        ASSERT_EQ(group.anchors->size(), content::kAnchorsPerKind);
        for (std::size_t i = 0; i < group.anchors->size(); ++i) {
            const glm::vec3 at = (*group.anchors)[i]->Position();
            EXPECT_LT(glm::length(at), ringRadius * 0.9f) << "inside the ring, anchor " << i;
            EXPECT_GE(at.z, group.minZ) << i;
            EXPECT_LE(at.z, group.maxZ) << i;
            // Comparing with the earlier anchors alone covers each pair of a kind once and never
            // measures an anchor against itself.
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_GT(glm::distance(at, (*group.anchors)[j]->Position()), 1.15f) << "room for a unit, " << i << " " << j;
            }
        }
        EXPECT_FLOAT_EQ((*group.anchors)[0]->Position().x, 0.0f) << "the first of a kind stands on the centre line";
    }
}

// The pointers are compared with the copy's own child and body. A copy whose fields still led to
// the template's objects would have the right parts and yet move or hide the wrong ones.
TEST(ZoneObjects, ThePlainZoneTemplateCarriesTheRingTheBodyAndTheTrigger) {
    UnitWorld w;
    GameObject& copy = Instantiate(content::PlainZoneTemplate(), w.world.GetScene(), nullptr);
    const auto* zone = copy.GetComponent<EntityZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->circle, copy.FindChild("circle"));
    EXPECT_EQ(zone->dragonAnchors().size(), 16u);
    EXPECT_EQ(zone->monstersAnchors().size(), 16u);
    EXPECT_EQ(zone->chestAnchors().size(), 16u);
    EXPECT_EQ(zone->rb, copy.GetComponent<physics::Rigidbody>());
    ASSERT_NE(zone->rb, nullptr);
    const auto* trigger = copy.GetComponent<physics::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
}

// The sizes fit 6 for an empty zone, plus 0.3125 per unit, plus 0.02 per point of damage up to 5,
// all held at 12.5. One DragonLVL1 gives 6 + 0.3125 + 0.4 = 6.7125. Three units with damage 255
// give 6 + 0.9375 + 5 = 11.9375, where 255 points uncapped would have added 5.1. Twenty-one chests
// reach 12.5625 by head count alone and are cut to 12.5.
TEST(EntityZone, AZoneIsSizedByItsDamageAndHeadCountUpToTheCap) {
    struct Case {
        std::vector<std::string_view> units;
        float size;
    };
    const std::vector<std::string_view> twentyChests(20, "MoneyChestLVL1");
    std::vector<std::string_view> twentyOneChests = twentyChests;
    twentyOneChests.push_back("MoneyChestLVL1");
    const Case kCases[] = {
        {{}, 6.0f},
        {{"DragonLVL1"}, 6.7125f},                             // damage 20
        {{"DragonLVL4", "DragonLVL1", "MonsterLVL1"}, 11.9375f},  // damage 255: the full damage term
        {{"DragonLVL4", "DragonLVL1", "DragonLVL1", "DragonLVL1"}, 12.25f},
        {{"DragonLVL4", "DragonLVL1", "DragonLVL1", "DragonLVL1", "DragonLVL1"}, 12.5f},  // the cap
        {twentyChests, 12.25f},  // no damage at all
        {twentyOneChests, 12.5f},
    };
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    for (const Case& c : kCases) {
        zone.SetEnt(w.SpawnRow(c.units, {-20, 0, -20}));
        EXPECT_FLOAT_EQ(zone.tr->LocalScale().x, c.size) << c.units.size() << " units";
        EXPECT_EQ(zone.tr->LocalScale(), glm::vec3(c.size));
        // The same zone serves all cases, so it is emptied without killing before the next army
        // comes in.
        zone.ClearEntity(false);
    }
}

TEST(EntityZone, TheSizeBoundIsSetWhenCreatedAndTheEmptySizeIsTheScenes) {
    UnitWorld w;
    GameObject& root = w.world.GetScene().CreateObject("zone");
    // The object stays inactive while the zone is built and its fields are set, because creation
    // runs when it is switched on. That order shows which of the two values creation replaces and
    // which it leaves alone.
    root.SetActive(false);
    auto& zone = content::BuildZone<TestZone>(root);
    zone.maxZoneSize = 40.0f;  // an editor value: creation overrides it
    zone.emptyZoneSize = 10.0f;
    root.SetActive(true);
    EXPECT_EQ(zone.maxZoneSize, 12.5f);
    zone.SetEnt({});
    // The empty size is not used one to one as the scale: a field value of 10 gives a zone of 8.
    EXPECT_FLOAT_EQ(zone.tr->LocalScale().x, 8.0f);
    w.world.Seconds(0.5);  // an empty zone steps without units
    EXPECT_TRUE(zone.allEntity.empty());
}

// The unit comes in flagged as dead and must leave SetEnt alive, which is how an army returns to
// use after a lost battle. The zone's pace is taken from walkSpeed in the same call, so a change
// to walkSpeed has to come before it.
TEST(EntityZone, SettingTheArmyRevivesItsFlagsAndSetsTheZonesPace) {
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    zone.walkSpeed = 6.0f;
    Entity& dragon = w.Spawn("DragonLVL1", {3, 0, 0});
    dragon.isDeath = true;
    zone.SetEnt({&dragon});
    EXPECT_FALSE(dragon.isDeath);
    EXPECT_EQ(zone.mainSpeed, 6.0f);
    ASSERT_EQ(zone.allEntity.size(), 1u);
}

// The mesh's surface lies up to a cell height above the ground it was baked from; zones that stand
// at that height have anchors a unit can stand exactly on.
glm::vec3 OnMesh(UnitWorld& w, glm::vec3 at) {
    // The result is dereferenced unchecked, so the point passed in must lie close enough to the
    // mesh for a search with an extent of 1 to find something.
    return *w.world.Navigation().Mesh()->NearestPoint(at, glm::vec3(1.0f));
}

TEST(EntityZone, OnItsAnchorADragonWalksAtTheZonesPaceAndAChestStandsStill) {
    UnitWorld w;
    // One unit per zone, far apart, so no neighbour nudges a unit off its anchor.
    TestZone& dragonZone = w.MakeZone<TestZone>(OnMesh(w, {-8, 0, 0}));
    TestZone& chestZone = w.MakeZone<TestZone>(OnMesh(w, {8, 0, 0}));
    Entity& dragon = w.Spawn("DragonLVL1");
    Entity& chest = w.Spawn("MoneyChestLVL1");
    w.Settle();
    dragonZone.SetEnt({&dragon});
    chestZone.SetEnt({&chest});
    for (TestZone* zone : {&dragonZone, &chestZone}) zone->TeleportEntityToAnchors();
    // Exact equality holds because the zones were placed at mesh height through OnMesh. At plain
    // ground height the agent would be set on the mesh surface, slightly off its anchor.
    EXPECT_EQ(dragon.tr->Position(), dragonZone.dragonAnchors()[0]->Position());
    EXPECT_EQ(chest.tr->Position(), chestZone.chestAnchors()[0]->Position());
    EXPECT_EQ(dragon.agent->Speed(), 4.0f);
    EXPECT_EQ(chest.agent->Speed(), 0.0f);

    w.world.Seconds(0.5);  // formation keeping on the mesh, each unit still on its anchor
    EXPECT_TRUE(dragon.agent->IsOnNavMesh());
    EXPECT_TRUE(chest.agent->IsOnNavMesh());
    EXPECT_EQ(dragon.agent->Speed(), 4.0f);
    EXPECT_EQ(chest.agent->Speed(), 0.0f);
}

TEST(EntityZone, UnitsFarFromTheirAnchorCatchUpFaster) {
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    Entity& dragon = w.Spawn("DragonLVL1");
    Entity& chest = w.Spawn("MoneyChestLVL1");
    w.Settle();
    zone.SetEnt({&dragon, &chest});
    // Both units start 11 m from their anchors, on opposite sides. The dragon's speed is distance
    // / 1.1 plus the zone's pace of 4, so 10 + 4 = 14. The chest's is distance * 4 / 1.1 = 40 with
    // no pace added, which is why a chest on its anchor has speed 0.
    dragon.agent->Warp(zone.dragonAnchors()[0]->Position() + glm::vec3(11, 0, 0));
    chest.agent->Warp(zone.chestAnchors()[0]->Position() - glm::vec3(11, 0, 0));
    w.world.Frames(2);  // one physics step measured the distance, then the units set off
    EXPECT_NEAR(dragon.agent->Speed(), 11.0f / 1.1f + 4.0f, 0.5f);
    EXPECT_NEAR(chest.agent->Speed(), 11.0f * 4.0f / 1.1f, 2.0f);
    // After catching up, a unit has to stay near its anchor and not overshoot at the high speed,
    // so the distance is measured again well after the start.
    w.world.Seconds(3.0);
    EXPECT_LT(Flat(dragon.tr->Position(), zone.dragonAnchors()[0]->Position()), 1.0f);
    EXPECT_LT(Flat(chest.tr->Position(), zone.chestAnchors()[0]->Position()), 1.0f);
}

TEST(EntityZone, FormationWaitsWhileTheArenaIsFrozenOrTheZoneFights) {
    for (const bool frozen : {true, false}) {
        UnitWorld w;
        TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
        Entity& dragon = w.Spawn("DragonLVL1", {6, 0, 6});
        w.Settle();
        zone.SetEnt({&dragon});
        w.game->SetArenaFrozen(frozen);
        // Exactly one of the two conditions holds in each pass, so each is shown to stop the
        // formation without help from the other. Lifting both afterwards proves that the dragon
        // had somewhere to go and was merely waiting.
        zone.isFighting = !frozen;
        w.world.Seconds(1.0);
        EXPECT_LT(Flat(dragon.tr->Position(), {6, 0, 6}), 1e-4f) << (frozen ? "frozen" : "fighting");
        w.game->SetArenaFrozen(false);
        zone.isFighting = false;
        w.world.Seconds(2.0);
        EXPECT_LT(Flat(dragon.tr->Position(), zone.dragonAnchors()[0]->Position()), 1.0f);
    }
}

TEST(EntityZone, AnchorsAreHandedOutPerKindInArmyOrderSkippingEmptyEntries) {
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    Entity& monster = w.Spawn("MonsterLVL1");
    Entity& archer = w.Spawn("MonsterLVL2");  // reports Dragon: a dragon anchor
    Entity& chest = w.Spawn("MoneyChestLVL1");
    Entity& dragon = w.Spawn("DragonLVL1");
    w.Settle();
    // The list is written directly, without SetEnt, to place empty entries between the units. Each
    // kind has its own counter and an empty entry advances none: the archer takes dragon anchor 0,
    // so the dragon at the end of the list gets anchor 1.
    zone.allEntity = {nullptr, &monster, &archer, nullptr, &chest, &dragon};
    zone.TeleportEntityToAnchors();
    EXPECT_EQ(monster.tr->Position(), zone.monstersAnchors()[0]->Position());
    EXPECT_EQ(archer.tr->Position(), zone.dragonAnchors()[0]->Position());
    EXPECT_EQ(chest.tr->Position(), zone.chestAnchors()[0]->Position());
    EXPECT_EQ(dragon.tr->Position(), zone.dragonAnchors()[1]->Position());
    w.world.Seconds(0.2);  // the formation step skips the empty entries too
}

TEST(EntityZone, ClearingEmptiesTheZoneAndKillsOnlyWhenAskedWithoutPaying) {
    for (const bool kill : {false, true}) {
        UnitWorld w;
        TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
        std::vector<Entity*> army = w.SpawnRow({"DragonLVL1", "MonsterLVL1", "MoneyChestLVL1"}, {-2, 0, 0});
        w.Settle();
        // Marked as enemies, the units are of the side whose fall normally brings coins. The
        // wallet and the list of opened chests must stay empty even so, since clearing a zone is
        // no victory.
        for (Entity* unit : army) unit->isEnemyEntity = true;
        zone.SetEnt(army);
        zone.allEntity.push_back(nullptr);
        w.world.GetHaptics().Clear();
        zone.ClearEntity(kill);
        EXPECT_TRUE(zone.allEntity.empty());
        EXPECT_EQ(w.game->wallet.Earned(), 0);
        EXPECT_TRUE(w.game->openedChests.empty());
        for (Entity* unit : army) EXPECT_EQ(unit->isDeath, kill) << unit->entityName;
        EXPECT_TRUE(army[0]->Object().ActiveSelf()) << "its death animation hides a fighter";
        EXPECT_EQ(army[2]->Object().ActiveSelf(), !kill) << "a killed chest is hidden at once";
        // A kill gives one 50 ms pulse per unit, three in all; the empty entry added to the list
        // gives none.
        EXPECT_EQ(PulsesOf(w.world.GetHaptics(), 50), kill ? 3 : 0);
    }
}

TEST(EntityZone, HealthAndDamageCountTheLivingUnitsOnly) {
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    std::vector<Entity*> army = w.SpawnRow({"DragonLVL1", "MonsterLVL1", "DragonLVL2"}, {-2, 0, 0});
    zone.SetEnt(army);
    // A wounded unit counts with its remaining health but its full damage: 30 of its health, yet
    // still 20 of damage. Once the DragonLVL2 dies, its 220 and 44 drop out although it stays in
    // the list.
    army[0]->currentHealth = 30;
    EXPECT_EQ(zone.GetEntityHealth(), 30 + 110 + 220);
    EXPECT_EQ(zone.GetEntityDamage(), 20 + 22 + 44);
    army[2]->Death(false);
    EXPECT_EQ(zone.GetEntityHealth(), 30 + 110);
    EXPECT_EQ(zone.GetEntityDamage(), 20 + 22);
}

// --- Fights ---------------------------------------------------------------------------------

struct FightWorld {
    // The world is declared first because both zones are made from it in their own initialisers,
    // and members are initialised in the order of declaration.
    UnitWorld w;
    TestZone& zone = w.MakeZone<TestZone>({0, 0, 0});
    TestZone& enemy = w.MakeZone<TestZone>({0, 0, 20});
    void Start() { enemy.StartRoutine(zone.StartFight(enemy)); }  // the enemy hosts, as a bot zone would
};

// In the first pass the enemy has no units at all, in the second it has two that are already dead.
// Either way the outcome is there as soon as the routine is started, with no frame stepped, and no
// target is handed out.
TEST(ZoneFight, AnEnemyWithoutALivingUnitIsBeatenInTheFirstStep) {
    for (const bool hasDeadUnits : {false, true}) {
        FightWorld f;
        Entity& dragon = f.w.Spawn("DragonLVL1", {0, 0, 0});
        f.zone.SetEnt({&dragon});
        if (hasDeadUnits) {
            std::vector<Entity*> fallen = f.w.SpawnRow({"DragonLVL1", "MonsterLVL1"}, {0, 0, 20});
            f.enemy.SetEnt(fallen);
            for (Entity* unit : fallen) unit->Death(false);
        }
        f.w.world.GetHaptics().Clear();
        f.Start();
        EXPECT_EQ(f.enemy.losses, 1);
        EXPECT_EQ(f.zone.wins, 1);
        EXPECT_FALSE(f.zone.isFighting);
        EXPECT_EQ(f.zone.enemyTargetZone, &f.enemy);
        EXPECT_EQ(dragon.enemyTarget, nullptr);
        EXPECT_EQ(PulsesOf(f.w.world.GetHaptics(), 150), 3) << "start, lost, won";
        f.w.world.Seconds(0.2);
        EXPECT_EQ(f.zone.wins, 1) << "the routine has ended";
    }
}

// Both chests are 3 m away. Running the test with the list in either order rules out that the
// side, rather than the place in the list, decides the tie.
TEST(ZoneFight, OfTwoEnemiesAtTheSameDistanceTheOneListedFirstIsTheTarget) {
    for (const bool leftFirst : {true, false}) {
        FightWorld f;
        Entity& dragon = f.w.Spawn("DragonLVL1", {0, 0, 0});
        Entity& left = f.w.Spawn("MoneyChestLVL15", {-3, 0, 0});
        Entity& right = f.w.Spawn("MoneyChestLVL15", {3, 0, 0});
        f.zone.SetEnt({&dragon});
        f.enemy.SetEnt(leftFirst ? std::vector<Entity*>{&left, &right} : std::vector<Entity*>{&right, &left});
        f.Start();
        EXPECT_EQ(dragon.enemyTarget, leftFirst ? &left : &right);
        EXPECT_TRUE(f.zone.isFighting);
    }
}

TEST(ZoneFight, AUnitKeepsALivingTargetAndADeadUnitGetsNone) {
    FightWorld f;
    Entity& dragon = f.w.Spawn("DragonLVL1", {0, 0, 0});
    Entity& fallen = f.w.Spawn("DragonLVL1", {1, 0, 0});
    Entity& far = f.w.Spawn("MoneyChestLVL15", {0, 0, 8});
    Entity& other = f.w.Spawn("MoneyChestLVL15", {0, 0, 12});
    f.w.Settle();
    f.zone.SetEnt({&dragon, &fallen});
    // Death must follow SetEnt, which would otherwise set the unit back to living and let it take
    // a target.
    fallen.Death(false);
    f.enemy.SetEnt({&far, &other});
    f.Start();
    ASSERT_EQ(dragon.enemyTarget, &far);
    EXPECT_EQ(fallen.enemyTarget, nullptr);
    other.agent->Warp({0, 0, 2});  // now the nearer one
    f.w.world.Seconds(1.0);
    EXPECT_EQ(dragon.enemyTarget, &far);
    EXPECT_EQ(fallen.enemyTarget, nullptr);
    EXPECT_LT(far.currentHealth, far.health) << "it attacks from where it stands";
}

TEST(ZoneFight, UnitsAreTunedForMeleeAndBackForRoamingWhenTheFightEnds) {
    struct Tuning {
        std::string_view name;
        float radius, stoppingDistance;
    };
    constexpr Tuning kMelee[] = {{"DragonLVL1", 0.2f, 5.0f}, {"MonsterLVL1", 0.2f, 10.0f}, {"MoneyChestLVL1", 1.0f, 3.0f}};
    FightWorld f;
    std::vector<Entity*> army;
    // The units stand 2 m apart along x: the list's length before the insertion gives 0, 2 and 4.
    for (const Tuning& t : kMelee) army.push_back(&f.w.Spawn(t.name, {static_cast<float>(army.size()) * 2.0f, 0, 0}));
    Entity& target = f.w.Spawn("MoneyChestLVL15", {0, 0, 6});
    f.w.Settle();
    f.zone.SetEnt(army);
    f.enemy.SetEnt({&target});
    f.Start();
    for (std::size_t i = 0; i < army.size(); ++i) {
        EXPECT_FLOAT_EQ(army[i]->agent->Radius(), kMelee[i].radius) << kMelee[i].name;
        EXPECT_FLOAT_EQ(army[i]->agent->StoppingDistance(), kMelee[i].stoppingDistance) << kMelee[i].name;
    }
    f.w.world.Seconds(1.0);  // they attack, which stops their agents
    EXPECT_TRUE(army[0]->agent->IsStopped());

    f.w.world.GetHaptics().Clear();
    // Each side is ended by its own call. Together they must undo the whole melee set-up: targets
    // dropped, radius 0.05, stopping distance 0.5, and the agents that attacking had stopped
    // released again, or the army could not follow its zone afterwards.
    f.zone.WinFight();
    f.enemy.LoseFight();
    EXPECT_FALSE(f.zone.isFighting);
    EXPECT_FALSE(f.enemy.isFighting);
    for (Entity* unit : f.zone.allEntity) {
        EXPECT_EQ(unit->enemyTarget, nullptr) << unit->entityName;
        EXPECT_FLOAT_EQ(unit->agent->Radius(), 0.05f) << unit->entityName;
        EXPECT_FLOAT_EQ(unit->agent->StoppingDistance(), 0.5f) << unit->entityName;
        EXPECT_FALSE(unit->agent->IsStopped()) << unit->entityName;
    }
    EXPECT_EQ(PulsesOf(f.w.world.GetHaptics(), 150), 2) << "one per call";
    f.w.world.Seconds(0.2);
    EXPECT_EQ(army[0]->enemyTarget, nullptr) << "the ended routine hands out no more targets";
}

TEST(ZoneFight, AZoneThatTravelsByItselfStopsForTheFight) {
    FightWorld f;
    auto& ownAgent = f.enemy.Object().AddComponent<nav::NavAgent>();
    Entity& dragon = f.w.Spawn("DragonLVL1", {0, 0, 0});
    Entity& chest = f.w.Spawn("MoneyChestLVL15", {0, 0, 20});
    f.zone.SetEnt({&dragon});
    f.enemy.SetEnt({&chest});
    // Here the enemy is the side that starts the fight, since it is the one with an agent of its
    // own. The chest gets its target across 20 m, so distance does not keep a unit from being
    // given one.
    f.enemy.StartRoutine(f.enemy.StartFight(f.zone));
    EXPECT_FALSE(ownAgent.Enabled());
    EXPECT_EQ(chest.enemyTarget, &dragon);
}

TEST(ZoneFight, SwitchingTheHostingZoneOffEndsBothSidesRoutines) {
    FightWorld f;
    Entity& dragon = f.w.Spawn("DragonLVL1", {0, 0, 0});
    Entity& chest = f.w.Spawn("MoneyChestLVL15", {0, 0, 8});
    Entity& spare = f.w.Spawn("MoneyChestLVL15", {0, 0, 10});
    f.w.Settle();
    f.zone.SetEnt({&dragon});
    f.enemy.SetEnt({&chest, &spare});
    // Both directions of the fight are hosted by the enemy zone, giving two running routines. A
    // routine lives and ends with its host and not with the zone that it fights for.
    f.enemy.StartRoutine(f.enemy.StartFight(f.zone));
    f.Start();
    EXPECT_EQ(f.w.world.GetRuntime().Routines().RunningCount(), 2u);
    f.enemy.Object().SetActive(false);
    EXPECT_EQ(f.w.world.GetRuntime().Routines().RunningCount(), 0u);
    // The target is cleared by hand so that a routine still running would show itself by filling
    // it in again.
    dragon.enemyTarget = nullptr;
    f.w.world.Seconds(0.2);
    EXPECT_EQ(dragon.enemyTarget, nullptr);
}

}  // namespace
}  // namespace ember::arena
