/*
 * Lands the monster's hit first and then starts its effects and optional projectile, so the damage
 * waits for neither.
 */
#include "units/monster.h"

#include "platform/runtime/transform.h"
#include "platform/visual/particle_effect.h"
#include "units/projectile_launch.h"

namespace ember::units {

void Monster::OnStart() { entityType = EntityType::Monster; }

void Monster::AttackVFX() {
    Hit();
    // Empty slots in the list are skipped.
    for (ParticleEffect* effect : _particleSystem) {
        if (effect != nullptr) effect->Play();
    }
    if (projectileAnchor != nullptr) {
        LaunchProjectile(projectileTemplate, projectileAnchor->Position(), projectileAnchor->Rotation());
    }
}

}  // namespace ember::units
