#pragma once
// A monster: its hit plays all of its effects and, with a projectile anchor, throws a
// projectile turned like the anchor.
#include <string>
#include <vector>

#include "units/entity.h"

namespace ember::units {

class Monster : public Entity {
public:
    using Entity::Entity;

    std::vector<ParticleEffect*> _particleSystem;  // borrowed child effects, played in order
    Transform* projectileAnchor = nullptr;         // borrowed; none: no projectile
    std::string projectileTemplate;                // pool name of the projectile

    void AttackVFX() override;
    void OnStart() override;
};

}  // namespace ember::units
