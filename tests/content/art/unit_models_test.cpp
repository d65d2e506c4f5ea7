#include <set>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/render/model_library.h"
#include "content/art/models/unit_look.h"
#include "content/art/models/unit_models.h"

namespace ember::render {
namespace {

const UnitLine kLines[] = {UnitLine::Dragon, UnitLine::Monster, UnitLine::MoneyChest};

TEST(UnitModels, GrowWithEveryLevel) {
    for (UnitLine line : kLines) {
        float previousHeight = 0.0f, previousRadius = 0.0f;
        for (int level = kMinUnitLevel; level <= kMaxUnitLevel; ++level) {
            const Model model = BuildUnitModel(DefaultUnitLook(line, level), "unit");
            EXPECT_GT(model.height, previousHeight) << UnitModelName(line, level);
            EXPECT_GT(model.boundsRadius, previousRadius) << UnitModelName(line, level);
            previousHeight = model.height;
            previousRadius = model.boundsRadius;
        }
    }
}

TEST(UnitModels, NeighbouringLevelsLookDifferentAtAGlance) {
    for (UnitLine line : kLines) {
        std::set<std::tuple<float, float, float>> colours;
        for (int level = kMinUnitLevel; level <= kMaxUnitLevel; ++level) {
            const UnitLook look = DefaultUnitLook(line, level);
            colours.insert({look.bodyColour.r, look.bodyColour.g, look.bodyColour.b});
            if (level == kMinUnitLevel) continue;
            const UnitLook below = DefaultUnitLook(line, level - 1);
            EXPECT_GT(glm::length(glm::vec3(look.bodyColour - below.bodyColour)), 0.1f) << UnitModelName(line, level);
            EXPECT_GE(look.hornCount, below.hornCount);
            EXPECT_GE(look.spikeCount, below.spikeCount);
        }
        EXPECT_EQ(colours.size(), static_cast<std::size_t>(kMaxUnitLevel));
    }
    EXPECT_FALSE(DefaultUnitLook(UnitLine::Dragon, 1).hasCrown);
    EXPECT_TRUE(DefaultUnitLook(UnitLine::Dragon, 15).hasCrown);
    EXPECT_EQ(DefaultUnitLook(UnitLine::Monster, 1).hornCount, 0);
    EXPECT_GT(DefaultUnitLook(UnitLine::Monster, 15).glow, 0.0f);
}

TEST(UnitModels, LevelsOutsideTheRangeAreClamped) {
    EXPECT_EQ(DefaultUnitLook(UnitLine::Dragon, 0).level, 1);
    EXPECT_EQ(DefaultUnitLook(UnitLine::Dragon, 99).level, 15);
}

TEST(ModelLibrary, HoldsEveryUnitNameAndTheSceneryAndEffects) {
    const ModelLibrary library = ModelLibrary::BuildDefault();
    for (UnitLine line : kLines) {
        for (int level = kMinUnitLevel; level <= kMaxUnitLevel; ++level) {
            const ModelId id = library.Find(UnitModelName(line, level));
            ASSERT_TRUE(id.IsValid()) << UnitModelName(line, level);
            EXPECT_EQ(library.Get(id)->name, UnitModelName(line, level));
        }
    }
    for (const char* name : {"BoardCell", "BoardCellDotted", "Ground_Grassland", "Ground_Desert", "Ground_Snow", "Ground_Volcano",
                             "Tree", "Cactus", "Pine", "LavaRock", "CircleWall", "ZoneRing", "Arrow", "MageOrb", "Fireball", "Coin",
                             "CloudVFX", "BlobShadow"}) {
        const Model* model = library.Get(library.Find(name));
        ASSERT_NE(model, nullptr) << name;
        EXPECT_GT(model->boundsRadius, 0.0f) << name;
    }
}

TEST(ModelLibrary, ReplacingAModelKeepsItsIdAndBumpsItsRevision) {
    ModelLibrary library;
    const ModelId first = library.AddUnit(DefaultUnitLook(UnitLine::Dragon, 3));
    const std::uint32_t revision = library.Revision(first);
    UnitLook look = DefaultUnitLook(UnitLine::Dragon, 3);
    look.bodyColour = {0.1f, 0.1f, 0.1f, 1.0f};
    EXPECT_EQ(library.AddUnit(look), first);
    EXPECT_GT(library.Revision(first), revision);
    EXPECT_EQ(library.Get(ModelId{}), nullptr);
    EXPECT_EQ(library.Get(ModelId{99}), nullptr);
}

TEST(ModelLibrary, AMissingNameIsLoggedOnce) {
    const ModelLibrary library;
    log::LogCapture capture;
    EXPECT_FALSE(library.Require("DragonLVL16").IsValid());
    EXPECT_FALSE(library.Require("DragonLVL16").IsValid());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0], "No model: DragonLVL16");
}

}  // namespace
}  // namespace ember::render
