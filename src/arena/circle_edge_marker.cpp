#include "arena/circle_edge_marker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/random.h"
#include "platform/ui/ui_elements.h"

namespace ember::arena {
namespace {

constexpr float kRadiansToDegrees = 180.0f / 3.14159265f;
constexpr float kArrowArtFacing = 90.0f;  // degrees: the arrow's art points up the screen

// How far along `direction` from `from` the ray meets one pair of bounds; +infinity along an axis
// the ray does not move on.
float ReachAlong(float from, float direction, float low, float high) {
    if (direction > 0.0f) return (high - from) / direction;
    if (direction < 0.0f) return (low - from) / direction;
    return std::numeric_limits<float>::infinity();
}

}  // namespace

glm::vec3 NearestCircleEdge(glm::vec3 position, float size) {
    const glm::vec2 flat(position.x, position.z);
    const float fromCentre = glm::length(flat);
    const glm::vec2 outward = fromCentre > 0.0f ? flat / fromCentre : glm::vec2(0.0f, 1.0f);
    return {outward.x * size, 0.0f, outward.y * size};
}

glm::vec2 PinToScreenBorder(glm::vec2 from, glm::vec2 direction, glm::vec2 screen, glm::vec2 inset, float bottomInset) {
    const glm::vec2 low(inset.x, bottomInset);
    const glm::vec2 high = glm::max(screen - inset, low);
    const glm::vec2 start = glm::clamp(from, low, high);
    const float t = std::min(ReachAlong(start.x, direction.x, low.x, high.x), ReachAlong(start.y, direction.y, low.y, high.y));
    if (!std::isfinite(t)) return start;  // no direction at all
    return glm::clamp(start + direction * t, low, high);
}

void CircleEdgeMarker::OnFrame() {
    const bool isInBattle = circle != nullptr && player != nullptr && mainCamera != nullptr && canvasRect != nullptr &&
                            circle->zone->Object().ActiveInHierarchy() && player->circle->ActiveInHierarchy() &&
                            (battleHud == nullptr || battleHud->ActiveInHierarchy());
    if (!isInBattle) {
        Hide();
        return;
    }
    const ui::ResolvedRect canvas = canvasRect->Resolve();
    const glm::vec2 screen = canvas.Size() * canvas.scale;
    const glm::vec3 centre = player->tr->Position();
    const float size = circle->Size();
    const glm::vec3 edge = NearestCircleEdge(centre, size);
    const float fromOrigin = glm::length(glm::vec2(centre.x, centre.z));
    if (warning != nullptr) warning->SetActive(fromOrigin > size);
    if (IsOnScreen(mainCamera->WorldToScreenPoint(edge), screen)) {
        if (marker != nullptr) marker->SetActive(false);
        return;
    }
    if (distanceText != nullptr) {
        distanceText->text = fmt::format(fmt::runtime(distancePattern), RoundHalfEven(std::abs(size - fromOrigin)));
    }
    PlaceMarker(centre, edge, screen, canvas.scale.x);
}

void CircleEdgeMarker::Hide() {
    if (marker != nullptr && marker->ActiveSelf()) marker->SetActive(false);
    if (warning != nullptr && warning->ActiveSelf()) warning->SetActive(false);
}

bool CircleEdgeMarker::IsOnScreen(glm::vec3 point, glm::vec2 screen) const {
    return point.z >= 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x <= screen.x && point.y <= screen.y;
}

// The way to the edge on screen is taken from two points beside the zone, both well in front of
// the camera, so an edge point behind the camera or far past the horizon still gives the right
// turn.
void CircleEdgeMarker::PlaceMarker(glm::vec3 zoneCentre, glm::vec3 edge, glm::vec2 screen, float scale) {
    glm::vec3 toward = edge - glm::vec3(zoneCentre.x, 0.0f, zoneCentre.z);
    if (glm::length(toward) == 0.0f) toward = {0.0f, 0.0f, 1.0f};
    const glm::vec3 from = mainCamera->WorldToScreenPoint(zoneCentre);
    const glm::vec3 to = mainCamera->WorldToScreenPoint(zoneCentre + glm::normalize(toward));
    glm::vec2 direction = glm::vec2(to) - glm::vec2(from);
    if (glm::length(direction) == 0.0f) direction = {0.0f, 1.0f};
    direction = glm::normalize(direction);
    const glm::vec2 pin = PinToScreenBorder(glm::vec2(from), direction, screen, borderInset * scale, bottomInset * scale);
    if (marker == nullptr) return;
    marker->SetActive(true);
    if (auto* rect = marker->GetComponent<ui::RectTransform>()) {
        rect->desc.anchorMin = rect->desc.anchorMax = glm::vec2(0.0f);
        rect->desc.anchoredPosition = pin / scale;
    }
    PointArrow(direction);
}

// The arrow stands just outside the label, where the line from the label's centre along
// `direction` leaves it, so it never covers the words whichever way it points.
void CircleEdgeMarker::PointArrow(glm::vec2 direction) {
    const auto* label = marker->GetComponent<ui::RectTransform>();
    if (arrow == nullptr || label == nullptr) return;
    const glm::vec2 room = 0.5f * (label->desc.sizeDelta + arrow->desc.sizeDelta) + glm::vec2(arrowGap);
    const float reach = std::min(ReachAlong(0.0f, direction.x, -room.x, room.x), ReachAlong(0.0f, direction.y, -room.y, room.y));
    arrow->desc.anchoredPosition = direction * reach;
    arrow->desc.rotationDegrees = std::atan2(direction.y, direction.x) * kRadiansToDegrees - kArrowArtFacing;
}

}  // namespace ember::arena
