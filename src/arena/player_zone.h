#pragma once
// The player's army in the arena. STAND-IN: only the entry a bot zone uses when the last bot zone
// has been eliminated outside the circle; the joystick steering, the circle ring and the player's
// side of winning and losing join it with the battle flow.
#include "arena/entity_zone.h"

namespace ember::arena {

class PlayerZone : public EntityZone {
public:
    using EntityZone::EntityZone;

    /// Ends the running fight as won, from outside the fight routines.
    void WinFightVoid() { WinFight(); }
};

}  // namespace ember::arena
