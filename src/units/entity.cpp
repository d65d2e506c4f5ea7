/*
 * Runs one unit as a small state machine, advanced once per physics step. Each step first glides
 * the unit towards its board position; unless it is merge-idle or dead, it then follows and
 * attacks its target, or without one shows walking or standing by its agent's speed. Attacks go
 * round through the animation: the step fires the trigger, the hit takes health, and the end event
 * returns the state to Idle so the next step can attack again. Death holds that state until
 * ResetStats, run on each activation, makes the unit usable again.
 */
#include "units/entity.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer_event.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/visual/particle_effect.h"
#include "units/unit_events.h"

namespace ember::units {
namespace {

constexpr float kAttackSpeedSquared = 0.25f;  // (m/s)²: slower than 0.5 m/s counts as standing
constexpr float kWalkSpeedSquared = 1.0f;     // (m/s)²: faster than 1 m/s shows the walk
constexpr float kTurnRate = 2.5f;             // slerp factor per second while facing a target
constexpr float kGlideRate = 10.0f;           // share of the way per second on the board
constexpr float kGlideSnap = 0.1f;            // m: closer than this the glide lands exactly

}  // namespace

Entity::Entity(GameObject& object) : Behaviour(object) {
    // The animations reach these three by name.
    DefineOperation("AttackVFX", [this] { AttackVFX(); });
    DefineOperation("AttackAnimationEnd", [this] { AttackAnimationEnd(); });
    DefineOperation("DeathDisableEntity", [this] { DeathDisableEntity(); });
}

void Entity::OnCreate() {
    // The other three components may be missing and are tested before use; the transform is used
    // untested.
    tr = &GetTransform();
    agent = Object().GetComponent<nav::NavAgent>();
    dragCollider = Object().GetComponent<physics::Collider>();
    anim = Object().GetComponent<anim::AnimationController>();
}

void Entity::OnActivate() { ResetStats(); }

void Entity::ResetStats() {
    if (agent != nullptr) {
        // Enabling comes first, because the stop flag is cleared only on an active agent that
        // stands on the mesh.
        agent->SetEnabled(true);
        if (agent->IsOnNavMesh() && agent->IsActiveAndEnabled()) agent->SetStopped(false);
        agent->SetStoppingDistance(kDefaultStoppingDistance);
    }
    enemyTarget = nullptr;
    isDeath = false;
    currentHealth = health;
    currentDamage = damage;
    PlayStepEffect(false);
    animationState = AnimationState::Idle;
}

void Entity::OnPhysicsStep() {
    const float dt = GetRuntime().GetClock().DeltaTime();
    // Runs before the state check, so merge-idle units on the board still glide.
    Glide(dt);
    if (animationState == AnimationState::MergeIdle || animationState == AnimationState::Death) return;
    if (enemyTarget != nullptr) {
        FollowTarget(dt);
    } else {
        WalkOrStand();
    }
}

// A gliding unit is moved by the board, not by the crowd: with its agent on, every warp onto
// the glide's next point would shove the units it passes off their cells and turn them.
void Entity::Glide(float dt) {
    if (!dragPos) return;
    SetAgentEnabled(false);
    const glm::vec3 target = *dragPos;
    const glm::vec3 position = tr->Position();
    // Covers a share of the remaining way, so the glide slows as it nears. With dt 0.02 s each
    // step takes 20%: from 1 m away, 0.8 m is left, then 0.64 m, and the eleventh step comes
    // within the snap distance. The clamp keeps a long step from overshooting.
    const glm::vec3 next = position + (target - position) * std::clamp(dt * kGlideRate, 0.0f, 1.0f);
    if (glm::distance(next, target) <= kGlideSnap) {
        tr->SetPosition(target);
        dragPos.reset();
        if (!isHeldOnBoard) SetAgentEnabled(true);  // landed; a held unit stays off until its drop lands
    } else {
        tr->SetPosition(next);
    }
}

void Entity::FollowTarget(float dt) {
    // Only a unit already moving is sent on towards its target; one slower than 0.5 m/s, or
    // without an agent, turns and attacks where it is.
    if (SquaredSpeed() >= kAttackSpeedSquared) {
        MoveToPosition(enemyTarget->tr->Position());
        return;
    }
    glm::vec3 look = enemyTarget->tr->Position() - tr->Position();
    // Height is dropped so that the unit turns without tilting.
    look.y = 0.0f;
    tr->SetRotation(math::Slerp(tr->Rotation(), math::LookRotation(look), dt * kTurnRate));
    // Turning continues during an attack, but the trigger fires once per attack, until
    // AttackAnimationEnd leaves this state.
    if (animationState == AnimationState::Attack) return;
    if (agent != nullptr) agent->SetStopped(true);
    SetAnimationTrigger("Move", "Attack");
    animationState = AnimationState::Attack;
}

void Entity::WalkOrStand() {
    // A unit at 0.8 m/s has a squared speed of 0.64: without a target it is shown standing, while
    // with one it still counts as moving.
    if (SquaredSpeed() > kWalkSpeedSquared) {
        if (animationState == AnimationState::Move) return;
        SetAnimationTrigger("Idle", "Move");
        PlayStepEffect(true);
        animationState = AnimationState::Move;
    } else {
        if (animationState == AnimationState::Idle) return;
        SetAnimationTrigger("Move", "Idle");
        PlayStepEffect(false);
        animationState = AnimationState::Idle;
    }
}

float Entity::SquaredSpeed() const {
    if (agent == nullptr) return 0.0f;
    const glm::vec3 velocity = agent->Velocity();
    return glm::dot(velocity, velocity);
}

void Entity::SetAnimationTrigger(const char* clear, const char* set) {
    if (anim == nullptr) return;
    // Clears the opposite request, so that one still waiting cannot play after the new one.
    anim->ResetTrigger(clear);
    anim->SetTrigger(set);
}

void Entity::PlayStepEffect(bool play) {
    if (stepVFX == nullptr) return;
    if (play) {
        stepVFX->Play();
    } else {
        stepVFX->Stop();
    }
}

void Entity::Hit() {
    if (enemyTarget == nullptr) return;
    Entity& target = *enemyTarget;
    // A target another unit has killed already is neither hit nor killed (nor paid) again.
    if (!target.isDeath) {
        target.currentHealth -= currentDamage;
        core::AudioManager::Play(core::sounds::kHit);
        // Health may end below zero: 30 less a hit of 40 leaves -10, which kills just as 0 does.
        if (target.currentHealth <= 0) target.Death(true);
    }
    // Also lets go of a target that another unit killed before this hit landed.
    if (target.isDeath) enemyTarget = nullptr;
}

void Entity::AttackAnimationEnd() {
    // An end event arriving after death must not return the unit to Idle, or it would walk and
    // fight again.
    if (animationState != AnimationState::Death) animationState = AnimationState::Idle;
}

void Entity::SetTargetEnemy(Entity* target) {
    if (animationState == AnimationState::Death) return;
    enemyTarget = target;
    PlayStepEffect(false);
    // Leaving Attack lets the next step start on the new target without waiting for the old
    // animation to end. A null target is accepted and ends the pursuit.
    animationState = AnimationState::Idle;
}

void Entity::MoveToPosition(glm::vec3 position) {
    if (agent == nullptr) {
        tr->SetPosition(position);
        return;
    }
    if (agent->IsOnNavMesh()) {
        agent->SetDestination(position);
    } else {
        // Off the mesh no path can be followed, so the unit is placed there directly.
        agent->Warp(position);
    }
}

void Entity::SetMergeIdle(bool enable) {
    // A death trigger still pending would otherwise play over the merge pose.
    if (anim != nullptr) anim->ResetTrigger("Die");
    if (enable) {
        animationState = AnimationState::MergeIdle;
        if (anim != nullptr) anim->SetTrigger("MergeIdle");
    } else {
        animationState = AnimationState::Idle;
        if (anim != nullptr) anim->SetTrigger("Idle");
    }
    PlayStepEffect(false);
}

void Entity::MergeShow() {
    if (anim != nullptr) anim->ResetTrigger("Die");
    animationState = AnimationState::MergeIdle;
    if (anim != nullptr) anim->SetTrigger("MergeShow");
}

void Entity::Death(bool collectMoney) {
    PlayStepEffect(false);
    if (agent != nullptr) agent->SetEnabled(false);
    enemyTarget = nullptr;
    isDeath = true;
    if (anim != nullptr) {
        anim->ResetTrigger("Attack");
        anim->ResetTrigger("Idle");
        anim->ResetTrigger("Move");
        anim->SetTrigger("Die");
    }
    animationState = AnimationState::Death;
    // Announced after the state is set, so listeners already see a dead unit. Only enemies killed
    // with `collectMoney` are reported.
    if (isEnemyEntity && collectMoney && UnitEvents::Instante != nullptr) UnitEvents::Instante->enemyFell.Announce(*this);
    Vibrate(50, 2);
    core::AudioManager::Play(core::sounds::kUnitDown);
}

void Entity::DeathDisableEntity() {
    // ResetStats clears the flag, so a late event from the old death cannot hide a unit already
    // back in use.
    if (isDeath) Object().SetActive(false);
}

void Entity::Vibrate(std::int32_t milliseconds, std::int32_t amplitude) {
    GetRuntime().GetServices().haptics.Vibrate(milliseconds, amplitude);
}

void Entity::OnPointerPress(const PointerEvent& event) {
    if (UnitEvents::Instante != nullptr) UnitEvents::Instante->pressed.Announce(*this, event);
}

void Entity::OnPointerDrag(const PointerEvent& event) {
    if (UnitEvents::Instante != nullptr) UnitEvents::Instante->dragged.Announce(*this, event);
}

void Entity::OnPointerRelease(const PointerEvent& event) {
    if (UnitEvents::Instante != nullptr) UnitEvents::Instante->released.Announce(*this, event);
}

void Entity::SetAgentEnabled(bool enabled) {
    if (agent != nullptr) agent->SetEnabled(enabled);
}

}  // namespace ember::units
