#pragma once
// A mage: its hit casts a projectile from the projectile anchor along the mage's own facing
// (whatever way the anchor turns with the casting hand). It varies its idle pose and keeps the
// entityType it was made with (Dragon), so it stands on a dragon anchor.
#include <cstdint>
#include <string>

#include "units/entity.h"

namespace ember::units {

class Mage : public Entity {
public:
    explicit Mage(GameObject& object);

    std::int32_t idleAnimationCount = 0;    // idle variants
    Transform* projectileAnchor = nullptr;  // borrowed; none: no projectile
    std::string projectileTemplate;         // pool name of the projectile

    /// Perhaps starts blending towards another idle variant; also an animation operation.
    void ChangeIdleState();
    void AttackVFX() override;
    void OnStart() override;
};

}  // namespace ember::units
