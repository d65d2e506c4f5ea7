#include "platform/ui/ui_elements.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ui {

Canvas* RectTransform::OwningCanvas() const {
    for (GameObject* at = &Object(); at != nullptr; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

ResolvedRect RectTransform::Resolve() const {
    const glm::vec2 screen(Object().GetRuntime().ScreenSize());
    if (auto* canvas = Object().GetComponent<Canvas>()) return CanvasRect(canvas->scaler, screen);
    for (GameObject* at = Object().Parent(); at != nullptr; at = at->Parent()) {
        if (auto* parent = at->GetComponent<RectTransform>()) return ui::Resolve(desc, parent->Resolve());
    }
    return ui::Resolve(desc, ScreenRect(screen));  // an element outside any canvas: the raw screen
}

void Button::Click() {
    // A listener may add listeners (or hide this button); call the ones present now.
    const auto listeners = onClick_;
    for (const auto& listener : listeners) listener();
}

void Toggle::SetIsOn(bool isOn, bool notify) {
    if (isOn == isOn_) return;
    isOn_ = isOn;
    if (!notify) return;
    const auto listeners = onValueChanged_;
    for (const auto& listener : listeners) listener(isOn_);
}

void Dropdown::SetValue(int index, bool notify) {
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    index = std::clamp(index, 0, last);
    if (index == value_) return;
    value_ = index;
    if (!notify) return;
    const auto listeners = onValueChanged_;
    for (const auto& listener : listeners) listener(value_);
}

void Dropdown::Click() {
    if (options.empty()) return;
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void InputField::Submit(std::string value) {
    text = std::move(value);
    focused_ = false;
    const auto listeners = onSubmit_;
    for (const auto& listener : listeners) listener(text);
}

}  // namespace ember::ui
