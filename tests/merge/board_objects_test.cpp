/*
 * Checks the board as BuildBoard lays it out: the cells' looks and places, the base under them,
 * the size of the units, and what AddEntity does for a merged unit, a rebuilt one and a name that
 * is no unit. Tests that need live objects make a BoardScene, which fills the pool before it
 * builds the board and runs one frame. From then on they reach the board and the pool through the
 * static Instante pointers. Sizes are measured from model data, not from anything drawn:
 * FootprintOf walks the vertices and BoardReach applies the pooled unit's scale.
 */
#include "content/board_objects.h"

#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/art/game_art.h"
#include "content/unit_objects.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "platform/render/model.h"
#include "platform/render/model_library.h"
#include "content/art/models/scenery_models.h"
#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "support/test_world.h"
#include "units/entity.h"

namespace ember::content {
namespace {

// The board with the unit templates (and the merge cloud) in the pool, from the new-game record.
struct BoardScene {
    // Declared first, so destroyed last: members go in reverse order, and the world with the pool
    // in it is gone before the templates.
    std::shared_ptr<GameBuild> build = std::make_shared<GameBuild>();  // the pool borrows its templates
    // Also ahead of the world, so the folder outlives the SaveLoadManager that was given a path
    // inside it.
    testing::TempFolder data;
    testing::TestWorld world;

