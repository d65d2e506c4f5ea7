#pragma once
// A dragon: its hit plays one effect, or none.
#include "units/entity.h"

namespace ember::units {

class Dragon : public Entity {
public:
    using Entity::Entity;

    ParticleEffect* _particleSystem = nullptr;  // borrowed, a child effect; may be none

    void AttackVFX() override;
    void OnStart() override;
};

}  // namespace ember::units
