#pragma once
// What archers and mages share: a projectile fired from an anchor on each hit, idle variants,
// and no entityType of their own (they keep Dragon, so they stand on dragon anchors).
#include <cstdint>
#include <string>

#include "units/entity.h"

namespace ember::units {

class RangedUnit : public Entity {
public:
    explicit RangedUnit(GameObject& object);

    std::int32_t idleAnimationCount = 0;    // idle variants
    Transform* projectileAnchor = nullptr;  // borrowed; none: no projectile
    std::string projectileTemplate;         // pool name of the projectile

    /// Perhaps starts blending towards another idle variant; also an animation operation.
    void ChangeIdleState();
    void OnStart() override;

protected:
    /// The hit, then the projectile at the anchor turned as given.
    void ShootTurned(const glm::quat& rotation);
};

}  // namespace ember::units
