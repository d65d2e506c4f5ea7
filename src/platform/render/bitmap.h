#pragma once
// A small software painter for procedural sprites: anti-aliased shapes described by signed
// distance functions, blended "over" in premultiplied RGBA. Coordinates are pixels, x right and
// y DOWN (row 0 is the top of the image), pixel centres at +0.5.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ember::render {

class GlyphAtlas;

/// Straight (not premultiplied) colour for a point, so shapes can carry gradients.
using Paint = std::function<glm::vec4(glm::vec2 point)>;
/// Signed distance in pixels: negative inside the shape.
using Distance = std::function<float(glm::vec2 point)>;

Paint Solid(glm::vec4 colour);
/// Top to bottom between `top` and `bottom` rows.
Paint VerticalGradient(glm::vec4 topColour, glm::vec4 bottomColour, float top, float bottom);
Paint RadialGradient(glm::vec4 centreColour, glm::vec4 edgeColour, glm::vec2 centre, float radius);

Distance RoundRect(glm::vec2 min, glm::vec2 max, float radius);
Distance Circle(glm::vec2 centre, float radius);
Distance Capsule(glm::vec2 a, glm::vec2 b, float radius);
/// A convex polygon, points in either winding.
Distance ConvexPolygon(std::vector<glm::vec2> points);
/// The band within `width` / 2 of another shape's outline.
Distance Outline(Distance shape, float width);

class Bitmap {
public:
    Bitmap(int width, int height);

    /// Paints `shape` with `paint`; `box` limits the pixels visited (min, max), default the whole bitmap.
    void Fill(const Distance& shape, const Paint& paint);
    void Fill(const Distance& shape, const Paint& paint, glm::vec2 boxMin, glm::vec2 boxMax);
    /// Centred text drawn from the glyph atlas's distance fields, with an optional dark rim.
    void DrawText(GlyphAtlas& glyphs, std::string_view utf8, glm::vec2 centre, float sizePx, glm::vec4 colour,
                  bool isBold = true, float outlinePx = 0.0f, glm::vec4 outlineColour = {0.1f, 0.05f, 0.1f, 1.0f});

    /// Blends a straight colour over one pixel with `coverage` 0..1; a pixel outside is skipped.
    void BlendPixel(int x, int y, glm::vec4 straight, float coverage = 1.0f);
    /// Lays `layer` over this bitmap with its top-left corner at `topLeft` (pixels); what falls
    /// outside is cut.
    void Draw(const Bitmap& layer, glm::ivec2 topLeft);

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const;  // premultiplied RGBA8, rows from the top
    [[nodiscard]] glm::vec4 At(int x, int y) const;  // premultiplied, 0..1

private:
    void Blend(int x, int y, glm::vec4 straight, float coverage);

    int width_, height_;
    std::vector<float> buffer_;          // premultiplied RGBA while painting
    mutable std::vector<std::uint8_t> pixels_;
};

}  // namespace ember::render
