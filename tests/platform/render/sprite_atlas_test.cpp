/*
 * Checks how sprites are packed into sheets and read back from them. The helpers paint each sprite
 * in a red shade taken from its place in the list, so one pixel read back tells whether the right
 * picture landed at the rect the atlas reports. The same list therefore has to go to the painter
 * and to the checker in the same order. The tests add sprites one at a time or as a batch, then
 * look at sheet sizes, pixels and what remains after ReleasePixels.
 */
#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ember::render {
namespace {

// The rectangle starts at the origin with a corner radius of 0, so it covers the whole bitmap,
// corners included; the checks read corner pixels.
Bitmap FilledWith(int width, int height, glm::vec4 colour) {
    Bitmap canvas(width, height);
    canvas.Fill(RoundRect({0, 0}, {static_cast<float>(width), static_cast<float>(height)}, 0.0f), Solid(colour));
    return canvas;
}

Bitmap Filled(int width, int height) { return FilledWith(width, height, {1, 1, 1, 1}); }

// A sprite's uv starts inside its first texel and not on the texel's edge, so scaling it by the
// sheet size gives a fraction. Flooring that gives the whole pixel.
glm::ivec2 TopLeftPixel(const SpriteAtlas& atlas, std::string_view name) {
    const SpriteRect rect = atlas.Find(name);
    return glm::ivec2(glm::floor(rect.uvMin * glm::vec2(atlas.SheetSize(rect.sheet))));
}

// Rows follow one another, four bytes a pixel with red first: in a sheet 100 wide, pixel (3, 2)
// starts at byte (2 * 100 + 3) * 4 = 812. The position must lie inside the sheet, as it is not
// checked here.
std::uint8_t RedAt(const std::vector<std::uint8_t>& pixels, glm::ivec2 sheetSize, glm::ivec2 at) {
    return pixels[(static_cast<std::size_t>(at.y) * static_cast<std::size_t>(sheetSize.x) + static_cast<std::size_t>(at.x)) * 4];
}

struct Named {
    std::string name;
    glm::ivec2 size;
};

// Goes in steps of about 4 from 4 at index 0 to 255 at index 63, so up to 64 sprites get shades
// that differ and none is 0. The longest list here has 42.
std::uint8_t ShadeOf(std::size_t i) { return static_cast<std::uint8_t>(std::lround(255.0f * static_cast<float>(i + 1) / 64.0f)); }

// Every sprite lies inside its sheet's texture with its uv, none comes within the gutter of
// another in the same sheet, and its bottom-right pixel has its own shade (painted as ShadeOf).
void ExpectPackedApartWithTheirPixels(const SpriteAtlas& atlas, const std::vector<Named>& sprites) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteRect rect = atlas.Find(sprites[i].name);
        const glm::ivec2 sheet = atlas.SheetSize(rect.sheet), a = TopLeftPixel(atlas, sprites[i].name), aSize = sprites[i].size;
        EXPECT_EQ(rect.size, aSize) << sprites[i].name;
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + aSize.x, sheet.x) << sprites[i].name;
        EXPECT_LE(a.y + aSize.y, sheet.y) << sprites[i].name;
        EXPECT_GT(rect.uvMin.x, 0.0f);
        EXPECT_LT(rect.uvMax.y, 1.0f);
        // The far corner shows up a copy that is cut short or shifted by a row or column.
        EXPECT_EQ(RedAt(atlas.SheetPixels(rect.sheet), sheet, a + aSize - 1), ShadeOf(i)) << sprites[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            if (atlas.Find(sprites[j].name).sheet != rect.sheet) continue;
            const glm::ivec2 b = TopLeftPixel(atlas, sprites[j].name), bSize = sprites[j].size;
            // Two pixels have to lie between neighbours along at least one axis: with b at x = 1
            // and 96 wide, a sprite to its right starts at x = 99 or later.
            const bool apart = a.x >= b.x + bSize.x + 2 || b.x >= a.x + aSize.x + 2 || a.y >= b.y + bSize.y + 2 || b.y >= a.y + aSize.y + 2;
            EXPECT_TRUE(apart) << sprites[i].name << " against " << sprites[j].name;
        }
    }
}

