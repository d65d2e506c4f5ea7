/*
 * Builds the scene objects of the overlay canvas. Element creates a child object with its rect,
 * and the other builders add their image, text or button to what it returns. Names and texts are
 * taken by value and moved onwards, while the returned references point at components held by the
 * new objects.
 */
#include "content/hud_parts.h"

namespace ember::content {

GameObject& Element(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<ui::RectTransform>(rect);
    return object;
}

ui::Image& Picture(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, std::string sprite,
                   glm::vec4 tint) {
    auto& image = Element(scene, std::move(name), parent, rect).AddComponent<ui::Image>(std::move(sprite), tint);
    // A decorative picture laid over a button must not take the press meant for it.
    image.raycastTarget = false;
    return image;
}

ui::Text& Label(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, std::string text, float size,
                glm::vec4 colour) {
    auto& label = Element(scene, std::move(name), parent, rect).AddComponent<ui::Text>(std::move(text), size);
    label.bold = true;
    label.color = colour;
    return label;
}

ui::Button& TextButton(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, const char* sprite,
                       std::string text) {
    GameObject& object = Element(scene, std::move(name), parent, rect);
    object.AddComponent<ui::Image>(sprite);
    // The label is a child that fills the button's rect, so it follows the button's size.
    Label(scene, "Text", object, kFullScreen, std::move(text), 48.0f);
    return object.AddComponent<ui::Button>();
}

GameObject& HiddenPanel(Scene& scene, const char* name, GameObject& parent) {
    GameObject& panel = Element(scene, name, parent, kFullScreen);
    panel.SetActive(false);
    return panel;
}

}  // namespace ember::content
