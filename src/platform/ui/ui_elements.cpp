/*
 * Places elements on the screen and carries out what controls do when clicked or typed into.
 * Placement recurses up through the parents' RectTransforms and is worked out afresh on each call.
 * Controls store their new value before telling listeners, and they loop over a copy of the
 * listener list. Focus is a flag on each input field, so finding or clearing it means walking the
 * active scene.
 */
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
    // A canvas object takes its rectangle from the scaler alone, so its own `desc` has no effect.
    if (auto* canvas = Object().GetComponent<Canvas>()) return CanvasRect(canvas->scaler, screen);
    for (GameObject* at = Object().Parent(); at != nullptr; at = at->Parent()) {
        // Ancestors without a RectTransform are passed over, so plain grouping objects do not
        // affect the layout.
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
    // With no options this is 0, which keeps the clamp range valid; with four, index 9 becomes 3.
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
    // Wraps round: with three options, value 2 steps to 0.
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

void InputField::Submit(std::string value) {
    text = std::move(value);
    // Focus goes before the listeners run, so a listener that focuses the field again is not
    // undone.
    focused_ = false;
    const auto listeners = onSubmit_;
    for (const auto& listener : listeners) listener(text);
}

}  // namespace ember::ui

namespace ember::ui {
namespace {

constexpr std::string_view kCaret = "|";

// UTF-8 continuation bytes have the form 10xxxxxx: in the pair C3 A9, only A9 matches.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

void InputField::Type(std::string_view typed) {
    // Whole characters only: a cut UTF-8 sequence would show as garbage and could not be removed.
    std::size_t fits = 0;
    // `fits` advances only where a character ends. With 31 bytes of 32 used, a two-byte character
    // stops after its first byte and nothing is appended.
    for (std::size_t i = 0; i < typed.size() && text.size() + i < characterLimit; ++i) {
        if (i + 1 == typed.size() || !IsContinuationByte(typed[i + 1])) fits = i + 1;
    }
    text.append(typed.substr(0, fits));
}

void InputField::Backspace() {
    while (!text.empty()) {
        const char last = text.back();
        text.pop_back();
        if (!IsContinuationByte(last)) break;
    }
}

void InputField::OnFrame() {
    if (textComponent == nullptr) return;
    // The caret goes into the label only, never into `text`, so submitted values do not contain
    // it.
    textComponent->text = focused_ ? text + std::string(kCaret) : text;
}

InputField* FocusedInputField(Runtime& runtime) {
    InputField* focused = nullptr;
    runtime.ActiveScene().ForEachObject([&](GameObject& object) {
        auto* field = object.GetComponent<InputField>();
        // The first match in scene order wins; a hidden field may keep its focus flag but takes no
        // typing.
        if (focused == nullptr && field != nullptr && field->IsFocused() && field->IsActiveAndEnabled()) focused = field;
    });
    return focused;
}

void BlurInputFields(Runtime& runtime, const InputField* keep) {
    runtime.ActiveScene().ForEachObject([&](GameObject& object) {
        auto* field = object.GetComponent<InputField>();
        if (field != nullptr && field != keep) field->Blur();
    });
}

}  // namespace ember::ui