    BoardScene() {
        auto loaded = LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / "units.json");
        // std::get throws when the load returned its other alternative, so a broken units.json
        // stops the test here instead of giving a board without units.
        build->units.emplace(std::move(std::get<UnitTemplates>(loaded)));
        AddUnitObjectTemplates(*build);
        Scene& scene = world.GetScene();
        scene.CreateObject("SaveLoadManager").AddComponent<core::SaveLoadManager>(data.Path() / "SaveData.dat");
        GameObject& parent = scene.CreateObject("PooledObjects");
        // The pool is moved out of the build, so the templates have to be in it before this line.
        // build->units stays behind, and the size tests read it later.
        scene.CreateObject("ObjectPooling").AddComponent<core::ObjectPooling>(std::move(build->pool), &parent.GetTransform());
        BuildBoard(scene, *build);
        // The board points the tutorial's merge hand at its units; the hands themselves are the HUD's.
        GameObject& tutorial = scene.CreateObject("TutorialController");
        auto& hand = scene.CreateObject("mergeHand", &tutorial).AddComponent<merge::TutorialMergeHand>();
        tutorial.AddComponent<merge::TutorialController>(&hand);
        // The components get their first run here; the tests read the board only after it.
        world.Frames(1);
    }
};

TEST(BoardObjects, SixteenCellsNamedByNumberInFourRowsOfFourEachWithItsOwnLook) {
    BoardScene s;
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    for (int cell = 1; cell <= merge::kCellCount; ++cell) {
        SCOPED_TRACE(cell);
        const merge::MergeSlot* slot = grid.SlotAt(cell);
        ASSERT_NE(slot, nullptr);
        const GameObject& object = slot->Object();
        EXPECT_EQ(object.Name(), std::to_string(cell));
        EXPECT_TRUE(object.CompareTag("MergeGrid"));
        EXPECT_NE(object.GetComponent<physics::Collider>(), nullptr);
        EXPECT_EQ(slot->tr->Position(), CellPosition(cell));
        // The line above compares with the same function that places the cells, so it would still
        // pass if that function gave the origin for all of them. This check rules that out.
        EXPECT_NE(CellPosition(cell), glm::vec3(0.0f));
        EXPECT_EQ(slot->meshRenderer->Mesh(), "BoardCell");
        EXPECT_FALSE(slot->meshRenderer->castsShadow) << "a tile is ground: its own disc would darken it";
    }
    // Cells count along a row first: 1 and 4 are the two ends of row 1, and row 4 begins at 3 * 4
    // + 1 = 13.
    EXPECT_LT(CellPosition(1).x, CellPosition(4).x);
    EXPECT_GT(CellPosition(1).z, CellPosition(13).z) << "row 1 is the farthest from the camera";

    merge::MergeSlot& slot = *grid.SlotAt(6);
    slot.SetSlotState(merge::MergeSlotState::Dotted, merge::kSlotAmber);
    EXPECT_EQ(slot.meshRenderer->Mesh(), "BoardCellDotted");
    EXPECT_EQ(slot.meshRenderer->GetMaterial().color, merge::kSlotAmber);
    EXPECT_EQ(grid.SlotAt(7)->meshRenderer->GetMaterial().color, merge::kSlotGrey) << "each cell has its own material";
    slot.SetSlotState(merge::MergeSlotState::Default, merge::kSlotGrey);
    EXPECT_EQ(slot.meshRenderer->Mesh(), "BoardCell");
}

// The model's footprint on the ground: the smallest and largest x and z of its vertices at rest.
struct Footprint {
    // The limits start inside out, so the first vertex replaces both. A model without vertices
    // keeps min above max. The y of these vectors holds the ground's z.
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
};

// Adds up the pivots from the root to each part, then widens the limits by each vertex. A root
// pivot at x 1, a child pivot of 0.5 and a vertex at 0.25 give 1.75.
Footprint FootprintOf(const render::Model& model) {
    Footprint footprint;
    std::vector<glm::vec3> origins;
    for (const render::ModelPart& part : model.parts) {
        // Reads the parent's finished origin by index, so a parent has to stand before its
        // children in model.parts.
        const glm::vec3 origin = (part.parent < 0 ? glm::vec3(0.0f) : origins[static_cast<std::size_t>(part.parent)]) + part.pivot;
        origins.push_back(origin);
        for (const render::Vertex& vertex : part.mesh.vertices) {
            const glm::vec2 at(origin.x + vertex.position.x, origin.z + vertex.position.z);
            footprint.min = glm::min(footprint.min, at);
            footprint.max = glm::max(footprint.max, at);
        }
    }
    return footprint;
}

TEST(BoardObjects, TheWoodenBaseReachesBeyondEveryCell) {
    const Footprint base = FootprintOf(art::BuildBoardBase());
    for (const bool isDotted : {false, true}) {
        const Footprint tile = FootprintOf(art::BuildBoardCell(isDotted));
        for (const int cell : {1, 4, 13, 16}) {  // the corners
            SCOPED_TRACE(fmt::format("cell {}{}", cell, isDotted ? ", dotted" : ""));
            const glm::vec2 at(CellPosition(cell).x, CellPosition(cell).z);
            // A tile's footprint is measured about its own centre, so the cell's position is added
            // before comparing. Touching the base's edge is allowed. The corner cells hold the
            // extremes of x and z, so the inner ones need no check.
            EXPECT_GE(tile.min.x + at.x, base.min.x);
            EXPECT_GE(tile.min.y + at.y, base.min.y);
            EXPECT_LE(tile.max.x + at.x, base.max.x);
            EXPECT_LE(tile.max.y + at.y, base.max.y);
        }
    }
}

// How far a unit of that name reaches from its centre on the board, in metres, either way
// round (the board turns the units about y): the model's footprint times the unit's own scale.
float BoardReach(const render::ModelLibrary& models, const std::string& name) {
    const GameObject* unit = core::ObjectPooling::Instante->GetObject(name, false);
    EXPECT_NE(unit, nullptr) << name;
    const render::Model* model = models.Get(models.Find(name));
    EXPECT_NE(model, nullptr) << name;
    // The EXPECTs above do not leave the function, so this return keeps the null pointers from
    // being used. The test has already failed by then, whatever the caller makes of 0.
    if (unit == nullptr || model == nullptr) return 0.0f;
    const Footprint footprint = FootprintOf(*model);
    const float scale = unit->GetTransform().LocalScale().x;
    // The minimums are negated to turn them into distances. With min (-0.4, -0.7), max (0.5, 0.6)
    // and scale 0.5 the reach is 0.7 * 0.5 = 0.35. Only the scale's x is read, so the units are
    // taken to be scaled evenly.
    return scale * std::max({-footprint.min.x, -footprint.min.y, footprint.max.x, footprint.max.y});
}

// Units grow with their level, quickly at first, yet every unit, wings and tail included, keeps
// inside its own cell's square and never reaches into a neighbour's.
TEST(BoardObjects, EveryLevelOfDragonsAndMonstersStandsInsideItsCell) {
    BoardScene s;
    render::ModelLibrary models;
    art::AddGameModels(models, &*s.build->units);
    // Half the spacing is the distance from a cell's centre to the line it shares with its
    // neighbour.
    const float half = kCellSpacing * 0.5f;
    for (const char* line : {"Dragon", "Monster"}) {
        for (int level = 1; level <= 15; ++level) {
            const std::string name = fmt::format("{}LVL{}", line, level);
            SCOPED_TRACE(name);
            EXPECT_LE(BoardReach(models, name), half);
        }
    }
}

TEST(BoardObjects, EachLevelStandsLargerThanTheOneBelowAndLevelFiveAFifthAboveLevelOne) {
    BoardScene s;
    render::ModelLibrary models;
    art::AddGameModels(models, &*s.build->units);
    for (const char* line : {"Dragon", "Monster"}) {
        SCOPED_TRACE(line);
        // Starting from 0 makes level 1 prove a reach above zero as well.
        float below = 0.0f;
        for (int level = 1; level <= 15; ++level) {
            const float reach = BoardReach(models, fmt::format("{}LVL{}", line, level));
            EXPECT_GT(reach, below) << "level " << level;
            below = reach;
        }
        const float one = BoardReach(models, fmt::format("{}LVL1", line));
        // The bound lies a little under a full fifth: if level 1 reaches 0.50, level 5 has to
        // reach at least 0.59.
        EXPECT_GE(BoardReach(models, fmt::format("{}LVL5", line)), 1.18f * one);
    }
}

TEST(BoardObjects, AUnitArrivingByMergeShowsItselfUnderACloudThatGoesBackToThePool) {
    BoardScene s;
    merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    grid.AddEntity("DragonLVL2", 5, true);
    GameObject* cloud = s.world.GetRuntime().FindActive("CloudVFX");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->GetTransform().Position(), CellPosition(5) + glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(grid.EntityAt(5)->animationState, core::AnimationState::MergeIdle);
    s.world.Seconds(1.5);
    // The pointer is still read after the effect has ended, which relies on the cloud being
    // switched off and kept, not destroyed.
    EXPECT_FALSE(cloud->ActiveSelf()) << "faded and free again";

    grid.AddEntity("DragonLVL3", 9, false);
    EXPECT_EQ(s.world.GetRuntime().FindActive("CloudVFX"), nullptr) << "a rebuild plays no cloud";
}

TEST(BoardObjects, ATemplateThatIsNoUnitIsNeverPlacedOnTheBoard) {
    BoardScene s;
    log::LogCapture capture;
    // CloudVFX is a good test name because the pool does hold it: a lookup by name succeeds, and
    // AddEntity has to notice that the object is no unit. The count of 2 below is the new-game
    // record's own units, and the last two checks show that no preference and no active object is
    // left behind.
    merge::MergeGrid::Instante->AddEntity("CloudVFX", merge::kFirstFreeCell, false);
    EXPECT_EQ(merge::MergeGrid::Instante->GetEntityCount(), 2);
    EXPECT_TRUE(capture.Contains("CloudVFX is not placed: that object is no unit"));
    EXPECT_FALSE(s.world.Prefs().HasKey("CloudVFX"));
    EXPECT_EQ(s.world.GetRuntime().FindActive("CloudVFX"), nullptr);
}

}  // namespace
}  // namespace ember::content
