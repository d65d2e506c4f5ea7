#pragma once
// The back key (Escape in the window and in the page, a phone's back button) closes the
// topmost open panel the way its own close control does; with no such panel open it does
// nothing. The press comes through the input queue, so recordings hold it and replays repeat it.
#include <functional>
#include <vector>

#include "platform/runtime/component.h"

namespace ember::ui {

class BackKey : public Behaviour {
public:
    using Behaviour::Behaviour;

    struct Panel {
        GameObject* object = nullptr;  // open while active in the hierarchy
        std::function<void()> close;
    };
    /// The panels the key closes, topmost first (the scene draws later panels over earlier ones).
    std::vector<Panel> panels;

protected:
    void OnFrame() override;
};

}  // namespace ember::ui
