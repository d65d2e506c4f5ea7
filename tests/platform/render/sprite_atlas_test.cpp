/*
 * Packs filled bitmaps into a SpriteAtlas under names, then checks the layout from outside.
 * Rectangles come back from Find as texture coordinates, get scaled by the atlas size to pixel
 * positions, and those positions index the raw RGBA bytes. Comparing the bytes with the colour
 * each bitmap was filled with shows that the rectangle and the pixels agree. The last test covers
 * the order of use: sprites go in first, and once the pixels are released lookups still work but
 * adding fails.
 */
#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ember::render {
namespace {

// The bitmap is opaque white right into its corners, so an alpha of 255 at a corner pixel shows
// that the sprite was copied there.
Bitmap Filled(int width, int height) {
    Bitmap canvas(width, height);
    canvas.Fill(RoundRect({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, 0.0f), Solid({1, 1, 1, 1}));
    return canvas;
}

TEST(SpriteAtlas, HoldsOnlyTheRowsItsSpritesUseAndTheirPixelsSitThere) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("wide", Filled(1500, 40)));
    ASSERT_TRUE(atlas.Add("tall", Filled(700, 300)));  // no room beside "wide": a new shelf
    const int rows = atlas.UsedRows();
    // The two sprites cannot share rows, so at least 40 + 300 = 340 are in use. The upper bound
    // below rules out an answer that is just the full atlas height.
    EXPECT_GE(rows, 340);
    EXPECT_LT(rows, kSpriteAtlasSize.y / 2);
    EXPECT_GE(atlas.Pixels().size(), static_cast<std::size_t>(rows) * static_cast<std::size_t>(atlas.Size().x) * 4);
    const SpriteRect& tall = atlas.Find("tall");
    // This holds only while uvMax lies inside the last pixel. On the pixel's outer edge, floor
    // would give the pixel one further along, outside the sprite.
    const glm::ivec2 corner = glm::ivec2(glm::floor(tall.uvMax * glm::vec2(atlas.Size())));  // its bottom-right pixel
    EXPECT_LT(corner.y, rows);
    EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(corner.y) * static_cast<std::size_t>(atlas.Size().x) + static_cast<std::size_t>(corner.x)) * 4 + 3], 255);
}

Bitmap FilledWith(int width, int height, glm::vec4 colour) {
    Bitmap canvas(width, height);
    canvas.Fill(RoundRect({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, 0.0f), Solid(colour));
    return canvas;
}

// Conversion to ivec2 drops the fraction, so a uvMin anywhere inside the first pixel gives that
// pixel.
glm::ivec2 TopLeftPixel(const SpriteAtlas& atlas, std::string_view name) {
    return glm::ivec2(atlas.Find(name).uvMin * glm::vec2(atlas.Size()));
}

// Short sprites go beside and below a tall one instead of below all of it; none touches another
// (a gutter stays between any two) and each one's pixels are where its rectangle says.
TEST(SpriteAtlas, ShortSpritesFillTheRoomBesideTallOnesWithoutOverlapping) {
    SpriteAtlas beside;
    ASSERT_TRUE(beside.Add("tall", Filled(1000, 600)));
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(beside.Add("short" + std::to_string(i), Filled(1000, 60)));
    // The limit is a border row, the tall sprite and a gutter of two. Nine short ones need 9 * 60
    // + 8 * 2 = 556 rows with their gutters, which fits within the 600.
    EXPECT_LE(beside.UsedRows(), 1 + 600 + 2) << "nine short ones stack beside the tall one";

    SpriteAtlas atlas;
    struct Case {
        std::string name;
        glm::ivec2 size;
    };
    std::vector<Case> cases = {{"tall", {900, 600}}, {"mid", {700, 300}}};
    // Sizes run from 500x90 to 780x139 here and from 30x20 to 349x107 below, so the packer meets
    // gaps of many shapes.
    for (int i = 0; i < 8; ++i) cases.push_back({"short" + std::to_string(i), {500 + 40 * i, 90 + 7 * i}});
    for (int i = 0; i < 30; ++i) cases.push_back({"small" + std::to_string(i), {30 + 11 * i, 20 + 3 * i}});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Forty cases give shades from 1/64 to 40/64, about four byte steps apart, so a red byte
        // tells which sprite owns a pixel.
        const float shade = static_cast<float>(i + 1) / 64.0f;
        ASSERT_TRUE(atlas.Add(cases[i].name, FilledWith(cases[i].size.x, cases[i].size.y, {shade, 0, 0, 1}))) << cases[i].name;
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const glm::ivec2 a = TopLeftPixel(atlas, cases[i].name), aSize = cases[i].size;
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + aSize.x, atlas.Size().x);
        EXPECT_LE(a.y + aSize.y, atlas.UsedRows());
        // Index of the red byte of the sprite's last pixel; the - 1 turns the exclusive edge into
        // the last covered column and row.
        const std::size_t corner = (static_cast<std::size_t>(a.y + aSize.y - 1) * static_cast<std::size_t>(atlas.Size().x) +
                                    static_cast<std::size_t>(a.x + aSize.x - 1)) * 4;
        EXPECT_EQ(atlas.Pixels()[corner], static_cast<std::uint8_t>(std::lround(255.0f * static_cast<float>(i + 1) / 64.0f))) << cases[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            const glm::ivec2 b = TopLeftPixel(atlas, cases[j].name), bSize = cases[j].size;
            // Two rectangles are apart when one axis alone separates them by two pixels: beside a
            // sprite at x = 1 that is 900 wide, the next may start at x = 903.
            const bool apart = a.x >= b.x + bSize.x + 2 || b.x >= a.x + aSize.x + 2 || a.y >= b.y + bSize.y + 2 || b.y >= a.y + aSize.y + 2;
            EXPECT_TRUE(apart) << cases[i].name << " against " << cases[j].name;
        }
    }
}

TEST(SpriteAtlas, AfterReleaseTheNamesStayAndNothingMoreIsAdded) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("dot", Filled(8, 8)));
    // A copy rather than a reference, so the comparison below uses the values from before the
    // release.
    const SpriteRect before = atlas.Find("dot");
    atlas.ReleasePixels();
    EXPECT_TRUE(atlas.Pixels().empty());
    EXPECT_EQ(atlas.Find("dot").uvMin, before.uvMin);
    EXPECT_FALSE(atlas.Add("late", Filled(8, 8)));
    EXPECT_FALSE(atlas.Has("late"));
}

}  // namespace
}  // namespace ember::render
