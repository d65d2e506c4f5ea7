/*
 * Flattens the UI items into shared vertex and index lists and records which index ranges can be
 * drawn together. Quads are cut to their fill as convex polygons in a unit square, then mapped
 * onto the quad's corners; texts become one rectangle per glyph and pass. Build compares the index
 * count before and after each item, so the helpers must append indices only for what is to be
 * drawn.
 */
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text_layout.h"

namespace ember::render {
namespace {

constexpr float kTau = 6.28318531f;

// Where the ray from the square's centre at `angle` (clockwise from up) leaves the square.
glm::vec2 SquareEdge(float angle) {
    // Sine for x and cosine for y make angle 0 point up and growing angles turn clockwise.
    const glm::vec2 dir(std::sin(angle), std::cos(angle));
    // The larger component reaches its side first. At 45° both are about 0.707, so t is 0.707 and
    // the point is the corner (1, 1).
    const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * t;
}

// Needs fromAngle below toAngle, in radians. From 0 to a quarter turn it gives the centre, (0.5,
// 1), the corner (1, 1) and (1, 0.5).
std::vector<glm::vec2> RadialWedge(float fromAngle, float toAngle) {
    std::vector<glm::vec2> points = {glm::vec2(0.5f), SquareEdge(fromAngle)};
    for (int corner = 0; corner < 4; ++corner) {  // corners sit at 45°, 135°, 225°, 315°
        const float angle = kTau * (0.125f + 0.25f * static_cast<float>(corner));
        if (angle > fromAngle && angle < toAngle) points.push_back(SquareEdge(angle));
    }
    points.push_back(SquareEdge(toAngle));
    return points;
}

}  // namespace

std::vector<std::vector<glm::vec2>> FillPolygons(float fill, FillMethod method) {
    // Written as a negation so that NaN also shows nothing.
    if (!(fill > 0.0f)) return {};
    const float f = std::min(fill, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: return {{{0, 0}, {f, 0}, {f, 1}, {0, 1}}};
        case FillMethod::Vertical: return {{{0, 0}, {1, 0}, {1, f}, {0, f}}};
        case FillMethod::Radial: {
            if (f >= 1.0f) return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
            const float end = kTau * f;
            if (end <= kTau * 0.5f) return {RadialWedge(0.0f, end)};
            // One wedge past half a turn would be concave at the centre. A fill of 0.75 gives one
            // of 180° and one of 90°.
            return {RadialWedge(0.0f, kTau * 0.5f), RadialWedge(kTau * 0.5f, end)};
        }
    }
    return {};
}

void UiBatch::Build(const std::vector<UiItem>& items, const SpriteAtlas& sprites, GlyphAtlas& glyphs) {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    for (const UiItem& item : items) {
        const auto before = static_cast<std::uint32_t>(indices_.size());
        const auto* quad = std::get_if<UiQuad>(&item);
        std::size_t sheet = kMainSheet;
        if (quad != nullptr) {
            sheet = AddQuad(*quad, sprites);
        } else {
            AddText(std::get<UiText>(item), glyphs);
        }
        const auto added = static_cast<std::uint32_t>(indices_.size()) - before;
        // An item that drew nothing neither opens a run nor splits one: two sprites of one sheet
        // with an empty text between them stay in a single run.
        if (added == 0) continue;
        const UiVertexKind kind = quad != nullptr ? UiVertexKind::Sprite : UiVertexKind::Text;
        const bool isSameRun = !runs_.empty() && runs_.back().kind == kind && (kind == UiVertexKind::Text || runs_.back().sheet == sheet);
        if (!isSameRun) runs_.push_back({kind, sheet, before, 0});
        runs_.back().indexCount += added;
    }
}

std::size_t UiBatch::AddQuad(const UiQuad& quad, const SpriteAtlas& sprites) {
    if (quad.colour.a <= 0.0f) return kMainSheet;  // an unseen quad looks up no sprite
    const SpriteRect sprite = sprites.Find(quad.sprite);
    for (const auto& polygon : FillPolygons(quad.fill, quad.fillMethod)) AddUnitPolygon(quad, sprite, polygon);
    return sprite.sheet;
}

void UiBatch::AddUnitPolygon(const UiQuad& quad, const SpriteRect& sprite, const std::vector<glm::vec2>& points) {
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const glm::vec2& p : points) {
        // Bilinear through the four corners, so rotated and skewed quads fill correctly.
        const glm::vec2 bottom = glm::mix(quad.corners[0], quad.corners[1], p.x);
        // Corners run anticlockwise in the unit square: 0 at (0, 0), 1 at (1, 0), 2 at (1, 1), 3
        // at (0, 1).
        const glm::vec2 top = glm::mix(quad.corners[3], quad.corners[2], p.x);
        UiVertex v;
        v.position = glm::mix(bottom, top, p.y);
        // v is flipped because uvMin is the sprite's top while p.y grows upwards. A partial fill
        // crops the sprite rather than squeezing it.
        v.uv = {glm::mix(sprite.uvMin.x, sprite.uvMax.x, p.x), glm::mix(sprite.uvMax.y, sprite.uvMin.y, p.y)};
        v.colour = quad.colour;
        v.params = {static_cast<float>(UiVertexKind::Sprite), 1.0f, 0.0f, 0.0f};
        vertices_.push_back(v);
    }
    // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), offset by `first`; fewer
    // than three points give none.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices_.insert(indices_.end(), {first, first + i, first + i + 1});
}

void UiBatch::AddText(const UiText& text, GlyphAtlas& glyphs) {
    // A clear text colour drops the outline too, whatever the outline's own alpha.
    if (text.text.empty() || text.colour.a <= 0.0f) return;
    const TextLayout layout = LayOutText(text, glyphs);
    // With no outline the rim pass is skipped, so each glyph costs four vertices instead of eight.
    const float outline = std::max(text.outlinePx, 0.0f);
    // All rims first, then all faces: a glyph's rim must never cover its neighbour's face.
    for (int pass = outline > 0.0f ? 0 : 1; pass < 2; ++pass) {
        const bool isRim = pass == 0;
        for (const GlyphQuad& glyph : layout.quads) {
            const auto first = static_cast<std::uint32_t>(vertices_.size());
            // The baked field reaches kGlyphPadding pixels past the outline, so a rim up to that
            // width (scaled) fits inside the glyph's own box.
            const glm::vec2 lo = glyph.min, hi = glyph.max, uvLo = glyph.uvMin, uvHi = glyph.uvMax;
            const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
            const glm::vec2 uvs[4] = {{uvLo.x, uvHi.y}, {uvHi.x, uvHi.y}, {uvHi.x, uvLo.y}, {uvLo.x, uvLo.y}};
            for (int i = 0; i < 4; ++i) {
                UiVertex v;
                v.position = corners[i];
                v.uv = uvs[i];
                v.colour = isRim ? text.outlineColour : text.colour;
                v.params = {static_cast<float>(UiVertexKind::Text), layout.scale, isRim ? outline : 0.0f, 0.0f};
                vertices_.push_back(v);
            }
            indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
}

}  // namespace ember::render
