#pragma once
// An archer: its hit shoots a projectile turned like the projectile anchor. It varies its idle
// pose and keeps the entityType it was made with (Dragon), so it stands on a dragon anchor.
#include <cstdint>
#include <string>

#include "units/entity.h"

namespace ember::units {

class Archer : public Entity {
public:
    explicit Archer(GameObject& object);

    std::int32_t idleAnimationCount = 0;    // idle variants
    Transform* projectileAnchor = nullptr;  // borrowed; none: no projectile
    std::string projectileTemplate;         // pool name of the projectile

    /// Perhaps starts blending towards another idle variant; also an animation operation.
    void ChangeIdleState();
    void AttackVFX() override;
    void OnStart() override;
};

}  // namespace ember::units
