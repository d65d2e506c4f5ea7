#pragma once
// Keeps the safe circle readable when its wall is out of view: an arrow pinned to the screen's
// border towards the point of the circle's edge nearest the player's zone, labelled with the
// distance to it, and a warning while the zone stands outside the circle. While that nearest edge
// point is on screen the wall itself shows where the circle is, and the arrow hides.
//
// Runs every frame while the circle, the player's ring and the battle HUD are shown; hides both
// parts otherwise.
// It reads the camera's last placement, as the zones' indicators do, so it trails the camera by
// at most one frame.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/component.h"

namespace ember::camera { class Camera; }
namespace ember::ui { class RectTransform; class Text; }

namespace ember::arena {

class CircleZone;
class PlayerZone;

/// The point on the edge of a circle of radius `size` round the origin nearest to `position`
/// (on the ground, y = 0); straight ahead (+z) from the very centre.
glm::vec3 NearestCircleEdge(glm::vec3 position, float size);

/// Where a ray from `from` along `direction` (screen pixels) leaves the screen rectangle `screen`
/// inset by `inset.x` on the left and right, `inset.y` at the top and `bottomInset` at the bottom.
/// A start outside that rectangle is first brought onto it; no direction at all stays there.
glm::vec2 PinToScreenBorder(glm::vec2 from, glm::vec2 direction, glm::vec2 screen, glm::vec2 inset, float bottomInset);

class CircleEdgeMarker : public Behaviour {
public:
    using Behaviour::Behaviour;

    CircleZone* circle = nullptr;            // borrowed: the arena's circle
    PlayerZone* player = nullptr;            // borrowed: the zone the marker speaks to
    camera::Camera* mainCamera = nullptr;    // borrowed
    ui::RectTransform* canvasRect = nullptr;  // borrowed: the overlay canvas, for its size and scale
    GameObject* marker = nullptr;            // the arrow and its label, moved as one
    ui::RectTransform* arrow = nullptr;      // a child of `marker`, turned to point (its art points up)
    ui::Text* distanceText = nullptr;
    GameObject* warning = nullptr;           // shown while the player's zone is outside the circle
    const GameObject* battleHud = nullptr;   // the marker shows only while this panel does
    std::string distancePattern = "{0}";     // fmt pattern; {0} is whole metres to the edge
    glm::vec2 borderInset{0.0f};             // canvas units from the side borders (x) and the top (y)
    float bottomInset = 0.0f;                // canvas units from the bottom border (the banner's room)
    float arrowGap = 0.0f;                   // canvas units between the label's edge and the arrow

    void OnFrame() override;

private:
    void Hide();
    [[nodiscard]] bool IsOnScreen(glm::vec3 point, glm::vec2 screen) const;
    /// `scale`: canvas units to screen pixels.
    void PlaceMarker(glm::vec3 zoneCentre, glm::vec3 edge, glm::vec2 screen, float scale);
    void PointArrow(glm::vec2 direction);
};

}  // namespace ember::arena
