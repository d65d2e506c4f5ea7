/*
 * Places text in three steps: LayOutText decodes the bytes to code points, breaks them into lines,
 * then walks each line with a pen and adds quads. Advances and kerning come from the atlas in
 * baked pixels and are scaled by the font size over kGlyphBasePixels. The wrap test, the line
 * width and the pen all follow that same sum, so a change to one has to be made in the others or
 * lines break and align by a width they are not drawn at.
 */
#include "platform/render/text_layout.h"

#include <algorithm>
#include <utility>

namespace ember::render {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::vector<std::u32string> SplitParagraphs(const std::u32string& text) {
    // Starting with one empty paragraph means empty text still gives one line, and "a\n" gives "a"
    // and an empty one. Carriage returns are dropped, so CRLF counts as a single break.
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
        if (c == U'\n') paragraphs.emplace_back();
        else if (c != U'\r') paragraphs.back().push_back(c);
    }
    return paragraphs;
}

// Greedy word wrap: words move to the next line when they would cross the box; a word wider than
// the box is cut between characters rather than left sticking out.
void WrapParagraph(const std::u32string& paragraph, float maxWidth, float fontSizePx, bool isBold, GlyphAtlas& atlas,
                   std::vector<std::u32string>& lines) {
    auto fits = [&](std::u32string_view s) { return MeasureLine(s, fontSizePx, isBold, atlas) <= maxWidth; };
    std::u32string line;
    std::size_t start = 0;
    // An empty paragraph or a trailing space leaves start equal to size(), which yields one last
    // empty word. Inner double spaces also give an empty word and so are kept, while leading ones
    // vanish because the line is still empty.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(U' ', start);
        if (end == std::u32string::npos) end = paragraph.size();
        std::u32string word = paragraph.substr(start, end - start);
        start = end + 1;
        const std::u32string candidate = line.empty() ? word : line + U' ' + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        // The space that would have joined the line and the word is dropped at the break.
        if (!line.empty()) lines.push_back(std::exchange(line, {}));
        while (!word.empty() && !fits(word)) {
            std::size_t count = 1;  // at least one character per line, even in a box too narrow for it
            while (count < word.size() && fits(std::u32string_view(word).substr(0, count + 1))) ++count;
            lines.push_back(word.substr(0, count));
            word.erase(0, count);
        }
        // What is left of a cut word opens the next line, so later words can still join it.
        line = word;
    }
    lines.push_back(line);
}

// With no box width the position is the anchor itself: a 40 px line at x = 100 starts at 80 when
// centred and at 60 when right aligned.
float AlignedStartX(const UiText& text, float lineWidth) {
    const bool hasBox = text.size.x > 0.0f;
    switch (text.align) {
        case TextAlign::Left: return text.position.x;
        case TextAlign::Centre: return hasBox ? text.position.x + (text.size.x - lineWidth) * 0.5f : text.position.x - lineWidth * 0.5f;
        case TextAlign::Right: return hasBox ? text.position.x + text.size.x - lineWidth : text.position.x - lineWidth;
    }
    return text.position.x;
}

