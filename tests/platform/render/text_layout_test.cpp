/*
 * Turns UTF-8 text into code points, lines and glyph quads and checks each stage. DecodeUtf8 is
 * tested alone with a table of valid and broken input; the layout tests then pass a UiText and the
 * shared test glyphs to LayOutText and inspect the lines, baselines and quads it returns.
 * Positions are in pixels with y growing upwards, so later lines have smaller baselines. The final
 * test covers loading a font, where a failure comes back as a value that carries the path.
 */
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"

namespace ember::render {
namespace {

// The fixed position (100, 200) is where the expected coordinates below come from: a box of height
// 120 ends at y = 320. A size of zero means there is no box, and the position then acts as an
// anchor.
UiText Text(std::string text, glm::vec2 size = {0, 0}) {
    UiText t;
    t.text = std::move(text);
    t.position = {100, 200};
    t.size = size;
    t.fontSizePx = 32;
    return t;
}

TEST(DecodeUtf8, DecodesEveryLengthAndReplacesBrokenSequences) {
    struct Case {
        std::string in;
        std::u32string want;
    };
    // A sequence with the right shape but a forbidden value is replaced as a whole, so the three
    // bytes ED A0 80 give one U+FFFD. Bytes that cannot start a sequence are replaced one by one,
    // so 80 80 gives two.
    const Case kCases[] = {
        {"abc", U"abc"},
        {"\xC3\xBC", U"\u00FC"},                 // ü, two bytes
        {"\xE2\x82\xAC", U"\u20AC"},             // €, three bytes
        {"\xF0\x9F\x90\x89", U"\U0001F409"},     // four bytes
        {"a\xFFz", U"a\uFFFDz"},                 // a byte that starts nothing
        {"\xE2\x82", U"\uFFFD"},                 // cut short at the end: one replacement
        {"\xE2\x82x", U"\uFFFDx"},               // cut short mid-text
        {"\xC0\xAF", U"\uFFFD"},                 // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},             // an encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"},         // past U+10FFFF
        {"\x80\x80", U"\uFFFD\uFFFD"},           // stray continuation bytes
    };
    for (const Case& c : kCases) EXPECT_EQ(DecodeUtf8(c.in), c.want) << c.in;
}

TEST(TextLayout, WrapsAtSpacesToFitTheBoxAndKeepsHardBreaks) {
    UiText text = Text("tap two equal units to merge them\ninto one", {200, 300});
    text.wraps = true;
    const TextLayout layout = LayOutText(text, TestGlyphs());
    // The hard break accounts for the last line, so the first sentence has to wrap into three or
    // more.
    ASSERT_GE(layout.lines.size(), 4u);
    for (const TextLine& line : layout.lines) {
        // The small slack absorbs float rounding in the summed advances. Narrowing the code points
        // for the message works because this text is plain ASCII.
        EXPECT_LE(line.width, 200.0f + 0.01f) << std::string(line.text.begin(), line.text.end());
        // The space at which a line wraps must not move to the start of the next one, where it
        // would shift left-aligned text. Calling front() also relies on no line being empty.
        EXPECT_NE(line.text.front(), U' ');
    }
    EXPECT_EQ(layout.lines.back().text, U"into one") << "the hard break starts a line of its own";
    for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_NEAR(layout.lines[i - 1].baseline.y - layout.lines[i].baseline.y, layout.lineHeight, 1e-3f);
    }
}

TEST(TextLayout, AWordWiderThanTheBoxIsCutBetweenLetters) {
    UiText text = Text("Supercalifragilistic", {80, 100});
    text.wraps = true;
    const TextLayout layout = LayOutText(text, TestGlyphs());
    ASSERT_GT(layout.lines.size(), 1u);
    std::u32string joined;
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 80.0f + 0.01f);
        joined += line.text;
    }
    // Joining the pieces gives back the word, so cutting neither loses a letter nor inserts a
    // hyphen.
    EXPECT_EQ(joined, U"Supercalifragilistic");
}

