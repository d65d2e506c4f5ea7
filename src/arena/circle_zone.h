#pragma once
// The arena's closing circle, centred on the world origin. STAND-IN: only the circle's visual
// object, whose x scale is the size the arena reads; the closing itself joins it with the battle
// flow.
#include "platform/runtime/component.h"

namespace ember::arena {

class CircleZone : public Behaviour {
public:
    CircleZone(GameObject& object, Transform* zone) : Behaviour(object), zone(zone) {}

    Transform* zone = nullptr;  // borrowed: its x scale is the circle's size
};

}  // namespace ember::arena
