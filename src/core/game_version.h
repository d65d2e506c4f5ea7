#pragma once
// The version label of the loading screen.
#include "platform/runtime/component.h"

namespace ember::ui { class Text; }

namespace ember::core {

/// Shows "v" and the program's version each time its object becomes active.
class GameVersion : public Behaviour {
public:
    GameVersion(GameObject& object, ui::Text* txt) : Behaviour(object), txt(txt) {}
    ui::Text* txt;  // borrowed scene object, set by the scene content
    void OnActivate() override;
};

}  // namespace ember::core
