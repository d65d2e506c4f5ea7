/*
 * Turns shape and colour functions into pixels. The factories return closures that hold their
 * values by copy, so a shape or paint can outlive the arguments it was made from. Fill asks the
 * shape for a distance at pixel centres, turns it into coverage and passes the paint's colour to
 * Blend; DrawText reaches Blend from distances stored in the glyph atlas. The results build up in
 * one premultiplied float buffer, so the order of calls is the order of layers, and Pixels
 * converts that buffer to bytes on request.
 */
#include "platform/render/bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/render/glyph_atlas.h"
#include "platform/render/text_layout.h"

namespace ember::render {

Paint Solid(glm::vec4 colour) {
    return [colour](glm::vec2) { return colour; };
}

// The colour stays constant beyond both rows. With top 10 and bottom 30, a point at y 15 gets t =
// 5 / 20 = 0.25.
Paint VerticalGradient(glm::vec4 topColour, glm::vec4 bottomColour, float top, float bottom) {
    return [=](glm::vec2 p) {
        // The minimum span avoids dividing by zero when both rows coincide; the gradient then
        // becomes a hard step.
        const float t = std::clamp((p.y - top) / std::max(bottom - top, 1e-3f), 0.0f, 1.0f);
        return glm::mix(topColour, bottomColour, t);
    };
}

Paint RadialGradient(glm::vec4 centreColour, glm::vec4 edgeColour, glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::mix(centreColour, edgeColour, std::clamp(glm::length(p - centre) / radius, 0.0f, 1.0f)); };
}

Distance RoundRect(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // A radius larger than half the shorter side is cut to it, which gives a pill instead of
    // corners that overlap.
    const float r = std::min({radius, half.x, half.y});
    return [=](glm::vec2 p) {
        // By symmetry one quadrant is enough: q is measured from the centre of the corner arc. For
        // a 20 by 10 box with r = 2 the middle gives q = (-8, -3), so the result is 0 - 3 - 2 =
        // -5, the distance to the nearest long side.
        const glm::vec2 q = glm::abs(p - centre) - half + r;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Distance Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Distance Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        // t is the nearest place on the segment, clamped to its ends, which makes the caps round.
        // When a equals b the minimum divisor keeps t at 0 and the shape is a circle.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - radius;
    };
}

Distance ConvexPolygon(std::vector<glm::vec2> points) {
    // Orient counter-clockwise in y-down space so every edge normal below points outwards.
    float area = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    struct Edge {
        glm::vec2 start, along, normal;
        float inverseLengthSquared;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        const glm::vec2 along = b - a;
        // The minimum keeps an edge between two equal points from dividing by zero here and in the
        // stored inverse.
        const float lengthSquared = std::max(glm::dot(along, along), 1e-12f);
        edges.push_back({a, along, glm::vec2(along.y, -along.x) / std::sqrt(lengthSquared), 1.0f / lengthSquared});
    }
    // Inside, the largest (least negative) edge distance is the nearest side. Outside, only the
    // edges that the point lies in front of can be nearest. For a square from 0 to 10, the point
    // (13, 14) is in front of two edges, both clamp to the corner (10, 10), and the distance is 5.
    return [edges = std::move(edges)](glm::vec2 p) {
        float inside = -1e9f;
        float outside = 1e9f;
        bool isOutside = false;
        for (const Edge& edge : edges) {
            const float d = glm::dot(p - edge.start, edge.normal);
            inside = std::max(inside, d);
            if (d > 0.0f) {
                isOutside = true;
                const float t = std::clamp(glm::dot(p - edge.start, edge.along) * edge.inverseLengthSquared, 0.0f, 1.0f);
                outside = std::min(outside, glm::length(p - (edge.start + edge.along * t)));
            }
        }
        return isOutside ? outside : inside;
    };
}

// Taking the absolute value makes the old outline the middle of the band. With width 4, a point 3
// px from the outline on either side gets 3 - 2 = 1, so it is outside.
Distance Outline(Distance shape, float width) {
    return [shape = std::move(shape), width](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; };
}

