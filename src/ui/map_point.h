#pragma once
// One chest marker over a slot of the lobby's level map: a closed or an opened chest.
#include <string>

#include "arena/level_controller.h"
#include "platform/runtime/component.h"

namespace ember::ui {

class Image;

class MapPoint : public Behaviour {
public:
    using Behaviour::Behaviour;

    Image* icon = nullptr;
    std::string closedChest;  // sprite names
    std::string openedChest;

    /// Shows the chest's state; a value outside the enumeration leaves the sprite as it is.
    void SetType(arena::MapPointType newType);
};

}  // namespace ember::ui
