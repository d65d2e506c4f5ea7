#pragma once
// Plain input events from the window, in drawable pixels with the origin at the bottom-left.
// No SDL types here: the game and its tests see only this.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace ember::front {

enum class InputKind : std::uint8_t {
    PointerDown,       // the mouse's left button or the first finger; `position`
    PointerMove,       // while down or hovering; `position`
    PointerUp,         // `position`
    Joystick,          // arrows / WASD changed; `axes` in −1..1 each, diagonal normalized
    Back,              // Escape (the phone's back button)
    ToggleFullscreen,  // F11; the window has already switched
    Screenshot,        // F12; the program decides where to write it
    FocusLost,
    FocusGained,
    Minimised,
    Restored,
    Resized,  // `size` is the new drawable size
    Exposed,  // the window's picture was uncovered or damaged: draw it again
    Quit,     // the window was closed
    TextTyped,   // `text`: what the keyboard typed, UTF-8 (SDL's text input, on by default on desktop)
    DeleteBack,  // Backspace
    SubmitText,  // Enter
};

struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 axes{0.0f};
    glm::ivec2 size{0};
    std::string text{};
};

}  // namespace ember::front
