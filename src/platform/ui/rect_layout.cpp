#include "platform/ui/rect_layout.h"

#include <cmath>

#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace ember::ui {
namespace {

// Below this area per own unit a rectangle has collapsed to a line or a point and is never hit.
constexpr float kMinHitDeterminant = 1e-12f;
// Own units of slack at the edges, so a point on an edge stays inside after the inverse mapping's
// rounding; far below any touch's size.
constexpr float kEdgeTolerance = 1e-3f;

glm::mat3 Translation(glm::vec2 offset) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

glm::mat3 Rotation(float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);   // glm columns: the image of +x ...
    m[1] = glm::vec3(-s, c, 0.0f);  // ... and of +y, turned counter-clockwise
    return m;
}

glm::mat3 Scale(glm::vec2 factors) {
    glm::mat3 m(1.0f);
    m[0][0] = factors.x;
    m[1][1] = factors.y;
    return m;
}

}  // namespace

glm::vec2 ResolvedRect::ToScreen(glm::vec2 local) const {
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

std::array<glm::vec2, 4> ResolvedRect::Corners() const {
    return {ToScreen(min), ToScreen({min.x, max.y}), ToScreen(max), ToScreen({max.x, min.y})};
}

ResolvedRect ScreenRect(glm::vec2 screenPixels) {
    return {.min = -screenPixels * 0.5f, .max = screenPixels * 0.5f, .toScreen = Translation(screenPixels * 0.5f)};
}

ResolvedRect Resolve(const RectDesc& rect, const ResolvedRect& parent) {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 anchorLow = parent.min + parentSize * rect.anchorMin;
    const glm::vec2 anchorHigh = parent.min + parentSize * rect.anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + rect.sizeDelta;
    const glm::vec2 pivotInParent = glm::mix(anchorLow, anchorHigh, rect.pivot) + rect.anchoredPosition;
    return {
        .min = -rect.pivot * size,
        .max = (1.0f - rect.pivot) * size,
        .toScreen = parent.toScreen * Translation(pivotInParent) * Rotation(rect.rotationDegrees) * Scale(rect.scale),
        .rotationDegrees = parent.rotationDegrees + rect.rotationDegrees,
        .scale = parent.scale * rect.scale,
    };
}

bool Contains(const ResolvedRect& rect, glm::vec2 screenPoint) {
    if (std::abs(glm::determinant(rect.toScreen)) < kMinHitDeterminant) return false;
    const glm::vec2 local = glm::vec2(glm::inverse(rect.toScreen) * glm::vec3(screenPoint, 1.0f));
    const glm::vec2 low = rect.min - kEdgeTolerance;
    const glm::vec2 high = rect.max + kEdgeTolerance;
    return local.x >= low.x && local.x <= high.x && local.y >= low.y && local.y <= high.y;
}

}  // namespace ember::ui