// The top of the block of lines, from the box (or, with no box height, from the anchor point).
float BlockTop(const UiText& text, float blockHeight) {
    const float h = std::max(text.size.y, 0.0f);
    switch (text.verticalAlign) {
        case TextVAlign::Top: return text.position.y + h;
        // With y up, a 40 px block in a 100 px box at y = 0 has its top at 70, leaving 30 above
        // and below.
        case TextVAlign::Middle: return text.position.y + (h + blockHeight) * 0.5f;
        case TextVAlign::Bottom: return text.position.y + blockHeight;
    }
    return text.position.y + h;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        if (lead < 0x80) { length = 1; value = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; value = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; value = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; value = lead & 0x07; }
        // A stray continuation byte or a lead of 0xF8 and above matches no length, so it is
        // replaced alone.
        bool isValid = length > 0;
        int consumed = 1;  // the lead and the continuation bytes that belong to it
        for (int k = 1; isValid && k < length; ++k) {
            const std::size_t at = i + static_cast<std::size_t>(k);
            // The byte that breaks the sequence is not consumed and is read next as a lead: E2 82
            // 41 gives one replacement and then "A".
            if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
                isValid = false;  // truncated: what was read so far is one broken sequence
                break;
            }
            value = (value << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
            consumed = k + 1;
        }
        if (isValid) {
            constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
            // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so the pair becomes
            // one replacement.
            const bool isOverlong = value < kSmallest[length];
            const bool isSurrogate = value >= 0xD800 && value <= 0xDFFF;
            if (isOverlong || isSurrogate || value > 0x10FFFF) isValid = false;
        }
        out.push_back(isValid ? value : kReplacement);
        i += static_cast<std::size_t>(consumed);
    }
    return out;
}

float MeasureLine(std::u32string_view line, float fontSizePx, bool isBold, GlyphAtlas& atlas) {
    const float scale = fontSizePx / kGlyphBasePixels;
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += atlas.Glyph(isBold, line[i]).advance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < line.size()) width += atlas.Kerning(isBold, line[i], line[i + 1]);
    }
    return width * scale;
}

TextLayout LayOutText(const UiText& text, GlyphAtlas& atlas) {
    TextLayout layout;
    // Written as a negation so that a NaN size also returns the empty layout.
    if (!(text.fontSizePx > 0.0f)) return layout;
    layout.scale = text.fontSizePx / kGlyphBasePixels;
    layout.lineHeight = atlas.LineHeight(text.isBold) * layout.scale;
    const float ascent = atlas.Ascent(text.isBold) * layout.scale;
    const float descent = atlas.Descent(text.isBold) * layout.scale;

    std::vector<std::u32string> lines;
    for (const std::u32string& paragraph : SplitParagraphs(DecodeUtf8(text.text))) {
        if (text.wraps && text.size.x > 0.0f) WrapParagraph(paragraph, text.size.x, text.fontSizePx, text.isBold, atlas, lines);
        else lines.push_back(paragraph);
    }
    const float blockHeight = ascent + descent + layout.lineHeight * static_cast<float>(lines.size() - 1);
    const float firstBaseline = BlockTop(text, blockHeight) - ascent;
    const glm::vec2 texel = 1.0f / glm::vec2(atlas.Size());

    for (std::size_t n = 0; n < lines.size(); ++n) {
        TextLine line;
        line.text = std::move(lines[n]);
        line.width = MeasureLine(line.text, text.fontSizePx, text.isBold, atlas);
        line.baseline = {AlignedStartX(text, line.width), firstBaseline - layout.lineHeight * static_cast<float>(n)};
        float penX = line.baseline.x;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const GlyphEntry& glyph = atlas.Glyph(text.isBold, line.text[i]);
            // A glyph without pixels gets no quad, but the pen still moves past it below.
            if (glyph.size.x > 0) {
                GlyphQuad quad;
                const float left = penX + glyph.offset.x * layout.scale;
                // The glyph's offset counts downwards from the baseline: -20 at a scale of 0.5
                // puts the top 10 px above it.
                const float top = line.baseline.y - glyph.offset.y * layout.scale;
                quad.min = {left, top - static_cast<float>(glyph.size.y) * layout.scale};
                quad.max = {left + static_cast<float>(glyph.size.x) * layout.scale, top};
                quad.uvMin = glm::vec2(glyph.atlasPosition) * texel;
                quad.uvMax = glm::vec2(glyph.atlasPosition + glyph.size) * texel;
                layout.quads.push_back(quad);
            }
            penX += glyph.advance * layout.scale;
            if (i + 1 < line.text.size()) penX += atlas.Kerning(text.isBold, line.text[i], line.text[i + 1]) * layout.scale;
        }
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace ember::render
