#include "app/game_host.h"

#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::app {
namespace {

bool KeepsProgress(const files::DataFolder& folder) { return folder.WriteProblem().empty(); }

// In a folder that cannot be written the game runs on defaults, quietly: the program has
// already said once that progress cannot be kept.
std::unique_ptr<prefs::Preferences> OpenPreferences(const files::DataFolder& folder) {
    if (!KeepsProgress(folder)) return std::make_unique<prefs::MemoryPreferences>();
    return prefs::OpenPreferencesOrMemory(folder.PreferencesFile());
}

}  // namespace

GameHost::GameHost(const Options& options, const files::DataFolder& folder)
    : folder_(folder),
      analytics_(folder.AnalyticsFile()),
      platform_(PlatformDesc{.runtime = {.seed = options.seed},
                             .preferences = OpenPreferences(folder)}) {
    platform_.GetRuntime().GetServices().analytics = &analytics_;
    content::RegisterGameScene(platform_.GetRuntime(), content::GameSceneDesc{.dataFolder = folder_.Root(),
                                                                              .keepsProgress = KeepsProgress(folder),
                                                                              .contentFolder = options.contentDir});
}

void GameHost::Boot() { platform_.GetRuntime().LoadScene(content::LoadingSceneRecipe()); }

void GameHost::RunFrame(float realSeconds, const std::function<void()>& draw) {
    platform_.GetRuntime().RunFrame(realSeconds, draw);
}

}  // namespace ember::app
