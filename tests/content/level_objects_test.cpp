#include "content/level_objects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arena/battle_world.h"
#include "arena/level_controller.h"
#include "content/art/game_art.h"
#include "content/art/models/scenery_models.h"
#include "platform/render/frame_draw.h"
#include "platform/render/model_library.h"
#include "platform/render/scene_frame.h"

namespace ember::content {
namespace {

// The names of the ground models the scene's frame draws, as the window would get them.
std::vector<std::string> GroundsDrawn(Runtime& runtime) {
    render::ModelLibrary models;
    art::AddGameModels(models, nullptr);  // deferred: naming the models builds none of them
    const render::ArtRegistries noArt;
    render::FrameDraw frame;
    render::BuildSceneFrame(runtime, models, noArt, frame);
    std::vector<std::string> grounds;
    for (const render::MeshDraw& mesh : frame.meshes) {
        for (const art::LocationLook& location : art::Locations()) {
            const std::string name = "Ground_" + std::string(location.name);
            if (models.Find(name) == mesh.model) grounds.push_back(name);
        }
    }
    return grounds;
}

// Each ground covers the whole screen, so one hidden under another doubles the software
// rasteriser's pixels; the place's own is the only one there is to see.
TEST(LocationGround, TheLobbyAndTheBattleDrawOnlyTheCurrentPlacesGround) {
    for (const std::int32_t level : {1, 3}) {
        SCOPED_TRACE(level);
        core::SaveData save = merge::test::SaveWith({{"DragonLVL1", 1}});
        save.level = save.globalCurrentLevel = level;
        arena::test::BattleWorld w({.save = save});
        const std::string place = "Ground_" + arena::LevelController::Instante->CurrentLocationName();
        EXPECT_EQ(GroundsDrawn(w.world.GetRuntime()), std::vector<std::string>{place}) << "in the lobby";
        w.PressFight();
        EXPECT_EQ(GroundsDrawn(w.world.GetRuntime()), std::vector<std::string>{place}) << "in the battle";
    }
}

}  // namespace
}  // namespace ember::content
