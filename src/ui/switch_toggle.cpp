#include "ui/switch_toggle.h"

#include <glm/geometric.hpp>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void SwitchToggle::OnCreate() {
    toggle = Object().GetComponent<Toggle>();
    if (handle != nullptr) {
        handlerImg = handle->Object().GetComponent<Image>();
        handlePosition = handle->desc.anchoredPosition;
    }
    if (toggle != nullptr) toggle->AddListener([this](bool on) { OnSwitch(on); });
    PlaceAtOnce();
}

void SwitchToggle::OnActivate() {
    if (toggle != nullptr) PlaceAtOnce();
}

void SwitchToggle::PlaceAtOnce() {
    if (toggle == nullptr || handle == nullptr) return;
    StopRoutine(moving_);
    const bool on = toggle->IsOn();
    handle->desc.anchoredPosition = Target(on);
    if (handlerImg != nullptr) handlerImg->sprite = on ? activeSprite : unactiveSprite;
}

void SwitchToggle::OnSwitch(bool on) {
    if (handle == nullptr) return;
    // A second change before the handle arrives takes over: two slides pulling towards both ends
    // would never arrive.
    StopRoutine(moving_);
    moving_ = StartRoutine(MoveHandle(on));
}

Routine SwitchToggle::MoveHandle(bool on) {
    const glm::vec2 target = Target(on);
    for (;;) {
        glm::vec2& at = handle->desc.anchoredPosition;
        const glm::vec2 left = target - at;
        const float distance = glm::length(left);
        at = distance <= kSwitchHandleStep ? target : at + left / distance * kSwitchHandleStep;
        const glm::vec2 after = target - at;
        if (glm::dot(after, after) < kSwitchArrivedSquared) break;
        co_await EndOfFrame{};  // frames, not game time: the switch moves while the settings hold the game
    }
    if (handlerImg != nullptr) handlerImg->sprite = on ? activeSprite : unactiveSprite;
}

}  // namespace ember::ui