std::vector<SpritePainter> PaintersOf(const std::vector<Named>& sprites, const std::string& sheet = {}) {
    std::vector<SpritePainter> painters;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const glm::ivec2 size = sprites[i].size;
        // Dividing by 255 lets the painted channel come back as the very byte ShadeOf gave.
        const float shade = static_cast<float>(ShadeOf(i)) / 255.0f;
        // The painter is called after this loop has ended, so it holds its own copies of the size
        // and the shade.
        painters.push_back({sprites[i].name, [size, shade] { return FilledWith(size.x, size.y, {shade, 0, 0, 1}); }, sheet});
    }
    return painters;
}

TEST(SpriteAtlas, HoldsOnlyTheRowsItsSpritesUseAndTheirPixelsSitThere) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("wide", Filled(1500, 40)));
    ASSERT_TRUE(atlas.Add("tall", Filled(700, 300)));  // no room beside "wide": a new shelf
    const glm::ivec2 sheet = atlas.SheetSize(kMainSheet);
    // Shelves of 40 and 300 rows make 340 at the least.
    EXPECT_GE(sheet.y, 340);
    EXPECT_LT(sheet.y, kMaxSheetHeight / 2);
    EXPECT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(sheet.y) * static_cast<std::size_t>(sheet.x) * 4);
    const glm::ivec2 corner = TopLeftPixel(atlas, "tall") + glm::ivec2(699, 299);
    EXPECT_EQ(atlas.Pixels()[(static_cast<std::size_t>(corner.y) * static_cast<std::size_t>(sheet.x) + static_cast<std::size_t>(corner.x)) * 4 + 3], 255);
}

// Short sprites go beside and below a tall one instead of below all of it.
TEST(SpriteAtlas, ShortSpritesFillTheRoomBesideTallOnesWithoutOverlapping) {
    SpriteAtlas beside;
    ASSERT_TRUE(beside.Add("tall", Filled(1000, 600)));
    // Nine of height 60 with gaps of 2 take 9 * 62 = 558 rows, which fits beside the 600 of the
    // tall one. Even one of them placed below it would pass the limit of 603.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(beside.Add("short" + std::to_string(i), Filled(1000, 60)));
    EXPECT_LE(beside.SheetSize(kMainSheet).y, 1 + 600 + 2) << "nine short ones stack beside the tall one";

    SpriteAtlas atlas;
    std::vector<Named> cases = {{"tall", {900, 600}}, {"mid", {700, 300}}};
    for (int i = 0; i < 8; ++i) cases.push_back({"short" + std::to_string(i), {500 + 40 * i, 90 + 7 * i}});
    for (int i = 0; i < 30; ++i) cases.push_back({"small" + std::to_string(i), {30 + 11 * i, 20 + 3 * i}});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const float shade = static_cast<float>(ShadeOf(i)) / 255.0f;
        ASSERT_TRUE(atlas.Add(cases[i].name, FilledWith(cases[i].size.x, cases[i].size.y, {shade, 0, 0, 1}))) << cases[i].name;
    }
    ExpectPackedApartWithTheirPixels(atlas, cases);
}

// A set like the game's own: one large picture, a few wide bars and buttons, many small icons.
std::vector<Named> InterfaceLikeSprites() {
    std::vector<Named> sprites = {{"wheel", {512, 512}}, {"panel_wide", {512, 104}}, {"rays", {256, 256}}, {"stick", {256, 256}}};
    for (int i = 0; i < 5; ++i) sprites.push_back({"button" + std::to_string(i), {256, 104}});
    for (int i = 0; i < 3; ++i) sprites.push_back({"frame" + std::to_string(i), {160, 200}});
    for (int i = 0; i < 2; ++i) sprites.push_back({"bar" + std::to_string(i), {256, 36}});
    for (int i = 0; i < 8; ++i) sprites.push_back({"big_icon" + std::to_string(i), {128, 112 + 2 * i}});
    for (int i = 0; i < 20; ++i) sprites.push_back({"icon" + std::to_string(i), {64, 64 + (i % 3) * 16}});
    return sprites;
}

