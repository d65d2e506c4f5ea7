/*
 * Paints the game's and the intro's sprites into real atlases and judges the result by pixels,
 * sheet numbers and log output. GameSprites supplies the list of names with their painters,
 * PaintGameSprites puts the same list into an atlas, and Find then tells where a sprite landed.
 * Unit pictures depend on the templates passed in, so the tests hand over either the shipped ones
 * or null. Each test builds its own atlas or bitmaps; the shipped templates are the shared input.
 */
#include "content/art/sprite_catalog.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "content/art/shipped_units.h"
#include "content/art/intro_logo.h"
#include "content/unit_templates.h"
#include "platform/log/log.h"
#include "platform/render/render_fixture.h"

namespace ember::art {
namespace {

using namespace render;

TEST(SpriteCatalog, PaintsEveryNamedSpriteWithSomethingVisible) {
    SpriteAtlas atlas;
    const content::UnitTemplates* units = &ShippedUnits();
    PaintGameSprites(atlas, TestGlyphs(), units);
    std::vector<std::string> names;
    for (const SpritePainter& sprite : GameSprites(TestGlyphs(), units)) names.push_back(sprite.name);
    // The loop below checks just the names in this list, so a list that lost its unit pictures
    // would still pass there. These two lookups rule that out.
    EXPECT_NE(std::find(names.begin(), names.end(), "unit_DragonLVL15"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "unit_MonsterLVL1"), names.end());
    std::vector<std::vector<std::uint8_t>> sheets;
    for (std::size_t sheet = 0; sheet < atlas.SheetCount(); ++sheet) sheets.push_back(atlas.SheetPixels(sheet));
    for (const std::string& name : names) {
        ASSERT_TRUE(atlas.Has(name)) << name;
        const SpriteRect rect = atlas.Find(name);
        const glm::ivec2 sheetSize = atlas.SheetSize(rect.sheet);
        // The middle of the UV rectangle times the sheet size gives the sprite's centre in sheet
        // pixels. The scan then covers half the size to either side; an odd width of 5 scans 4
        // columns, so it never runs wider than the sprite.
        const glm::ivec2 centre = glm::ivec2((rect.uvMin + rect.uvMax) * 0.5f * glm::vec2(sheetSize));
        std::size_t opaque = 0;
        for (int y = centre.y - rect.size.y / 2; y < centre.y + rect.size.y / 2; ++y) {
            for (int x = centre.x - rect.size.x / 2; x < centre.x + rect.size.x / 2; ++x) {
                // Pixels are four bytes, row by row, and the fourth byte is alpha. A pixel counts
                // when its alpha is above 20 of 255, so a faint haze does not pass as a picture. A
                // 64 by 64 sprite needs more than 4096 / 10 = 409 such pixels.
                opaque += sheets[rect.sheet][(static_cast<std::size_t>(y) * static_cast<std::size_t>(sheetSize.x) + static_cast<std::size_t>(x)) * 4 + 3] > 20;
            }
        }
        EXPECT_GT(opaque, static_cast<std::size_t>(rect.size.x * rect.size.y) / 10) << name;
    }
}

TEST(SpriteCatalog, WithoutTemplatesThereAreNoUnitPictures) {
    for (const SpritePainter& sprite : GameSprites(TestGlyphs(), nullptr)) {
        // substr throws when its start lies past the end, so the cut is limited to the name's
        // length; a name shorter than the prefix leaves an empty string to parse.
        EXPECT_FALSE(core::ParseUnitName(sprite.name.substr(std::min(sprite.name.size(), kUnitPicturePrefix.size())))) << sprite.name;
    }
}

// Every sprite must find room, or a picture of the game would show the placeholder. The unit
// pictures and the intro's sprites each have a sheet of their own: the screens that show neither
// (the lobby's board, the arena) keep only the main sheet on the GPU.
TEST(SpriteCatalog, TheGameAndTheIntroSpritesFitAndOnlySomeScreensSpritesAreOnDemand) {
    // Must exist before the painting starts, as the log lines written while sprites are placed are
    // what the test looks for.
    log::LogCapture capture;
    SpriteAtlas atlas;
    PaintGameSprites(atlas, TestGlyphs(), &ShippedUnits());
    EXPECT_TRUE(atlas.AddPainted(IntroSprites()));
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    const std::size_t pictures = atlas.Find("unit_DragonLVL1").sheet, intro = atlas.Find("intro_dragon").sheet;
    EXPECT_TRUE(atlas.IsOnDemand(pictures));
    EXPECT_TRUE(atlas.IsOnDemand(intro));
    EXPECT_NE(pictures, intro);
    for (const char* name : {"unit_MonsterLVL15", "unit_DragonLVL15"}) EXPECT_EQ(atlas.Find(name).sheet, pictures) << name;
    for (const char* name : {"intro_wing", "intro_glow", "loading_backdrop"}) EXPECT_EQ(atlas.Find(name).sheet, intro) << name;
    for (const char* name : {"wheel", "coin", "button_green", "card_frame_dragon", "glow"}) EXPECT_EQ(atlas.Find(name).sheet, kMainSheet) << name;
    for (std::size_t sheet = 0; sheet < atlas.SheetCount(); ++sheet) {
        const glm::ivec2 size = atlas.SheetSize(sheet);
        // Printed for information and not checked. Four bytes a pixel make a 2048 x 2048 sheet
        // 16.78 MB as a texture.
        std::printf("sheet %zu: %d x %d, %.2f MB as a texture, %.2f MB kept\n", sheet, size.x, size.y,
                    static_cast<double>(size.x) * size.y * 4 / 1e6, static_cast<double>(atlas.StoredBytes(sheet)) / 1e6);
    }
}

// A fighter's picture is its model: the body fills the middle, the corners stay clear, and two
// levels of a line differ.
TEST(SpriteCatalog, AUnitsPictureShowsItsModelOnAClearBackground) {
    const auto paint = [](const char* name) {
        for (SpritePainter& sprite : GameSprites(TestGlyphs(), &ShippedUnits())) {
            if (sprite.name == name) return sprite.paint();
        }
        // Records the failure and still returns a bitmap, since the lambda has to return one. For
        // the low picture, the width assertion below then ends the test before pixels are read.
        ADD_FAILURE() << name << " is not painted";
        return Bitmap(1, 1);
    };
    const Bitmap low = paint("unit_DragonLVL1"), high = paint("unit_DragonLVL12");
    ASSERT_EQ(low.Width(), kUnitPictureSize);
    const int mid = kUnitPictureSize / 2, edge = kUnitPictureSize - 1;
    EXPECT_GT(low.At(mid, mid).a, 0.9f);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{edge, 0}, std::pair{0, edge}, std::pair{edge, edge}}) {
        EXPECT_EQ(low.At(x, y).a, 0.0f) << x << ", " << y;
    }
    EXPECT_NE(low.Pixels(), high.Pixels());
}

}  // namespace
}  // namespace ember::art
