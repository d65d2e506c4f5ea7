#include "arena/bot_zone.h"

#include <glm/geometric.hpp>

#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::arena {
namespace {

constexpr float kTau = 6.2831855f;
constexpr float kTinyDirection = 1e-5f;  // m: closer than this, "away" has no direction

float CircleSize() { return GameController::Instante->circleZone->zone->LocalScale().x; }

}  // namespace

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

void BotZone::OnCreate() {
    EntityZone::OnCreate();
    agent = Object().GetComponent<nav::NavAgent>();
}

void BotZone::OnActivate() {
    EntityZone::OnActivate();
    ResetBot();
}

void BotZone::OnDeactivate() {
    EntityZone::OnDeactivate();
    ClearEntity(true);
}

float BotZone::Size() const { return tr->LocalScale().x; }

// --- The army ---------------------------------------------------------------------------------

void BotZone::SetEntity(std::vector<units::Entity*> entity) {
    EntityZone::SetEntity(std::move(entity));
    ForEachAnchoredUnit([](units::Entity& unit, const Transform& anchor) {
        unit.agent->SetEnabled(false);
        unit.tr->SetPosition(anchor.Position());
        unit.agent->SetEnabled(true);
    });
    for (units::Entity* unit : allEntity) unit->isEnemyEntity = true;
}

void BotZone::SetEntityActive() {
    for (units::Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        if (unit->agent != nullptr) unit->agent->SetEnabled(true);
        if (unit->dragCollider != nullptr) unit->dragCollider->SetEnabled(false);  // no picking up in the arena
        if (unit->agent != nullptr && unit->agent->IsOnNavMesh() && unit->agent->IsActiveAndEnabled()) {
            unit->agent->SetStopped(false);
        }
    }
}

void BotZone::ResetBot() {
    time = 0.0f;
    timeOutsideZone = 0.0f;
    if (agent != nullptr) agent->SetEnabled(true);
    enemyTargetZone = nullptr;
    movePosition = glm::vec3(0.0f);
}

// --- Steering ---------------------------------------------------------------------------------

// The two angles and the two radii are drawn apart, so destinations fill the square of
// half-width c - sb rather than a disc; the order of the draws keeps seeded runs repeatable.
void BotZone::MoveToRandomPosition() {
    if (isFighting) return;
    Random& random = GetRuntime().GetRandom();
    const float reach = CircleSize() - Size();
    const float a = std::sin(kTau * random.Range(0.0f, 1.0f));
    const float r1 = random.Range(0.0f, reach);
    const float b = std::cos(kTau * random.Range(0.0f, 1.0f));
    const float r2 = random.Range(0.0f, reach);
    movePosition = glm::vec3(a * r1, 0.0f, b * r2);
    if (agent != nullptr) agent->SetDestination(movePosition);
    time = random.Range(0.0f, stayTime);
}

void BotZone::MoveAwayFromPlayer() { MoveAwayFrom(*GameController::Instante->playerZone->tr); }

void BotZone::MoveAwayFromBot(const Transform& other) { MoveAwayFrom(other); }

// The point on the far side of the arena's centre, measured from the origin (not from this
// zone): far enough from the centre for both zones to pass.
void BotZone::MoveAwayFrom(const Transform& other) {
    time = GetRuntime().GetRandom().Range(0.0f, stayTime);
    glm::vec3 toOther = other.Position() - tr->Position();
    toOther.y = 0.0f;
    const float length = glm::length(toOther);
    const glm::vec3 direction = length > kTinyDirection ? toOther / length : glm::vec3(0.0f);
    movePosition = -direction * (Size() + other.LocalScale().x);
    SendAgentIfOnMesh();
}

void BotZone::SendAgentIfOnMesh() {
    if (agent != nullptr && agent->IsOnNavMesh() && agent->IsActiveAndEnabled()) agent->SetDestination(movePosition);
}

void BotZone::OnPhysicsStep() {
    EntityZone::OnPhysicsStep();
    if (isFighting) return;
    GameController& game = *GameController::Instante;
    if (game.IsArenaFrozen()) {
        if (agent != nullptr) agent->SetEnabled(false);  // frozen while a result or the chest panel shows
        return;
    }
    PlayerZone& player = *game.playerZone;
    const glm::vec3 position = tr->Position();
    const float sb = Size();
    const float sp = player.tr->LocalScale().x;
    const float toPlayer = GroundDistance(position, player.tr->Position());
    if (player.isFighting) {
        if (toPlayer <= sb / kKeepClearDivisor + sp / kKeepClearDivisor) MoveAwayFromPlayer();
    } else if (toPlayer <= sb / kTouchDivisor + sp / kTouchDivisor) {
        StartFightWithPlayer(player);
    }
    if (timeOutsideZone >= kEliminationSeconds) {
        LoseFight();  // emptied and switched off
        // Counted after this zone switched itself off. The player's zone may still be fighting
        // the last bot zone: that fight decides the battle, not this elimination.
        if (LevelController::Instante->BotsInLevel() <= 1 && !player.isFighting) player.WinFightVoid();
        return;
    }
    const float step = GetRuntime().GetClock().DeltaTime();
    if (GroundDistance(position, glm::vec3(0.0f)) > CircleSize() - sb / 2.0f) {
        timeOutsideZone += step;
        MoveToRandomPosition();
    } else {
        timeOutsideZone = 0.0f;
    }
    if (GroundDistance(position, movePosition) <= kArrivalDistance) {
        time -= step;
        if (time <= 0.0f) MoveToRandomPosition();
    }
}

// Both fight routines run on this zone, so switching it off ends both sides' routines.
void BotZone::StartFightWithPlayer(EntityZone& player) {
    GameController& game = *GameController::Instante;
    game.SetFighting(true);
    game.SetBattleView(tr->Position());
    StartRoutine(StartFight(player));
    StartRoutine(player.StartFight(*this));
}

void BotZone::OnTriggerEnter(physics::Collider& other) {
    if (other.Object().Tag() == "Zone") MoveToRandomPosition();
}

void BotZone::OnTriggerStay(physics::Collider& other) {
    if (other.Object().Tag() == "Bot") MoveAwayFromBot(other.GetTransform());
}

// --- End of a fight ---------------------------------------------------------------------------

void BotZone::WinFight() {
    EntityZone::WinFight();
    enemyTargetZone = nullptr;
    StopUnits();
}

void BotZone::LoseFight() {
    EntityZone::LoseFight();
    ClearEntity(true);
    enemyTargetZone = nullptr;
    Object().SetActive(false);
}

}  // namespace ember::arena
