#include "units/mage.h"

#include "platform/runtime/transform.h"
#include "units/idle_variation.h"
#include "units/projectile_launch.h"

namespace ember::units {

Mage::Mage(GameObject& object) : Entity(object) {
    DefineOperation("ChangeIdleState", [this] { ChangeIdleState(); });
}

void Mage::OnStart() { ChangeIdleState(); }

void Mage::ChangeIdleState() { units::ChangeIdleState(*this, idleAnimationCount); }

void Mage::AttackVFX() {
    Hit();
    if (projectileAnchor != nullptr) {
        LaunchProjectile(projectileTemplate, projectileAnchor->Position(), tr->Rotation());
    }
}

}  // namespace ember::units
