#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

namespace ember::render {
namespace {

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
    EXPECT_GE(rows, 340);
    EXPECT_LT(rows, kSpriteAtlasSize.y / 2);
    EXPECT_GE(atlas.Pixels().size(), static_cast<std::size_t>(rows) * static_cast<std::size_t>(atlas.Size().x) * 4);
    const SpriteRect& tall = atlas.Find("tall");
    const glm::ivec2 corner = glm::ivec2(glm::floor(tall.uvMax * glm::vec2(atlas.Size())));  // its bottom-right pixel
    EXPECT_LT(corner.y, rows);
    EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(corner.y) * static_cast<std::size_t>(atlas.Size().x) + static_cast<std::size_t>(corner.x)) * 4 + 3], 255);
}

TEST(SpriteAtlas, AfterReleaseTheNamesStayAndNothingMoreIsAdded) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("dot", Filled(8, 8)));
    const SpriteRect before = atlas.Find("dot");
    atlas.ReleasePixels();
    EXPECT_TRUE(atlas.Pixels().empty());
    EXPECT_EQ(atlas.Find("dot").uvMin, before.uvMin);
    EXPECT_FALSE(atlas.Add("late", Filled(8, 8)));
    EXPECT_FALSE(atlas.Has("late"));
}

}  // namespace
}  // namespace ember::render
