#pragma once
// The UI toolkit: a retained tree of objects under a canvas. Each element object carries a
// RectTransform; graphics (Image, Text) draw and catch the pointer; selectables (Button, Toggle,
// Dropdown, InputField) react to clicks. Showing and hiding is the object's active state. Sprites
// are names the front end draws: the toolkit holds no pixels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/component.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_layout.h"

namespace ember::ui {

/// The root of a UI tree, drawn over the 3D view; higher sort orders draw (and catch) on top.
class Canvas : public Component {
public:
    Canvas(GameObject& object, CanvasScalerDesc scaler = {}, int sortOrder = 0)
        : Component(object), scaler(scaler), sortOrder(sortOrder) {}
    CanvasScalerDesc scaler;
    int sortOrder;
};

/// Where an element sits: its layout values, resolved against the nearest RectTransform above it,
/// or against the screen by the canvas that holds it.
class RectTransform : public Component {
public:
    RectTransform(GameObject& object, RectDesc desc = {}) : Component(object), desc(desc) {}
    RectDesc desc;

    /// Screen placement now (walks up to the canvas; the UI trees here are shallow).
    [[nodiscard]] ResolvedRect Resolve() const;
    [[nodiscard]] Canvas* OwningCanvas() const;
};

/// Something drawn: a colour and whether it catches the pointer.
class Graphic : public Component {
public:
    using Component::Component;
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image(GameObject& object, std::string sprite = {}, glm::vec4 tint = glm::vec4(1.0f))
        : Graphic(object), sprite(std::move(sprite)) {
        color = tint;
    }
    std::string sprite;       // a named procedural sprite; empty draws a plain colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1 of the fill method
};

enum class TextAlign { Left, Centre, Right };

class Text : public Graphic {
public:
    Text(GameObject& object, std::string text = {}, float fontSize = 36.0f)
        : Graphic(object), text(std::move(text)), fontSize(fontSize) {
        raycastTarget = false;  // labels let the pointer through to what lies under them
    }
    std::string text;
    float fontSize;           // canvas units
    TextAlign align = TextAlign::Centre;
    bool bold = false;
};

/// Base of the controls: receives a click when pressed and released over it while interactable.
class Selectable : public Behaviour {
public:
    using Behaviour::Behaviour;
    bool interactable = true;
    /// Multiplies the colour of the image on the control's own object while it is not
    /// interactable, so a locked control looks locked; its labels keep their colour.
    glm::vec4 disabledTint{0.62f, 0.62f, 0.66f, 0.85f};
    virtual void Click() = 0;
};

class Button : public Selectable {
public:
    using Selectable::Selectable;
    void AddListener(std::function<void()> listener) { onClick_.push_back(std::move(listener)); }
    void Click() override;

private:
    std::vector<std::function<void()>> onClick_;
};

class Toggle : public Selectable {
public:
    using Selectable::Selectable;
    [[nodiscard]] bool IsOn() const { return isOn_; }
    /// Sets the value; listeners hear about a change only when `notify` is true.
    void SetIsOn(bool isOn, bool notify = true);
    void AddListener(std::function<void(bool)> listener) { onValueChanged_.push_back(std::move(listener)); }
    void Click() override { SetIsOn(!isOn_); }

private:
    bool isOn_ = false;
    std::vector<std::function<void(bool)>> onValueChanged_;
};

class Dropdown : public Selectable {
public:
    using Selectable::Selectable;
    std::vector<std::string> options;
    [[nodiscard]] int Value() const { return value_; }
    /// Clamped into the options; listeners hear about a change only.
    void SetValue(int index, bool notify = true);
    void AddListener(std::function<void(int)> listener) { onValueChanged_.push_back(std::move(listener)); }
    void Click() override;  // steps to the next option (the list is short on a phone)

private:
    int value_ = 0;
    std::vector<std::function<void(int)>> onValueChanged_;
};

/// A one-line text field. A click focuses it (the pointer router blurs the others); while focused
/// it takes typed text and backspaces, and shows its text with a caret in `textComponent`.
/// Submitting (Enter) blurs it and tells the listeners.
class InputField : public Selectable {
public:
    using Selectable::Selectable;
    std::string text;
    Text* textComponent = nullptr;  // borrowed: the label that shows `text`; may be missing
    std::size_t characterLimit = 32;  // bytes; typing past it is dropped

    /// Submits `value` as the field's text: listeners receive it.
    void Submit(std::string value);
    void AddSubmitListener(std::function<void(const std::string&)> listener) {
        onSubmit_.push_back(std::move(listener));
    }
    void Click() override { focused_ = true; }
    void Blur() { focused_ = false; }
    [[nodiscard]] bool IsFocused() const { return focused_; }
    /// Appends typed text (UTF-8), up to the limit; a character that does not fit whole is dropped.
    void Type(std::string_view typed);
    /// Removes the last character (a whole UTF-8 sequence).
    void Backspace();

protected:
    void OnFrame() override;

private:
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> onSubmit_;
};

/// The focused input field of the running scene, if any.
[[nodiscard]] InputField* FocusedInputField(Runtime& runtime);
/// Blurs every input field of the running scene but `keep` (null: all).
void BlurInputFields(Runtime& runtime, const InputField* keep = nullptr);

}  // namespace ember::ui
