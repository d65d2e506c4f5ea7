#include "content/game_scene.h"

#include <memory>

#include "content/loading_scene.h"
#include "content/unit_templates.h"
#include "platform/log/log.h"

namespace ember::content {
namespace {

constexpr int kBadContentStatus = 2;

// What the steps share while the scene is built.
struct GameBuild {
    GameSceneDesc desc;
    std::optional<UnitTemplates> units;
};

void LoadContentFiles(GameBuild& build, Scene& scene) {
    auto loaded = LoadUnitTemplates(build.desc.contentFolder / "units.json");
    if (auto* error = std::get_if<LoadError>(&loaded)) {
        log::Line(error->Message());
        scene.GetRuntime().RequestQuit(kBadContentStatus);
        return;
    }
    build.units.emplace(std::move(std::get<UnitTemplates>(loaded)));
}

}  // namespace

void RegisterGameScene(Runtime& runtime, GameSceneDesc desc) {
    runtime.AddSceneRecipe(kGameSceneName, [desc] {
        auto build = std::make_shared<GameBuild>(GameBuild{desc, std::nullopt});
        SceneRecipe recipe{kGameSceneName, {}};
        recipe.steps.push_back([build](Scene& scene) { LoadContentFiles(*build, scene); });
        return recipe;
    });
}

}  // namespace ember::content
