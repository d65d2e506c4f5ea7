#include "units/archer.h"

#include "platform/runtime/transform.h"
#include "units/idle_variation.h"
#include "units/projectile_launch.h"

namespace ember::units {

Archer::Archer(GameObject& object) : Entity(object) {
    DefineOperation("ChangeIdleState", [this] { ChangeIdleState(); });
}

void Archer::OnStart() { ChangeIdleState(); }

void Archer::ChangeIdleState() { units::ChangeIdleState(*this, idleAnimationCount); }

void Archer::AttackVFX() {
    Hit();
    if (projectileAnchor != nullptr) {
        LaunchProjectile(projectileTemplate, projectileAnchor->Position(), projectileAnchor->Rotation());
    }
}

}  // namespace ember::units
