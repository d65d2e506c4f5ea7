#pragma once
// A unit, on the board or in the arena. It keeps its stats, walks through its navigation agent,
// turns towards the enemy its zone gives it, attacks it at the pace of its attack animation,
// loses health when hit and dies. The moment a hit lands is the attack animation's "AttackVFX"
// event; the end of an attack and of a death are "AttackAnimationEnd" and "DeathDisableEntity".
// Zones choose targets and decide fights; the pointer handlers announce presses on the unit to
// the board's drag gesture above (units::UnitEvents).
#include <cstdint>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/unit_catalogue.h"
#include "platform/runtime/component.h"

namespace ember {
class ParticleEffect;
namespace anim { class AnimationController; }
namespace nav { class NavAgent; }
namespace physics { class Collider; }
}  // namespace ember

namespace ember::units {

using core::AnimationState;
using core::EntityLVL;
using core::EntityType;

inline constexpr float kDefaultStoppingDistance = 0.5f;  // m, between fights

class Entity : public Behaviour {
public:
    explicit Entity(GameObject& object);

    // Editor values (set by the unit's template).
    std::string entityName;
    EntityLVL entityLVL = EntityLVL::LVL1;
    std::int32_t health = 0;
    std::int32_t damage = 0;
    ParticleEffect* stepVFX = nullptr;  // borrowed, may be none
    std::string nextLevelEntityName;

    // Taken when the component is created.
    physics::Collider* dragCollider = nullptr;
    anim::AnimationController* anim = nullptr;
    Transform* tr = nullptr;
    nav::NavAgent* agent = nullptr;

    // Run-time state.
    bool isDeath = false;
    Entity* enemyTarget = nullptr;
    std::int32_t currentHealth = 0;
    std::int32_t currentDamage = 0;
    std::optional<glm::vec3> dragPos;  // glide target on the board, while it glides
    bool isEnemyEntity = false;
    EntityType entityType = EntityType::Dragon;
    std::string positionNameOnLevel;
    AnimationState animationState = AnimationState::Idle;
    std::int32_t startGridIndex = 0;
    bool isHeldOnBoard = false;  // the board's drag gesture holds this unit: it lands without its agent

    void SetTargetEnemy(Entity* target);
    void SetAgentEnabled(bool enabled);  // the crowd agent, off while the board moves the unit
    void MoveToPosition(glm::vec3 position);
    void ResetStats();
    void SetMergeIdle(bool enable);
    void MergeShow();
    void Death(bool collectMoney);
    void DeathDisableEntity();
    void AttackAnimationEnd();
    /// The hit as the attack animation calls it; each kind adds what the hit looks like.
    virtual void AttackVFX() {}

    // Moments.
    void OnCreate() override;
    void OnActivate() override;
    void OnPhysicsStep() override;

    // The pointer on this unit, announced to the board's drag gesture (merge::DragGesture).
    void OnPointerPress(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerRelease(const PointerEvent& event) override;

protected:
    /// The damage of one hit on the target; every kind's AttackVFX starts with it.
    void Hit();
    void Vibrate(std::int32_t milliseconds, std::int32_t amplitude);

private:
    void Glide(float dt);
    void FollowTarget(float dt);
    void WalkOrStand();
    void SetAnimationTrigger(const char* clear, const char* set);
    void PlayStepEffect(bool play);
    [[nodiscard]] float SquaredSpeed() const;
};

}  // namespace ember::units
