/*
 * Runs one army as a group whose units either follow formation anchors or fight another zone's
 * units. isFighting switches between the two: while it is false, OnPhysicsStep sends units to
 * their anchors; while it is true, the StartFight routine hands out enemies instead. Each side
 * runs its own StartFight, and the first to find the other without a living unit ends the fight
 * for both. OnCreate collects the anchors once, and SetEntity then supplies the units that the
 * rest works on.
 */
#include "arena/entity_zone.h"

#include <algorithm>
#include <limits>

#include "arena/entity_zone_target_indicator.h"
#include "arena/game_controller.h"
#include "platform/anim/animation_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "core/audio_manager.h"

namespace ember::arena {
namespace {

using units::Entity;
using units::EntityType;

// AnchorFor casts an EntityType straight to an index into the anchor groups, and
// TuneAgentsForMelee does the same into kMeleeTuning. Renumbering one enum without the other stops
// the build here rather than sending units to another type's anchors.
static_assert(static_cast<std::size_t>(EntityType::Dragon) == static_cast<std::size_t>(AnchorGroup::Dragon));
static_assert(static_cast<std::size_t>(EntityType::Monster) == static_cast<std::size_t>(AnchorGroup::Monster));
static_assert(static_cast<std::size_t>(EntityType::MoneyChest) == static_cast<std::size_t>(AnchorGroup::MoneyChest));

constexpr float kCatchUpDistance = 1.1f;  // m behind the anchor per extra m/s
constexpr float kFullDamage = 250.0f;     // base damage sum at which the damage term is whole
constexpr float kFullArmy = 16.0f;        // units at which the head-count term is whole
constexpr float kSizeScale = 0.8f;
constexpr float kRoamingRadius = 0.05f;   // m: between fights units may pass close to each other

constexpr std::int32_t kFightPulseMilliseconds = 150;
constexpr std::int32_t kFightPulseAmplitude = 2;

// Agents during a fight: dragons come close, monsters stop farther off, chests push others away.
struct MeleeTuning {
    float radius;            // m
    float stoppingDistance;  // m
};
constexpr MeleeTuning kMeleeTuning[kAnchorGroupCount] = {
    {0.2f, 5.0f},   // dragon
    {0.2f, 10.0f},  // monster
    {1.0f, 3.0f},   // money chest
};

}  // namespace

EntityZone::EntityZone(GameObject& object, GameObject* circle) : Behaviour(object), circle(circle) {}

void EntityZone::OnCreate() {
    maxZoneSize = kMaxZoneSize;
    tr = &GetTransform();
    rb = Object().GetComponent<physics::Rigidbody>();
    // Without a ring the anchor lists stay empty, and AnchorFor answers null for every unit.
    if (circle == nullptr) return;
    // The ring's children are matched to groups purely by position, so their order in the scene
    // must follow AnchorGroup. Children past the last group are ignored, and a missing one leaves
    // its group empty.
    for (std::size_t group = 0; group < kAnchorGroupCount && group < circle->ChildCount(); ++group) {
        const GameObject& anchors = circle->Child(group);
        for (std::size_t i = 0; i < anchors.ChildCount(); ++i) anchors_[group].push_back(&anchors.Child(i).GetTransform());
    }
}

void EntityZone::OnActivate() { StartRoutine(SpawnTargetIndicator()); }

void EntityZone::OnDeactivate() {
    if (targetIndicator != nullptr) targetIndicator->Object().SetActive(false);
}

// The indicator arrives only at the end of the frame, so OnFrame and OnDeactivate have to cope
// with having none yet.
Routine EntityZone::SpawnTargetIndicator() {
    co_await EndOfFrame{};
    targetIndicator = GameController::Instante->AddTargetIndicator(*this, false);
}

void EntityZone::OnFrame() {
    if (targetIndicator == nullptr) return;
    const bool ringShows = circle != nullptr && circle->ActiveInHierarchy();
    if (ringShows && targetIndicator->Object().ActiveInHierarchy()) {
        targetIndicator->SetIndicatorPosition();
    } else {
        targetIndicator->HideIndicator();
    }
}

// --- The army -------------------------------------------------------------------------------

void EntityZone::SetEntity(std::vector<Entity*> entity) {
    allEntity = std::move(entity);
    for (Entity* unit : allEntity) {
        EMBER_ASSERT(unit != nullptr);
        unit->isDeath = false;
    }
    UpdateZoneSize();
    SetEntitySpeed();
}

// Without killEntity the units are merely let go, untouched. Emptying the list also means a second
// call finds nobody to kill: BotZone clears in LoseFight and again in OnDeactivate.
void EntityZone::ClearEntity(bool killEntity) {
    if (killEntity) {
        for (Entity* unit : allEntity) {
            if (unit == nullptr) continue;
            unit->Death(false);
            if (unit->entityType == EntityType::MoneyChest) unit->DeathDisableEntity();
        }
    }
    allEntity = {};
}

// Uses base damage and counts dead units still in the list, unlike the health and damage sums
// below. With a base damage of 125 and 8 units, each term gives half of `half`, so the size is
// (emptyZoneSize + maxZoneSize / 2) * 0.8, capped at maxZoneSize.
void EntityZone::UpdateZoneSize() {
    double damageSum = 0.0;
    std::size_t count = 0;
    for (const Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        damageSum += unit->damage;
        ++count;
    }
    const float t = std::clamp(static_cast<float>(damageSum) / kFullDamage, 0.0f, 1.0f);
    const float half = maxZoneSize * 0.5f;
    const float size = std::clamp(
        (emptyZoneSize + t * half + half * static_cast<float>(count) / kFullArmy) * kSizeScale, 0.0f, maxZoneSize);
    tr->SetLocalScale(glm::vec3(size));
}

std::int32_t EntityZone::GetEntityHealth() const {
    std::int32_t sum = 0;
    for (const Entity* unit : allEntity) {
        if (unit != nullptr && !unit->isDeath) sum += unit->currentHealth;
    }
    return sum;
}

std::int32_t EntityZone::GetEntityDamage() const {
    std::int32_t sum = 0;
    for (const Entity* unit : allEntity) {
        if (unit != nullptr && !unit->isDeath) sum += unit->currentDamage;
    }
    return sum;
}

// --- Formation --------------------------------------------------------------------------------

Transform* EntityZone::AnchorFor(EntityType type, std::size_t index) const {
    const std::vector<Transform*>& anchors = anchors_[static_cast<std::size_t>(type)];
    return index < anchors.size() ? anchors[index] : nullptr;
}

// With mainSpeed 4, a dragon or monster 2.2 m behind its anchor gets 2.2 / 1.1 + 4 = 6 and still 4
// once there. A chest gets 2.2 * 4 / 1.1 = 8 but drops to 0 on its anchor, so it comes to rest
// instead of keeping a walking pace.
float EntityZone::FormationSpeed(EntityType type, float distance) const {
    if (type == EntityType::MoneyChest) return distance * mainSpeed / kCatchUpDistance;
    return distance / kCatchUpDistance + mainSpeed;
}

void EntityZone::OnPhysicsStep() {
    // Formation orders must stop during a fight, or they would pull units back from the enemies
    // GiveTargets chose.
    if (allEntity.empty() || GameController::Instante->IsArenaFrozen() || isFighting) return;
    ForEachAnchoredUnit([this](Entity& unit, const Transform& anchor) {
        const glm::vec3 target = anchor.Position();
        unit.MoveToPosition(target);
        const float distance = glm::distance(target, unit.tr->Position());
        if (unit.agent != nullptr) unit.agent->SetSpeed(FormationSpeed(unit.entityType, distance));
    });
}

void EntityZone::StopUnits() {
    for (Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        if (unit->agent != nullptr && unit->agent->IsOnNavMesh() && unit->agent->IsActiveAndEnabled()) {
            unit->agent->SetStopped(true);
        }
        // Sent even to a unit whose agent is missing, disabled or off the mesh.
        if (unit->anim != nullptr) unit->anim->SetTrigger("Idle");
    }
}

void EntityZone::TeleportEntityToAnchors() {
    ForEachAnchoredUnit([this](Entity& unit, const Transform& anchor) {
        unit.tr->SetPosition(anchor.Position());
        // On the anchor now: the speed it keeps there (the navigation takes the move next frame).
        if (unit.agent != nullptr) unit.agent->SetSpeed(FormationSpeed(unit.entityType, 0.0f));
    });
}

// --- Fights ---------------------------------------------------------------------------------

Routine EntityZone::StartFight(EntityZone& enemyZone) {
    Vibrate(kFightPulseMilliseconds, kFightPulseAmplitude);
    core::AudioManager::Play(core::sounds::kFight);  // both zones ask within a frame: heard once
    enemyTargetZone = &enemyZone;
    isFighting = true;
    // A zone that travels by itself (a bot zone) holds still while its units fight.
    if (auto* ownAgent = Object().GetComponent<nav::NavAgent>()) ownAgent->SetEnabled(false);
    TuneAgentsForMelee();
    // Targets go out before the check, so units have enemies from the first pass. An enemy zone
    // with no units loses at once, before any wait. The base LoseFight clears the loser's
    // isFighting, which ends its own loop without a second result.
    while (isFighting) {
        GiveTargets(enemyZone);
        if (!enemyZone.HasLivingUnit()) {
            enemyZone.LoseFight();
            WinFight();
            co_return;
        }
        co_await NextPhysicsStep{};
    }
}

void EntityZone::TuneAgentsForMelee() {
    for (Entity* unit : allEntity) {
        if (unit == nullptr || unit->agent == nullptr) continue;
        const MeleeTuning& tuning = kMeleeTuning[static_cast<std::size_t>(unit->entityType)];
        unit->agent->SetRadius(tuning.radius);
        unit->agent->SetStoppingDistance(tuning.stoppingDistance);
    }
}

// Fills only empty targets, so a unit sticks with its enemy even when another comes nearer, and
// repeating this each physics step costs a search only for units without one.
void EntityZone::GiveTargets(const EntityZone& enemyZone) {
    for (Entity* unit : allEntity) {
        // A dead unit would ignore the target anyway.
        if (unit == nullptr || unit->enemyTarget != nullptr || unit->animationState == units::AnimationState::Death) {
            continue;
        }
        const glm::vec3 from = unit->tr->Position();
        Entity* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (Entity* enemy : enemyZone.allEntity) {
            if (enemy == nullptr || enemy->isDeath) continue;
            const float distance = glm::distance(from, enemy->tr->Position());
            if (distance < nearestDistance) {  // strictly: on a tie the earlier enemy stays
                nearest = enemy;
                nearestDistance = distance;
            }
        }
        if (nearest != nullptr) unit->SetTargetEnemy(nearest);
    }
}

bool EntityZone::HasLivingUnit() const {
    return std::any_of(allEntity.begin(), allEntity.end(),
                       [](const Entity* unit) { return unit != nullptr && !unit->isDeath; });
}

// Winning and losing share one cleanup; overrides add what differs. BotZone calls this base first
// because EndFight releases the agents that StopUnits then halts.
void EntityZone::WinFight() { EndFight(); }

void EntityZone::LoseFight() { EndFight(); }

// Undoes TuneAgentsForMelee and drops all targets. Speed is left alone, since the next formation
// step sets it again.
void EntityZone::EndFight() {
    isFighting = false;
    for (Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        unit->enemyTarget = nullptr;
        if (unit->agent == nullptr) continue;
        unit->agent->SetStoppingDistance(units::kDefaultStoppingDistance);
        if (unit->agent->IsOnNavMesh() && unit->agent->IsActiveAndEnabled()) unit->agent->SetStopped(false);
        unit->agent->SetRadius(kRoamingRadius);
    }
    Vibrate(kFightPulseMilliseconds, kFightPulseAmplitude);
}

void EntityZone::Vibrate(std::int32_t milliseconds, std::int32_t amplitude) {
    GetRuntime().GetServices().haptics.Vibrate(milliseconds, amplitude, false);
}

}  // namespace ember::arena
