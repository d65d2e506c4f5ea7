#pragma once
// Input waiting for the next frame: pointer samples in order, the joystick axes that a scenario
// or the keyboard holds, and the "back" request (Escape, a phone's back button). The window and
// the scenario runner feed the same queue.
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
    /// What the next Take hands over, left in place (a recording reads it).
    [[nodiscard]] const std::vector<PointerInput>& Pending() const { return pending_; }

    /// Keyboard text for the focused field, handed over after the frame's pointer samples.
    void PushText(TextInput input) { pendingText_.push_back(std::move(input)); }
    std::vector<TextInput> TakeText() {
        std::vector<TextInput> taken;
        taken.swap(pendingText_);
        return taken;
    }
    [[nodiscard]] const std::vector<TextInput>& PendingText() const { return pendingText_; }

    /// Axes held from outside the screen as a stick would hold them (a scenario); zero when
    /// nothing holds them.
    void SetHeldAxes(glm::vec2 axes) { heldAxes_ = axes; }
    [[nodiscard]] glm::vec2 HeldAxes() const { return heldAxes_; }
    /// Axes held by the keyboard (arrows, WASD); zero when no key is down. Kept apart from the
    /// stick's: a single key pushes along one axis, and a reader may treat that apart from a thumb.
    void SetKeyAxes(glm::vec2 axes) { keyAxes_ = axes; }
    [[nodiscard]] glm::vec2 KeyAxes() const { return keyAxes_; }

    /// Back was pressed: it lasts for the next frame only, for the topmost panel to claim.
    void RequestBack() { isBackRequested_ = true; }
    [[nodiscard]] bool IsBackRequested() const { return isBackRequested_; }
    /// True for the first caller after a request (the panel that closes on it); false after that,
    /// so one press never closes two panels.
    bool ClaimBack() {
        const bool claimed = isBackRequested_;
        isBackRequested_ = false;
        return claimed;
    }
    /// Called by the host after each frame: a press nobody claimed does not linger into a later
    /// frame, where it would close a panel opened since.
    void DropUnclaimedBack() { isBackRequested_ = false; }

private:
    std::vector<PointerInput> pending_;
    std::vector<TextInput> pendingText_;
    glm::vec2 heldAxes_{0.0f};
    glm::vec2 keyAxes_{0.0f};
    bool isBackRequested_ = false;
};

}  // namespace ember
