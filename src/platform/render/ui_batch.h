#pragma once
// Turns the UI draw list into one vertex stream, cut into runs of one kind: sprites sample a sheet
// of the sprite atlas and text the glyph atlas, each kind with its own shader, so a screen of UI
// costs a draw call per change between sprites and text, or between two sprite sheets. (One shader choosing per vertex would sample
// both atlases for every pixel on a software rasteriser, which runs both sides of a branch.)
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_atlas.h"

namespace ember::render {

enum class UiVertexKind : std::uint8_t { Sprite = 0, Text = 1 };

struct UiVertex {
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 uv{0.0f};        // in the run's sprite sheet or the glyph atlas, by kind
    glm::vec4 colour{1.0f};    // straight alpha
    // x: kind (0 sprite, 1 text); y: screen pixels per baked glyph pixel; z: for text, the rim width
    // in pixels (a rim pass draws the glyph grown by it; 0 draws the glyph's face)
    glm::vec4 params{0.0f};
};

/// Consecutive triangles of one kind (and for sprites, of one sheet), in draw order.
struct UiRun {
    UiVertexKind kind = UiVertexKind::Sprite;
    std::size_t sheet = kMainSheet;  // sprites only: the texture the run samples
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiBatch {
public:
    /// Rebuilds the vertex and index lists from `items` in order (later items draw on top).
    /// Invisible items (zero alpha, zero fill, empty text) add nothing.
    void Build(const std::vector<UiItem>& items, const SpriteAtlas& sprites, GlyphAtlas& glyphs);

    [[nodiscard]] const std::vector<UiVertex>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint32_t>& Indices() const { return indices_; }
    /// Cover the indices in order, each at least one triangle; neighbours differ in kind or sheet.
    [[nodiscard]] const std::vector<UiRun>& Runs() const { return runs_; }

private:
    /// Returns the sheet of the quad's sprite (the main one for an unseen quad, which adds nothing).
    std::size_t AddQuad(const UiQuad& quad, const SpriteAtlas& sprites);
    void AddText(const UiText& text, GlyphAtlas& glyphs);
    /// A convex polygon in the quad's unit square (u right, v up), fanned from its first point.
    void AddUnitPolygon(const UiQuad& quad, const SpriteRect& sprite, const std::vector<glm::vec2>& points);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiRun> runs_;
};

/// The part of the unit square a fill shows, as a convex fan (radial fills of more than half
/// a turn are split so every piece stays convex). Exposed for tests.
std::vector<std::vector<glm::vec2>> FillPolygons(float fill, FillMethod method);

}  // namespace ember::render
