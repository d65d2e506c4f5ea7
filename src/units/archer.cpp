/*
 * Shoots along the projectile anchor's rotation, or the archer's own without one.
 */
#include "units/archer.h"

#include "platform/runtime/transform.h"

namespace ember::units {

void Archer::AttackVFX() {
    ShootTurned(projectileAnchor != nullptr ? projectileAnchor->Rotation() : tr->Rotation());
}

}  // namespace ember::units
