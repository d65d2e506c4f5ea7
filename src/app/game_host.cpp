#include "app/game_host.h"

#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::app {

GameHost::GameHost(const Options& options, const files::DataFolder& folder)
    : folder_(folder),
      analytics_(folder.AnalyticsFile()),
      platform_(PlatformDesc{.runtime = {.seed = options.seed},
                             .preferences = prefs::OpenPreferencesOrMemory(folder.PreferencesFile())}) {
    platform_.GetRuntime().GetServices().analytics = &analytics_;
    content::RegisterGameScene(platform_.GetRuntime(), content::GameSceneDesc{.dataFolder = folder_.Root(), .contentFolder = options.contentDir});
}

void GameHost::Boot() { platform_.GetRuntime().LoadScene(content::LoadingSceneRecipe()); }

void GameHost::RunFrame(float realSeconds, const std::function<void()>& draw) {
    platform_.GetRuntime().RunFrame(realSeconds, draw);
}

}  // namespace ember::app
