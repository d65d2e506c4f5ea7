#include "arena/player_zone.h"

#include <array>
#include <cmath>

#include "arena/camera_controller.h"
#include "arena/entity_zone_target_indicator.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "platform/ui/joystick.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::arena {
namespace {

// Points round the ring's rim tested against the navigation surface: eight keep the whole ring
// on a square ground and on any edge straighter than the ring is wide.
constexpr int kRimPoints = 8;
constexpr float kTau = 6.2831853f;

}  // namespace

void PlayerZone::OnStart() {
    _collider = Object().GetComponent<physics::Collider>();
    StartRoutine(SpawnTargetIndicator());
}

Routine PlayerZone::SpawnTargetIndicator() {
    co_await EndOfFrame{};
    targetIndicator = GameController::Instante->AddTargetIndicator(*this, true);
}

void PlayerZone::EnableCircle() {
    circle->SetActive(true);
    tr->SetPosition(kArenaEntryPoint);
    if (_collider != nullptr) _collider->SetEnabled(true);
    if (targetIndicator != nullptr) StartRoutine(targetIndicator->UpdateVariables());
    for (units::Entity* unit : allEntity) unit->SetMergeIdle(false);
}

void PlayerZone::DisableCircle() {
    circle->SetActive(false);
    if (_collider != nullptr) _collider->SetEnabled(false);
    enemyTargetZone = nullptr;
}

void PlayerZone::SetEntity(std::vector<units::Entity*> entity) {
    EntityZone::SetEntity(std::move(entity));
    // Set after the base call, on the units allEntity holds by then.
    for (units::Entity* unit : allEntity) unit->isEnemyEntity = false;
}

void PlayerZone::UpdateZoneSize() {
    EntityZone::UpdateZoneSize();
    // The camera gets a share of the largest size: scale 5 with a maximum of 10 gives 0.5.
    CameraController::Instante->SetCameraDistance(tr->LocalScale().x / maxZoneSize);
}

// --- Steering -------------------------------------------------------------------------------

void PlayerZone::OnPhysicsStep() {
    EntityZone::OnPhysicsStep();
    if (isFighting || GameController::Instante->IsArenaFrozen()) return;
    Steer(GetRuntime().GetClock().DeltaTime());
}

void PlayerZone::Steer(float dt) {
    if (joystick_ == nullptr) joystick_ = FindJoystick(GetRuntime());
    if (joystick_ == nullptr) return;
    const float h = joystick_->Horizontal();
    const float v = joystick_->Vertical();
    const bool isStill = h == 0.0f && v == 0.0f;
    // A stick moves the zone only off both axes; a key held alone still moves it.
    if (isStill || ((h == 0.0f || v == 0.0f) && !joystick_->IsKeyDriven())) return;
    const glm::vec3 step(h * dt * moveSpeed, 0.0f, v * dt * moveSpeed);
    const glm::vec3 target = StepOnGround(tr->Position(), step);
    if (rb != nullptr && target != tr->Position()) rb->MovePosition(target);
    Transform& ring = circle->GetTransform();
    const glm::quat facing = math::LookRotation(glm::normalize(step));
    ring.SetRotation(math::RotateTowards(ring.Rotation(), facing, glm::radians(rotationSpeed * dt)));
}

glm::vec3 PlayerZone::StepOnGround(glm::vec3 from, glm::vec3 step) const {
    if (GetRuntime().GetServices().navigation.Mesh() == nullptr) return from + step;
    // A zone already partly off the ground (an army grown at the edge) may still move to where no
    // fewer of its rim points stand on it, so it is never stuck; it never moves farther out.
    const int held = RimPointsOnGround(from);
    for (const glm::vec3 tried : {step, glm::vec3(step.x, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, step.z)}) {
        if (tried == glm::vec3(0.0f)) continue;
        if (RimPointsOnGround(from + tried) >= held) return from + tried;
    }
    return from;
}

int PlayerZone::RimPointsOnGround(glm::vec3 centre) const {
    const nav::NavMesh& mesh = *GetRuntime().GetServices().navigation.Mesh();
    const float radius = circle->GetTransform().LossyScale().x;  // the ring's mesh is one unit across its radius
    int onGround = 0;
    for (int k = 0; k < kRimPoints; ++k) {
        const float angle = kTau * static_cast<float>(k) / static_cast<float>(kRimPoints);
        const glm::vec3 rim = centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        if (mesh.IsOnMesh(rim)) ++onGround;
    }
    return onGround;
}

// --- The end of a fight -----------------------------------------------------------------------

void PlayerZone::WinFight() {
    EntityZone::WinFight();
    GameController& game = *GameController::Instante;
    game.SetFighting(false);
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
    const bool chests = game.CollectChests();  // before the test below: a payout may hold a battle that goes on
    if (LevelController::Instante->HaveBotsInLevel()) return;
    if (!chests) StartRoutine(game.WinBattle());
    StopUnits();
}

void PlayerZone::LoseFight() {
    EntityZone::LoseFight();
    ClearEntity(true);
    circle->SetActive(false);
    GameController& game = *GameController::Instante;
    game.SetFighting(false);
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
    StartRoutine(game.LoseBattle());
    // enemyTargetZone stays on the winner: the lose sequence frames its army.
}

}  // namespace ember::arena
