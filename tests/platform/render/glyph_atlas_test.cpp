/*
 * Exercises the dirty rectangle, the part of the atlas that has changed since the last clear. Each
 * test loads its own atlas, asks for glyphs, calls ClearDirty to set a baseline, asks for more
 * glyphs and compares the rectangle with the places of the new entries. The order matters: a glyph
 * first asked for before the clear must not count afterwards, since its texels are already there.
 */
#include "platform/render/glyph_atlas.h"

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace ember::render {
namespace {

// Returns a new atlas by value, so one test's glyphs and clears cannot reach another. A load error
// is reported first; std::get then throws because the variant holds the error.
GlyphAtlas FreshAtlas() {
    auto loaded = GlyphAtlas::Load();
    if (auto* error = std::get_if<FontError>(&loaded)) ADD_FAILURE() << error->Message();
    return std::move(std::get<GlyphAtlas>(loaded));
}

// The far edge may touch, as position + size is one past the last texel: in a 4 x 4 rectangle at
// the origin, texel (3, 3) of size 1 ends at 4 and is inside, while (4, 0) ends at 5 and is not.
bool Contains(const AtlasRect& outer, glm::ivec2 position, glm::ivec2 size) {
    return glm::all(glm::greaterThanEqual(position, outer.position)) &&
           glm::all(glm::lessThanEqual(position + size, outer.position + outer.size));
}

TEST(GlyphAtlasDirtyRect, IsTheWholeAtlasUntilFirstClearedAndEmptyAfter) {
    GlyphAtlas atlas = FreshAtlas();
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{{0, 0}, kGlyphAtlasSize}));
    atlas.ClearDirty();
    EXPECT_TRUE(atlas.DirtyRect().IsEmpty());
    EXPECT_FALSE(atlas.IsDirty());
    atlas.Glyph(false, U'?');  // baked at load: nothing new
    atlas.Glyph(false, U' ');  // blank: no texels
    EXPECT_FALSE(atlas.IsDirty());
}

TEST(GlyphAtlasDirtyRect, IsTheTightBoxAroundTheGlyphsBakedSinceTheLastClear) {
    GlyphAtlas atlas = FreshAtlas();
    // Baked before the clear, so the box expected below must leave it out.
    atlas.Glyph(false, U'A');
    atlas.ClearDirty();
    const GlyphEntry b = atlas.Glyph(false, U'B');
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{b.atlasPosition, b.size}));
    const GlyphEntry c = atlas.Glyph(true, U'C');
    // The box around two glyphs runs from their lowest corner to their highest, whichever was
    // placed first.
    const glm::ivec2 low = glm::min(b.atlasPosition, c.atlasPosition);
    const glm::ivec2 high = glm::max(b.atlasPosition + b.size, c.atlasPosition + c.size);
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{low, high - low}));
    atlas.ClearDirty();
    atlas.Glyph(false, U'B');
    EXPECT_FALSE(atlas.IsDirty());
}

// Over several shelves: every texel that changed lies inside the rectangle, so uploading just the
// rectangle leaves the texture equal to the atlas.
TEST(GlyphAtlasDirtyRect, HoldsEveryTexelThatChanged) {
    GlyphAtlas atlas = FreshAtlas();
    for (char32_t c = U'a'; c <= U'z'; ++c) atlas.Glyph(false, c);
    atlas.ClearDirty();
    // Held as a copy, so the glyphs baked below cannot alter it.
    const std::vector<std::uint8_t> before = atlas.Pixels();
    std::vector<GlyphEntry> baked;
    for (std::u32string_view text : {std::u32string_view(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::u32string_view(U"àéîõüçñß€")}) {
        for (bool isBold : {false, true}) {
            for (char32_t c : text) baked.push_back(atlas.Glyph(isBold, c));
        }
    }
    const AtlasRect dirty = atlas.DirtyRect();
    ASSERT_FALSE(dirty.IsEmpty());
    EXPECT_GT(dirty.size.y, baked.front().size.y) << "the characters should fill more than one shelf";
    for (const GlyphEntry& entry : baked) EXPECT_TRUE(Contains(dirty, entry.atlasPosition, entry.size));
    const std::vector<std::uint8_t>& after = atlas.Pixels();
    int changedOutside = 0;
    for (int y = 0; y < kGlyphAtlasSize.y; ++y) {
        for (int x = 0; x < kGlyphAtlasSize.x; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * kGlyphAtlasSize.x + x);
            if (before[at] != after[at] && !Contains(dirty, {x, y}, {1, 1})) ++changedOutside;
        }
    }
    EXPECT_EQ(changedOutside, 0);
}

}  // namespace
}  // namespace ember::render
