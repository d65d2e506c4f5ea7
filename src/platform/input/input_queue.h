#pragma once
// Input waiting for the next frame: pointer samples in order, and the joystick axes that a
// keyboard or a scenario holds. The window and the scenario runner feed the same queue.
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/pointer_event.h"

namespace ember {

class InputQueue {
public:
    void Push(PointerInput input) { pending_.push_back(input); }
    /// Hands over everything queued since the last call, in order.
    std::vector<PointerInput> Take() {
        std::vector<PointerInput> taken;
        taken.swap(pending_);
        return taken;
    }
    [[nodiscard]] bool IsEmpty() const { return pending_.empty(); }

    /// Axes held from outside the screen (keys, a scenario); zero when nothing holds them.
    void SetHeldAxes(glm::vec2 axes) { heldAxes_ = axes; }
    [[nodiscard]] glm::vec2 HeldAxes() const { return heldAxes_; }

private:
    std::vector<PointerInput> pending_;
    glm::vec2 heldAxes_{0.0f};
};

}  // namespace ember
