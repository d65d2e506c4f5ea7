/*
 * Holds Font to what stb_truetype gives for a full in-memory copy of the same file: metrics,
 * kerning and distance-field pixels must be equal. Damaged or absent files must come back from
 * Load as a FontError instead. The damaged ones are cut from the real regular font, so both font
 * paths have to exist on the machine running the tests.
 */
#include "platform/render/font.h"

#include <string>
#include <vector>

#include <stb_truetype.h>

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace ember::render {
namespace {

using ember::testing::ReadFile;
using ember::testing::TempFolder;
using ember::testing::WriteFile;

// The samples go beyond one byte: U+20AC cut to 8 bits would become U+00AC and fetch the wrong
// glyph.
constexpr char32_t kSampleCharacters[] = {U'A', U'g', U'W', U'7', U'é', U'€', U'?', 0xFFFD};

// The font as stb_truetype reads it from a whole copy of the file in memory.
struct InMemoryFont {
    // stbtt_InitFont keeps a pointer into this buffer rather than a copy, so bytes must stay
    // unchanged for as long as info is used. A copied InMemoryFont would still point into the
    // original's buffer.
    std::string bytes;
    stbtt_fontinfo info{};
    explicit InMemoryFont(const std::filesystem::path& path) : bytes(ReadFile(path)) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_NE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)), 0) << path;
    }
};

TEST(Font, ReadsAsAWholeCopyOfTheFileReads) {
    for (const char* path : {kRegularFontPath, kBoldFontPath}) {
        auto loaded = Font::Load(path);
        ASSERT_TRUE(std::holds_alternative<Font>(loaded)) << std::get<FontError>(loaded).Message();
        const Font& font = std::get<Font>(loaded);
        InMemoryFont expected(path);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&expected.info, &ascent, &descent, &lineGap);
        // Metrics are unscaled whole font units, small enough for a float to hold exactly, so
        // exact comparison is sound.
        EXPECT_EQ(font.Ascent(), static_cast<float>(ascent)) << path;
        EXPECT_EQ(font.Descent(), static_cast<float>(descent)) << path;
        EXPECT_EQ(font.LineGap(), static_cast<float>(lineGap)) << path;
        const float scale = font.ScaleForPixelHeight(40.0f);
        for (char32_t c : kSampleCharacters) {
            const int codepoint = static_cast<int>(c);
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&expected.info, codepoint, &advance, &bearing);
            EXPECT_EQ(font.Advance(c), static_cast<float>(advance)) << path << " U+" << std::hex << codepoint;
            // Kerning depends on order: A is the left glyph and the sample the right one.
            EXPECT_EQ(font.Kerning(U'A', c), static_cast<float>(stbtt_GetCodepointKernAdvance(&expected.info, 'A', codepoint)));
            int width = 0, height = 0, x = 0, y = 0;
            // The outline sits at value 128 and each pixel of distance changes it by 24, so 5
            // pixels outside it is 128 - 5 * 24 = 8, still above zero at the edge of the padding.
            unsigned char* pixels = stbtt_GetCodepointSDF(&expected.info, scale, codepoint, 5, 128, 24.0f, &width, &height, &x, &y);
            const std::vector<std::uint8_t> want(pixels, pixels + width * height);
            // The pixels belong to stb_truetype and are freed only after want has copied them.
            stbtt_FreeSDF(pixels, nullptr);
            const GlyphImage image = font.RenderDistanceField(c, scale, 5, 24.0f);
            EXPECT_EQ(image.width, width) << path << " U+" << std::hex << codepoint;
            EXPECT_EQ(image.height, height);
            EXPECT_EQ(image.pixels, want) << path << " U+" << std::hex << codepoint;
        }
    }
}

// A cut-off or missing font file is reported with its path, never read past its end.
TEST(Font, AMissingOrCutOffFileIsAnErrorNamingItsPath) {
    TempFolder folder;
    const std::string whole = ReadFile(kRegularFontPath);
    struct Case {
        const char* name;
        std::size_t keptBytes;  // of the real font; npos: no file at all
        const char* reason;
    };
    // A TrueType file starts with a 12-byte header followed by 16 bytes per table record, so 10
    // bytes cut into the header and 28 keep one record. With only the last byte gone the directory
    // is intact, and just a check of table ends against the file size can notice.
    const Case kCases[] = {
        {"missing.ttf", std::string::npos, "cannot be opened"},
        {"empty.ttf", 0, "is not a whole TrueType font"},
        {"header.ttf", 10, "is not a whole TrueType font"},
        {"directory.ttf", 12 + 16, "is not a whole TrueType font"},   // the first table record only
        {"half.ttf", whole.size() / 2, "is not a whole TrueType font"},  // tables listed past the end
        {"lastbyte.ttf", whole.size() - 1, "is not a whole TrueType font"},
    };
    for (const Case& c : kCases) {
        const std::filesystem::path path = folder / c.name;
        // For npos nothing is written, so Load meets a path that does not exist; 0 writes an empty
        // file.
        if (c.keptBytes != std::string::npos) WriteFile(path, whole.substr(0, c.keptBytes));
        auto loaded = Font::Load(path);
        const auto* error = std::get_if<FontError>(&loaded);
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->path, path.string()) << c.name;
        // The reason is searched for the expected words, so it may carry further detail.
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.name << ": " << error->reason;
        EXPECT_NE(error->Message().find(path.string()), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace ember::render
