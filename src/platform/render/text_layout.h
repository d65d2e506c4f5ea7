#pragma once
// Lays out one UI text: UTF-8 decoding, line breaks ('\n' and, when asked, word wrap to the box),
// alignment in the box, and one quad per visible glyph. Pixels, origin bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame_draw.h"
#include "platform/render/glyph_atlas.h"

namespace ember::render {

/// Decodes UTF-8; each malformed or truncated sequence (and each encoded surrogate or value past
/// U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};      // pixels
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas, uvMin at the glyph's top-left
};

struct TextLine {
    std::u32string text;
    float width = 0.0f;       // pixels
    glm::vec2 baseline{0.0f};  // pen start, pixels
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float scale = 1.0f;       // screen pixels per baked pixel, for the distance field's sharpness
    float lineHeight = 0.0f;  // pixels
};

TextLayout LayOutText(const UiText& text, GlyphAtlas& atlas);

/// Width in pixels of one line of text at `fontSizePx` (no wrapping; '\n' is not special).
float MeasureLine(std::u32string_view line, float fontSizePx, bool isBold, GlyphAtlas& atlas);

}  // namespace ember::render