// Sizes below one become one, so the buffer has at least one pixel. The buffer's length uses the
// clamped members, which therefore have to be declared before it. Zeros mean fully transparent.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      buffer_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// Does no bounds check: Fill and DrawText clip their loops first, and BlendPixel tests the
// position itself.
void Bitmap::Blend(int x, int y, glm::vec4 straight, float coverage) {
    const float alpha = std::clamp(straight.a * coverage, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    float* dst = &buffer_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const float keep = 1.0f - alpha;
    // The straight colour is multiplied by alpha here, which keeps the buffer premultiplied. Alpha
    // 0.5 at coverage 0.5 adds a quarter of the colour and keeps three quarters of what was there.
    for (int c = 0; c < 3; ++c) dst[c] = straight[c] * alpha + dst[c] * keep;
    dst[3] = alpha + dst[3] * keep;
}

void Bitmap::BlendPixel(int x, int y, glm::vec4 straight, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Blend(x, y, straight, coverage);
}

void Bitmap::Draw(const Bitmap& layer, glm::ivec2 topLeft) {
    // Starting at the negated offset skips the part of the layer that lies above or left of this
    // bitmap. With topLeft.x = -3, layer column 3 lands in column 0.
    for (int y = std::max(0, -topLeft.y); y < layer.height_ && y + topLeft.y < height_; ++y) {
        for (int x = std::max(0, -topLeft.x); x < layer.width_ && x + topLeft.x < width_; ++x) {
            const float* src = &layer.buffer_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(layer.width_) + static_cast<std::size_t>(x)) * 4];
            if (src[3] <= 0.0f) continue;
            float* dst = &buffer_[(static_cast<std::size_t>(y + topLeft.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x + topLeft.x)) * 4];
            const float keep = 1.0f - src[3];
            for (int c = 0; c < 4; ++c) dst[c] = src[c] + dst[c] * keep;  // both premultiplied
        }
    }
}

void Bitmap::Fill(const Distance& shape, const Paint& paint) {
    Fill(shape, paint, {0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)});
}

void Bitmap::Fill(const Distance& shape, const Paint& paint, glm::vec2 boxMin, glm::vec2 boxMax) {
    constexpr int kTile = 8;  // px; tiles far outside the shape are skipped after one test
    // A distance function changes by at most one per pixel, so a tile whose centre lies further out
    // than its half diagonal (with room for the smoothed edge, and for the gear's looser field) is empty.
    constexpr float kTileReach = kTile * 0.7072f * 1.5f + 1.0f;
    // The box grows by a pixel on each side so the smoothed edge is not cut, then is clamped to
    // the bitmap, which Blend relies on. The end values are exclusive.
    const int x0 = std::clamp(static_cast<int>(std::floor(boxMin.x)) - 1, 0, width_);
    const int y0 = std::clamp(static_cast<int>(std::floor(boxMin.y)) - 1, 0, height_);
    const int x1 = std::clamp(static_cast<int>(std::ceil(boxMax.x)) + 1, 0, width_);
    const int y1 = std::clamp(static_cast<int>(std::ceil(boxMax.y)) + 1, 0, height_);
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const glm::vec2 centre(static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f);
            // The reach is 8 * 0.7072 * 1.5 + 1, about 9.5 px. A shape whose function overstates
            // distances by more than this margin allows would lose whole tiles.
            if (shape(centre) > kTileReach) continue;
            for (int y = ty; y < std::min(ty + kTile, y1); ++y) {
                for (int x = tx; x < std::min(tx + kTile, x1); ++x) {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    // A pixel centre on the outline gets 0.5, one half a pixel inside gets 1, and
                    // one half a pixel outside gets 0.
                    const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);  // one pixel of edge smoothing
                    if (coverage > 0.0f) Blend(x, y, paint(p), coverage);
                }
            }
        }
    }
}

