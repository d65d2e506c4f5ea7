#pragma once
// Flies a projectile straight along its forward axis. It detects nothing and never ends its
// flight: the projectile's own content hides it.
#include "platform/runtime/component.h"

namespace ember::units {

inline constexpr float kDefaultProjectileSpeed = 15.0f;  // m/s

class ProjectileMover : public Behaviour {
public:
    using Behaviour::Behaviour;

    float speed = kDefaultProjectileSpeed;  // m/s along local +Z; 0 holds it in place
    Transform* tr = nullptr;                 // its own transform, taken when created

    void OnPhysicsStep() override;

protected:
    void OnCreate() override;
};

}  // namespace ember::units
