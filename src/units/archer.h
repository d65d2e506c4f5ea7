#pragma once
// An archer: its hit shoots a projectile turned like the projectile anchor.
#include "units/ranged_unit.h"

namespace ember::units {

class Archer : public RangedUnit {
public:
    using RangedUnit::RangedUnit;
    void AttackVFX() override;
};

}  // namespace ember::units