TEST(TextLayout, AlignsEachLineInItsBox) {
    struct Case {
        TextAlign align;
        float wantLeft;  // as a function of the free space: 0, half, all
    };
    for (const Case& c : {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Centre, 0.5f}, Case{TextAlign::Right, 1.0f}}) {
        UiText text = Text("600", {300, 80});
        text.align = c.align;
        const TextLayout layout = LayOutText(text, TestGlyphs());
        ASSERT_EQ(layout.lines.size(), 1u);
        const TextLine& line = layout.lines[0];
        EXPECT_NEAR(line.baseline.x, 100.0f + (300.0f - line.width) * c.wantLeft, 1e-3f);
    }
    // Without a box the position is the anchor: centred text straddles it.
    UiText anchored = Text("LEVEL 3");
    anchored.align = TextAlign::Centre;
    const TextLayout layout = LayOutText(anchored, TestGlyphs());
    EXPECT_NEAR(layout.lines[0].baseline.x + layout.lines[0].width * 0.5f, 100.0f, 1e-3f);
}

TEST(TextLayout, VerticalAlignmentKeepsTheTextInsideTheBox) {
    for (TextVAlign align : {TextVAlign::Top, TextVAlign::Middle, TextVAlign::Bottom}) {
        // One letter that rises to capital height and one that hangs below the baseline, so both
        // edges of the box are tested.
        UiText text = Text("Hg", {300, 120});
        text.verticalAlign = align;
        const TextLayout layout = LayOutText(text, TestGlyphs());
        float low = 1e9f, high = -1e9f;
        for (const GlyphQuad& quad : layout.quads) {
            // Quads are larger than the visible glyph by a padding on each side, scaled with the
            // text. It is taken off here, since the padding itself may stick out of the box.
            low = std::min(low, quad.min.y + kGlyphPadding * layout.scale);
            high = std::max(high, quad.max.y - kGlyphPadding * layout.scale);
        }
        EXPECT_GE(low, 200.0f - 1.0f);
        EXPECT_LE(high, 320.0f + 1.0f);
    }
}

TEST(TextLayout, MultiByteCharactersGiveOneGlyphEach) {
    const TextLayout plain = LayOutText(Text("Ubung"), TestGlyphs());
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // break, the b of "bung" would become part of \x9C.
    const TextLayout accented = LayOutText(Text("\xC3\x9C" "bung"), TestGlyphs());  // "Übung"
    EXPECT_EQ(accented.quads.size(), plain.quads.size());
    EXPECT_EQ(accented.lines[0].text.size(), 5u);
    // Four bytes decode to one code point, so one fallback quad is expected rather than four.
    const TextLayout unknown = LayOutText(Text("\xF0\x9F\x90\x89"), TestGlyphs());  // not in the font: U+FFFD's glyph
    EXPECT_EQ(unknown.quads.size(), 1u);
}

TEST(TextLayout, SpacesAndEmptyTextDrawNothing) {
    EXPECT_TRUE(LayOutText(Text(""), TestGlyphs()).quads.empty());
    EXPECT_TRUE(LayOutText(Text("   "), TestGlyphs()).quads.empty());
    // A size of zero must give an empty result even though the text has a visible letter.
    UiText zero = Text("x");
    zero.fontSizePx = 0.0f;
    EXPECT_TRUE(LayOutText(zero, TestGlyphs()).quads.empty());
}

TEST(GlyphAtlas, AMissingFontIsAnErrorNamingItsPath) {
    const auto loaded = GlyphAtlas::Load({.regularFont = "/nonexistent/Sans.ttf"});
    const auto* error = std::get_if<FontError>(&loaded);
    // get_if gives null when the variant holds a loaded atlas instead, so the test has to stop
    // here before error is dereferenced.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->path, "/nonexistent/Sans.ttf");
    EXPECT_NE(error->Message().find("/nonexistent/Sans.ttf"), std::string::npos);
}

}  // namespace
}  // namespace ember::render
