/*
 * Builds unit models from the shipped templates, from default looks and from an edited copy of the
 * unit file, and compares their sizes, colours and vertex counts. A template becomes a look
 * through TemplateLook, a look becomes a model through BuildUnitModel, and AddGameModels offers
 * the models by name in a ModelLibrary. The early tests exercise the first steps directly; the
 * later ones go through the library, as the game's lookups by name do. The shipped templates are
 * shared and read-only, so a test that changes one works on a copy.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/art/game_art.h"
#include "content/art/models/unit_look.h"
#include "content/art/models/unit_models.h"
#include "content/art/shipped_units.h"
#include "content/unit_templates.h"
#include "platform/log/log.h"
#include "platform/render/model_library.h"
#include "support/temp_folder.h"

namespace ember::art {
namespace {

using core::UnitLine;
using render::Model;
using render::ModelId;
using render::ModelLibrary;

// The level must be one that EntityLVLFromNumber accepts, because its result is dereferenced
// without a check. The reference points into the shared templates.
const content::UnitTemplate& ShippedUnit(UnitLine line, int level) {
    return ShippedUnits().Get(core::ToEntityNames(line, *core::EntityLVLFromNumber(level)));
}

// One matching vertex is enough. The tolerance of 0.001 absorbs float rounding yet is smaller than
// one step of an 8-bit channel, 1/255 or about 0.0039, so a neighbouring colour does not match.
bool HasColour(const Model& model, glm::vec4 colour) {
    for (const render::ModelPart& part : model.parts) {
        for (const render::Vertex& vertex : part.mesh.vertices) {
            if (glm::length(vertex.colour - colour) < 1e-3f) return true;
        }
    }
    return false;
}

std::size_t VertexCount(const Model& model) {
    std::size_t count = 0;
    for (const render::ModelPart& part : model.parts) count += part.mesh.vertices.size();
    return count;
}

TEST(UnitModels, ShippedModelsGrowWithEveryLevel) {
    for (UnitLine line : core::kUnitLines) {
        // Reset for each line, so sizes are compared within a line only; starting at zero also
        // makes the lowest level prove that it has a height and a radius.
        float previousHeight = 0.0f, previousRadius = 0.0f;
        for (int level = core::kMinUnitLevel; level <= core::kMaxUnitLevel; ++level) {
            const content::UnitTemplate& unit = ShippedUnit(line, level);
            const Model model = BuildUnitModel(TemplateLook(unit), unit.entityName);
            EXPECT_GT(model.height, previousHeight) << unit.entityName;
            EXPECT_GT(model.boundsRadius, previousRadius) << unit.entityName;
            previousHeight = model.height;
            previousRadius = model.boundsRadius;
        }
    }
}

TEST(UnitModels, TheArtAddsUpWithTheLevel) {
    for (UnitLine line : core::kUnitLines) {
        // Starts one above the lowest level because each look is compared with the one below it.
        // Equal values pass: a level may add no spike or glow, but it may not lose any.
        for (int level = core::kMinUnitLevel + 1; level <= core::kMaxUnitLevel; ++level) {
            const UnitLook look = DefaultUnitLook(line, level), below = DefaultUnitLook(line, level - 1);
            EXPECT_GE(look.spikeCount, below.spikeCount) << level;
            EXPECT_GE(look.glow, below.glow) << level;
        }
    }
    EXPECT_FALSE(DefaultUnitLook(UnitLine::Dragon, 1).hasCrown);
    EXPECT_TRUE(DefaultUnitLook(UnitLine::Dragon, 15).hasCrown);
    EXPECT_GT(DefaultUnitLook(UnitLine::Monster, 15).glow, 0.0f);
    EXPECT_EQ(DefaultUnitLook(UnitLine::Dragon, 0).level, 1);  // levels outside 1..15 are clamped
    EXPECT_EQ(DefaultUnitLook(UnitLine::Dragon, 99).level, 15);
}

TEST(UnitModels, TheTemplatesMarksAreHornsOnCreaturesAndGemsOnChests) {
    // Copies, not references, so that setting the marks leaves the shared templates as the other
    // tests expect them.
    content::UnitTemplate dragon = ShippedUnit(UnitLine::Dragon, 6);
    content::UnitTemplate chest = ShippedUnit(UnitLine::MoneyChest, 6);
    dragon.look.marks = chest.look.marks = 5;
    EXPECT_EQ(TemplateLook(dragon).hornCount, 5);
    EXPECT_EQ(TemplateLook(dragon).gemCount, 0);
    EXPECT_EQ(TemplateLook(chest).gemCount, 5);
    EXPECT_EQ(TemplateLook(chest).hornCount, 0);
}

// A designer edits a template's look in units.json: the game's model of that unit follows.
TEST(UnitModels, AChangedLookInTheUnitFileChangesTheModel) {
    std::ifstream in(ShippedUnitsFile());
    nlohmann::json file = nlohmann::json::parse(in);
    // Taken by reference, so the edits land in the parsed file that is written out below.
    for (nlohmann::json& unit : file["units"]) {
        if (unit["entityName"] != "MonsterLVL4") continue;
        unit["look"]["bodyColour"] = {255, 0, 128};
        unit["look"]["scale"] = unit["look"]["scale"].get<float>() * 2.0f;
        unit["look"]["marks"] = unit["look"]["marks"].get<int>() + 2;
    }
    const testing::TempFolder folder;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(folder / content::kUnitTemplatesFileName) << file.dump();
    const auto loaded = content::LoadUnitTemplates(folder / content::kUnitTemplatesFileName);
    ASSERT_TRUE(std::holds_alternative<content::UnitTemplates>(loaded));

    ModelLibrary shipped, edited;
    AddGameModels(shipped, &ShippedUnits());
    AddGameModels(edited, &std::get<content::UnitTemplates>(loaded));
    const Model& before = *shipped.Get(shipped.Find("MonsterLVL4"));
    const Model& after = *edited.Get(edited.Find("MonsterLVL4"));
    // The file's 0 to 255 channels become 0 to 1 in the model, so 255, 0, 128 is looked for as 1,
    // 0, 0.502 with full alpha.
    const glm::vec4 magenta{1.0f, 0.0f, 128.0f / 255.0f, 1.0f};
    // Without this check, a shipped model that already had the colour would let the next line pass
    // with the edit ignored.
    EXPECT_FALSE(HasColour(before, magenta));
    EXPECT_TRUE(HasColour(after, magenta));
    EXPECT_GT(VertexCount(after), VertexCount(before)) << "two more horns";
    // The scale was doubled, so the height should double too, with 5 percent of room either way: a
    // model 1.0 high must come out between 1.9 and 2.1.
    EXPECT_GT(after.height, 1.9f * before.height);
    EXPECT_LT(after.height, 2.1f * before.height);
    // The other units keep their shipped models.
    const Model& neighbour = *edited.Get(edited.Find("MonsterLVL5"));
    EXPECT_EQ(neighbour.height, shipped.Get(shipped.Find("MonsterLVL5"))->height);
}

TEST(GameModels, HoldEveryUnitNameAndTheSceneryAndEffects) {
    ModelLibrary library;
    AddGameModels(library, &ShippedUnits());
    for (const content::UnitTemplate& unit : ShippedUnits().All()) {
        const ModelId id = library.Find(unit.entityName);
        // Stops here on a missing model, since the next line reads through the pointer that Get
        // returns for this id.
        ASSERT_TRUE(id.IsValid()) << unit.entityName;
        EXPECT_EQ(library.Get(id)->name, unit.entityName);
    }
    for (const char* name : {"BoardCell", "BoardCellDotted", "Ground_Grassland", "Ground_Desert", "Ground_Snow", "Ground_Volcano",
                             "Tree", "Cactus", "Pine", "LavaRock", "CircleWall", "ZoneRing", "Arrow", "MageOrb", "Fireball", "Coin",
                             "CloudVFX", "BlobShadow"}) {
        const Model* model = library.Get(library.Find(name));
        ASSERT_NE(model, nullptr) << name;
        EXPECT_EQ(model->name, name) << "a model built when first drawn carries the name it was found by";
        EXPECT_GT(model->boundsRadius, 0.0f) << name;
    }
}

// Null templates are a valid input: the unit names are then not found, while the scenery is still
// there.
TEST(GameModels, WithoutTemplatesThereAreNoUnitModels) {
    ModelLibrary library;
    AddGameModels(library, nullptr);
    EXPECT_FALSE(library.Find("DragonLVL1").IsValid());
    EXPECT_TRUE(library.Find("BoardCell").IsValid());
}

}  // namespace
}  // namespace ember::art
