#pragma once
// Pointer input as the game sees it: one pointer (mouse or first finger), screen pixels with the
// origin at the bottom left.
#include <string>

#include <glm/glm.hpp>

namespace ember {

enum class PointerPhase { Press, Move, Release };

/// One raw input sample as the window (or a scenario) feeds it.
struct PointerInput {
    PointerPhase phase = PointerPhase::Press;
    glm::vec2 position{0.0f};
};

/// Keyboard text for the focused input field: typed characters (UTF-8), a backspace, or Enter.
enum class TextPhase { Typed, DeleteBack, Submit };
struct TextInput {
    TextPhase phase = TextPhase::Typed;
    std::string text;  // the typed characters; empty for the other phases
};

/// What a pointer handler receives.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where the gesture began
    glm::vec2 delta{0.0f};          // since the previous event of this gesture
};

}  // namespace ember
