#include "content/game_scene.h"

#include <memory>

#include "content/ad_objects.h"
#include "content/arena_objects.h"
#include "content/audio_objects.h"
#include "content/battle_hud.h"
#include "content/board_objects.h"
#include "content/circle_marker_objects.h"
#include "content/game_build.h"
#include "content/game_wiring.h"
#include "content/level_objects.h"
#include "content/loading_scene.h"
#include "content/pool_template_check.h"
#include "content/unit_objects.h"
#include "arena/game_controller.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "platform/log/log.h"
#include "platform/nav/nav_system.h"
#include "platform/runtime/game_object.h"
#include "platform/templates/shared_data.h"
#include "ui/ui_controller.h"
#include "units/unit_events.h"

namespace ember::content {
namespace {

constexpr int kBadContentStatus = 2;
// m: the lobby and the arena, one mesh. The circle opens at a radius of 75 m and bot zones head
// for points up to its size less their own on either axis, so the ground covers that square.
constexpr glm::vec2 kWalkableGround{160.0f, 160.0f};
// m: Recast puts the surface on top of the voxel the ground falls in, so a floor at 0 meets a
// mesh up to one cell height above it. A fine cell keeps units standing on the ground.
constexpr float kGroundCellHeight = 0.02f;
// m: the ground is flat and has nothing on it, so coarse cells lose nothing and build the mesh for
// the whole arena in an eighth of the time of the default 0.25 m.
constexpr float kGroundCellSize = 0.5f;

template <typename Loaded>
bool TakeContent(std::variant<Loaded, LoadError> loaded, std::optional<Loaded>& into, Scene& scene) {
    if (auto* error = std::get_if<LoadError>(&loaded)) {
        log::Line(error->Message());
        scene.GetRuntime().RequestQuit(kBadContentStatus);
        return false;
    }
    into.emplace(std::move(std::get<Loaded>(loaded)));
    return true;
}

void LoadContentFiles(GameBuild& build, Scene& scene) {
    if (!TakeContent(LoadUnitTemplates(build.desc.contentFolder / kUnitTemplatesFileName), build.units, scene)) return;
    TakeContent(LoadLevelList(build.desc.contentFolder / kLevelListFileName), build.levels, scene);
}

void BuildObjectTemplates(GameBuild& build, Scene& scene) {
    AddUnitObjectTemplates(build);
    AddHudObjectTemplates(build);
    build.AddToPool(BotZoneTemplate());
    if (auto error = FindSelfDestroyingTemplate(build.pool, scene.GetRuntime())) {
        log::Line(error->Message());
        scene.GetRuntime().RequestQuit(kBadContentStatus);
    }
}

void BuildNavigation(Scene& scene) {
    nav::NavSystem& navigation = scene.GetRuntime().GetServices().navigation;
    if (auto error = navigation.Build(nav::MakeFlatGround(ArenaGround()), ArenaNavMesh())) {
        log::Linef("The navigation mesh could not be built: {}", *error);
    }
}

// The controllers, in the order their creation steps must run: the save record first.
void BuildControllers(const std::shared_ptr<GameBuild>& shared, Scene& scene) {
    GameBuild& build = *shared;
    if (!build.levels) return;  // a content file failed: the program is quitting with status 2
    scene.CreateObject("GameContent").AddComponent<SharedData>(shared);  // the pool borrows its templates
    scene.CreateObject("SaveLoadManager")
        .AddComponent<core::SaveLoadManager>(build.desc.dataFolder / "SaveData.dat", build.desc.writeProblem);
    GameObject& poolParent = scene.CreateObject("PooledObjects");
    scene.CreateObject("ObjectPooling").AddComponent<core::ObjectPooling>(std::move(build.pool), &poolParent.GetTransform());
    scene.CreateObject("UnitEvents").AddComponent<units::UnitEvents>();
    auto& game = scene.CreateObject("GameController").AddComponent<arena::GameController>();
    game.DebugMode = build.desc.debugMode;
    BuildLevelController(scene, BuildLocations(scene, *build.levels), *build.units);
    BuildAudioManager(scene);
    BuildBoard(scene, build);
    const ArenaObjects arena = BuildArena(scene);
    BuildCameraRig(scene, arena);
    // The scene is not running yet, so the single instances have not registered: found by object.
    auto& screens = *scene.FindAny("UIController")->GetComponent<ui::UIController>();
    BuildHud(scene, screens);
    BuildCircleEdgeMarker(scene, *scene.FindAny(kCircleMarkerHolderName), *screens.battleHud.inGamePanel, arena);
    BuildIndicatorLayout(scene, screens);
    game.mergeGrid = scene.FindAny("MergeGrid")->GetComponent<merge::MergeGrid>();
    game.playerZone = arena.playerZone;
    game.circleZone = arena.circleZone;
    game.battleAnchor = arena.battleAnchor;
    game.entityMiddleAnchor = arena.entityMiddleAnchor;
    BuildAdObjects(scene, build.desc.adIds);
    WireGameScene(scene);
}

}  // namespace

nav::FlatGroundDesc ArenaGround() { return {.size = kWalkableGround}; }

nav::NavMeshDesc ArenaNavMesh() { return {.cellSize = kGroundCellSize, .cellHeight = kGroundCellHeight}; }

void RegisterGameScene(Runtime& runtime, GameSceneDesc desc) {
    runtime.AddSceneRecipe(kGameSceneName, [desc] {
        auto build = std::make_shared<GameBuild>();
        build->desc = desc;
        SceneRecipe recipe{kGameSceneName, {}};
        recipe.steps.push_back([build](Scene& scene) { LoadContentFiles(*build, scene); });
        recipe.steps.push_back([build](Scene& scene) { BuildObjectTemplates(*build, scene); });
        recipe.steps.push_back([](Scene& scene) { BuildNavigation(scene); });
        recipe.steps.push_back([build](Scene& scene) { BuildControllers(build, scene); });
        return recipe;
    });
}

}  // namespace ember::content
