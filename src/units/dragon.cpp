/*
 * Marks the unit's type at start, and on attack applies damage before playing the optional effect.
 */
#include "units/dragon.h"

#include "platform/visual/particle_effect.h"

namespace ember::units {

void Dragon::OnStart() { entityType = EntityType::Dragon; }

void Dragon::AttackVFX() {
    Hit();
    if (_particleSystem != nullptr) _particleSystem->Play();
}

}  // namespace ember::units
