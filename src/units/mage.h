#pragma once
// A mage: its hit casts a projectile from the projectile anchor along the mage's own facing
// (whatever way the anchor turns with the casting hand).
#include "units/ranged_unit.h"

namespace ember::units {

class Mage : public RangedUnit {
public:
    using RangedUnit::RangedUnit;
    void AttackVFX() override;
};

}  // namespace ember::units