// The text box keeps its zero size, so layout aligns around the position itself. Layout has to
// come before sampling, because it supplies the quads and takes the atlas as mutable, where a
// first request for a character bakes it.
void Bitmap::DrawText(GlyphAtlas& glyphs, std::string_view utf8, glm::vec2 centre, float sizePx, glm::vec4 colour, bool isBold,
                      float outlinePx, glm::vec4 outlineColour) {
    UiText text;
    text.text = std::string(utf8);
    text.fontSizePx = sizePx;
    text.isBold = isBold;
    text.align = TextAlign::Centre;
    text.verticalAlign = TextVAlign::Middle;
    text.position = {centre.x, static_cast<float>(height_) - centre.y};  // layout works y up
    const TextLayout layout = LayOutText(text, glyphs);
    const glm::ivec2 atlasSize = glyphs.Size();
    const auto& field = glyphs.Pixels();
    auto sample = [&](glm::vec2 uv) {  // bilinear, in texels
        // Texel centres sit at +0.5, so the half is taken off to make whole numbers fall on
        // centres and f the weight between neighbours.
        const glm::vec2 t = uv * glm::vec2(atlasSize) - 0.5f;
        const glm::ivec2 i = glm::ivec2(glm::floor(t));
        const glm::vec2 f = t - glm::floor(t);
        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, atlasSize.x - 1);
            y = std::clamp(y, 0, atlasSize.y - 1);
            return static_cast<float>(field[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlasSize.x) + static_cast<std::size_t>(x)]);
        };
        const float top = at(i.x, i.y) * (1 - f.x) + at(i.x + 1, i.y) * f.x;
        const float bottom = at(i.x, i.y + 1) * (1 - f.x) + at(i.x + 1, i.y + 1) * f.x;
        return top * (1 - f.y) + bottom * f.y;
    };
    // All rims are painted before any letter body, so the rim of one letter cannot cover its
    // neighbour. Without an outline the loop starts at the second pass.
    for (int pass = outlinePx > 0.0f ? 0 : 1; pass < 2; ++pass) {
        const float grow = pass == 0 ? outlinePx : 0.0f;
        const glm::vec4 paint = pass == 0 ? outlineColour : colour;
        for (const GlyphQuad& quad : layout.quads) {
            // Quads come with y up, so the flip swaps their ends: max.y becomes the upper row.
            const float top = static_cast<float>(height_) - quad.max.y, bottom = static_cast<float>(height_) - quad.min.y;
            for (int y = std::max(0, static_cast<int>(top)); y < std::min(height_, static_cast<int>(std::ceil(bottom))); ++y) {
                for (int x = std::max(0, static_cast<int>(quad.min.x)); x < std::min(width_, static_cast<int>(std::ceil(quad.max.x))); ++x) {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const glm::vec2 u((p.x - quad.min.x) / (quad.max.x - quad.min.x), (p.y - top) / (bottom - top));
                    const glm::vec2 uv = glm::mix(quad.uvMin, quad.uvMax, u);
                    // A sample of 176 is (176 - 128) / 24 = 2 baked pixels inside, or 1 px at a
                    // layout scale of 0.5. Adding `grow` below moves the edge outwards by the
                    // rim's width.
                    const float distance = (sample(uv) - kGlyphOnEdge) / kGlyphDistancePerPixel * layout.scale;  // px, + inside
                    Blend(x, y, paint, std::clamp(distance + grow + 0.5f, 0.0f, 1.0f));
                }
            }
        }
    }
}

// Converts the whole buffer on every call into a shared cache. The returned reference shows new
// contents after the next call, and two threads must not call this on one bitmap at once.
const std::vector<std::uint8_t>& Bitmap::Pixels() const {
    pixels_.resize(buffer_.size());
    for (std::size_t i = 0; i < buffer_.size(); ++i) pixels_[i] = static_cast<std::uint8_t>(std::lround(std::clamp(buffer_[i], 0.0f, 1.0f) * 255.0f));
    return pixels_;
}

// The caller must keep x and y inside the bitmap, as they index the buffer directly.
glm::vec4 Bitmap::At(int x, int y) const {
    const float* p = &buffer_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace ember::render
