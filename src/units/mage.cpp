/*
 * Passes the unit's own rotation, not the anchor's, to ShootTurned.
 */
#include "units/mage.h"

#include "platform/runtime/transform.h"

namespace ember::units {

void Mage::AttackVFX() { ShootTurned(tr->Rotation()); }

}  // namespace ember::units
