#include "content/art/sprite_catalog.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "content/art/shipped_units.h"
#include "content/unit_templates.h"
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
    EXPECT_NE(std::find(names.begin(), names.end(), "card_DragonLVL15"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "card_MonsterLVL1"), names.end());
    for (const std::string& name : names) {
        ASSERT_TRUE(atlas.Has(name)) << name;
        const SpriteRect& rect = atlas.Find(name);
        const glm::ivec2 centre = glm::ivec2((rect.uvMin + rect.uvMax) * 0.5f * glm::vec2(atlas.Size()));
        std::size_t opaque = 0;
        for (int y = centre.y - rect.size.y / 2; y < centre.y + rect.size.y / 2; ++y) {
            for (int x = centre.x - rect.size.x / 2; x < centre.x + rect.size.x / 2; ++x) {
                opaque += atlas.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.Size().x) + static_cast<std::size_t>(x)) * 4 + 3] > 20;
            }
        }
        EXPECT_GT(opaque, static_cast<std::size_t>(rect.size.x * rect.size.y) / 10) << name;
    }
}

TEST(SpriteCatalog, WithoutTemplatesThereAreNoUnitCards) {
    for (const SpritePainter& sprite : GameSprites(TestGlyphs(), nullptr)) {
        EXPECT_FALSE(merge::ParseUnitName(sprite.name.substr(std::min(sprite.name.size(), kUnitCardPrefix.size())))) << sprite.name;
    }
}

}  // namespace
}  // namespace ember::art
