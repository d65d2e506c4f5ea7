/*
 * Paints the icon from signed distance shapes, negative inside, layered back to front on one
 * bitmap. Tongue makes a single flame shape, Union merges several into one outline, and PaintIcon
 * fills them with gradients. Positions are fractions of the icon's size, y down, so the picture
 * scales to any size.
 */
#include "content/art/icon_art.h"

#include <algorithm>

namespace ember::art {
namespace {

using glm::vec2;
using glm::vec4;

const vec4 kTileTop{0.55f, 0.12f, 0.16f, 1.0f};
const vec4 kTileBottom{0.2f, 0.05f, 0.14f, 1.0f};
const vec4 kRim{0.1f, 0.03f, 0.08f, 1.0f};
const vec4 kFlameTip{1.0f, 0.42f, 0.08f, 1.0f};
const vec4 kFlameBase{0.86f, 0.16f, 0.06f, 1.0f};
const vec4 kCoreTip{1.0f, 0.86f, 0.3f, 1.0f};
const vec4 kCoreBase{1.0f, 0.98f, 0.82f, 1.0f};

// The smaller distance wins, so a point inside either shape counts as inside: 3 and -2 give -2.
render::Distance Union(render::Distance a, render::Distance b) {
    return [a = std::move(a), b = std::move(b)](vec2 p) { return std::min(a(p), b(p)); };
}

/// A tongue of flame: a round base drawn up to a point, all in units of the icon's size.
render::Distance Tongue(float size, vec2 base, float radius, vec2 tip) {
    const vec2 centre = base * size;
    const vec2 point = tip * size;
    const float r = radius * size;
    const vec2 up = point - centre;
    // Perpendicular to the axis and one radius long, so the triangle's base spans the circle's
    // full width. The tip must differ from the base, or this normalizes a zero vector.
    const vec2 side = glm::normalize(vec2(-up.y, up.x)) * r;
    return Union(render::Circle(centre, r), render::ConvexPolygon({centre + side, point, centre - side}));
}

render::Distance Flame(float size) {
    render::Distance centre = Tongue(size, {0.5f, 0.64f}, 0.22f, {0.56f, 0.08f});
    render::Distance left = Tongue(size, {0.38f, 0.72f}, 0.14f, {0.26f, 0.36f});
    render::Distance right = Tongue(size, {0.63f, 0.72f}, 0.13f, {0.76f, 0.42f});
    return Union(std::move(centre), Union(std::move(left), std::move(right)));
}

render::Distance FlameCore(float size) { return Tongue(size, {0.5f, 0.7f}, 0.12f, {0.46f, 0.34f}); }

}  // namespace

render::Bitmap PaintIcon(int size) {
    render::Bitmap bitmap(size, size);
    const float s = static_cast<float>(size);
    const vec2 inset(s * 0.03f);
    bitmap.Fill(render::RoundRect(inset, vec2(s) - inset, s * 0.2f), render::VerticalGradient(kTileTop, kTileBottom, 0.0f, s));
    bitmap.Fill(render::Outline(render::RoundRect(inset, vec2(s) - inset, s * 0.2f), s * 0.03f), render::Solid(kRim));
    // Outlines the merged flame, so no rim runs where tongues overlap. The fill follows, covering
    // whatever part of the rim lies inside.
    bitmap.Fill(render::Outline(Flame(s), s * 0.035f), render::Solid(kRim));
    bitmap.Fill(Flame(s), render::VerticalGradient(kFlameTip, kFlameBase, s * 0.15f, s * 0.85f));
    bitmap.Fill(FlameCore(s), render::VerticalGradient(kCoreTip, kCoreBase, s * 0.4f, s * 0.82f));
    return bitmap;
}

}  // namespace ember::art
