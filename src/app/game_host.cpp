#include "app/game_host.h"

#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::app {

GameHost::GameHost(const Options& options, const files::DataFolder& folder)
    : folder_(folder),
      preferences_(prefs::OpenPreferencesOrMemory(folder.PreferencesFile())),
      haptics_(std::make_unique<Haptics>(*preferences_)),
      analytics_(folder.AnalyticsFile()),
      runtime_(std::make_unique<Runtime>(RuntimeDesc{.seed = options.seed})) {
    Services& services = runtime_->GetServices();
    services.preferences = preferences_.get();
    services.haptics = haptics_.get();
    services.social = &social_;
    services.input = &input_;
    services.collision = &collision_;
    services.navigation = &navigation_;
    services.pointer = &pointer_;
    services.analytics = &analytics_;
    // The phase order inside the frame is the runtime's; within a phase, this order.
    runtime_->AddSystem(social_);
    runtime_->AddSystem(pointer_);
    runtime_->AddSystem(collision_);
    runtime_->AddSystem(navigation_);
    content::RegisterGameScene(*runtime_, content::GameSceneDesc{.dataFolder = folder_.Root()});
}

GameHost::~GameHost() { runtime_.reset(); }

void GameHost::Boot() { runtime_->LoadScene(content::LoadingSceneRecipe()); }

void GameHost::RunFrame(float realSeconds, const std::function<void()>& draw) {
    runtime_->RunFrame(realSeconds, draw);
}

}  // namespace ember::app
