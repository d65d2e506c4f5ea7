#pragma once
// The small builders every panel of the overlay canvas is made of.
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/ui_elements.h"

namespace ember::content {

inline constexpr ui::RectDesc kFullScreen{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

GameObject& Element(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect);
/// An image that lets presses through.
ui::Image& Picture(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, std::string sprite,
                   glm::vec4 tint = glm::vec4(1.0f));
/// A bold label.
ui::Text& Label(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, std::string text, float size,
                glm::vec4 colour = glm::vec4(1.0f));
ui::Button& TextButton(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, const char* sprite,
                       std::string text);
GameObject& HiddenPanel(Scene& scene, const char* name, GameObject& parent);

}  // namespace ember::content