// The main sheet takes the width that packs its batch in the fewest pixels, within a tenth of the
// sprites' own (the widest texture leaves an eighth empty beside the tallest sprite), and its
// pixels are just that: no rows below the last sprite, allocated once.
TEST(SpriteAtlas, ABatchIntoAFreshSheetIsPackedTightWithEverySpriteInsideAndApart) {
    const std::vector<Named> sprites = InterfaceLikeSprites();
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.AddPainted(PaintersOf(sprites)));
    ExpectPackedApartWithTheirPixels(atlas, sprites);
    EXPECT_TRUE(atlas.Has(kPlaceholderSprite));
    EXPECT_EQ(atlas.Find(kPlaceholderSprite).size, glm::ivec2(16, 16));

    std::int64_t spritePixels = 18 * 18;  // the placeholder's, gutter included
    // Each sprite counts with 2 pixels of gutter each way, so the 512 by 512 wheel takes 514 *
    // 514. The whole list comes to 939676 pixels, and the sheet has to stay below 1033643.
    for (const Named& sprite : sprites) spritePixels += static_cast<std::int64_t>(sprite.size.x + 2) * (sprite.size.y + 2);
    const glm::ivec2 sheet = atlas.SheetSize(kMainSheet);
    const std::int64_t sheetPixels = static_cast<std::int64_t>(sheet.x) * sheet.y;
    EXPECT_LT(sheetPixels, spritePixels * 11 / 10) << sheet.x << " x " << sheet.y;
    EXPECT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(sheetPixels) * 4);
    EXPECT_EQ(atlas.Pixels().capacity(), atlas.Pixels().size());
}

// Sprites named for a sheet of their own go there, kept encoded, and come back whole; releasing
// the main sheet's pixels leaves them be.
TEST(SpriteAtlas, AnOnDemandSheetKeepsItsSpritesSmallAndGivesThemBackWhole) {
    std::vector<Named> cards;
    for (int i = 0; i < 12; ++i) cards.push_back({"card" + std::to_string(i), {96, 96}});
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("dot", Filled(8, 8)));
    ASSERT_TRUE(atlas.AddPainted(PaintersOf(cards, "cards")));
    ASSERT_EQ(atlas.SheetCount(), 2u);
    EXPECT_FALSE(atlas.IsOnDemand(kMainSheet));
    EXPECT_TRUE(atlas.IsOnDemand(1));
    EXPECT_EQ(atlas.Find("dot").sheet, kMainSheet);
    for (const Named& card : cards) EXPECT_EQ(atlas.Find(card.name).sheet, 1u) << card.name;
    const glm::ivec2 sheet = atlas.SheetSize(1);
    // Cards of one flat colour encode well: the sheet has to be stored in less than a tenth of its
    // raw four bytes a pixel.
    EXPECT_LT(atlas.StoredBytes(1) * 10, static_cast<std::size_t>(sheet.x) * static_cast<std::size_t>(sheet.y) * 4);
    atlas.ReleasePixels();
    EXPECT_TRUE(atlas.Pixels().empty());
    EXPECT_EQ(atlas.SheetPixels(1).size(), static_cast<std::size_t>(sheet.x) * static_cast<std::size_t>(sheet.y) * 4);
    // Runs after the release, so the cards' pixels and uvs are shown not to depend on the main
    // sheet's pixels.
    ExpectPackedApartWithTheirPixels(atlas, cards);
    EXPECT_TRUE(atlas.Add("late_card", Filled(8, 8), "cards")) << "only the main sheet is handed over for good";
}

TEST(SpriteAtlas, AfterReleaseTheNamesStayAndNothingMoreIsAdded) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Add("dot", Filled(8, 8)));
    const SpriteRect before = atlas.Find("dot");
    atlas.ReleasePixels();
    EXPECT_TRUE(atlas.Pixels().empty());
    EXPECT_EQ(atlas.Find("dot").uvMin, before.uvMin);
    // A refused Add leaves no trace: the name is not registered either.
    EXPECT_FALSE(atlas.Add("late", Filled(8, 8)));
    EXPECT_FALSE(atlas.Has("late"));
}

}  // namespace
}  // namespace ember::render
