#include "app/game_host.h"

#include "content/game_scene.h"
#include "content/game_settings.h"
#include "content/loading_scene.h"
#include "platform/log/log.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::app {
namespace {

constexpr int kBadSettingsStatus = 2;

// The data folder's settings, or the defaults when the file cannot be used: then the program
// stops (status 2) before the game starts, and the log names the file and the field.
content::GameSettings LoadSettings(const files::DataFolder& folder, Runtime& runtime) {
    auto loaded = content::LoadOrCreateGameSettings(folder.Root() / content::kSettingsFileName);
    if (auto* error = std::get_if<content::LoadError>(&loaded)) {
        log::Line(error->Message());
        runtime.RequestQuit(kBadSettingsStatus);
        return content::DefaultGameSettings();
    }
    return std::get<content::GameSettings>(std::move(loaded));
}

}  // namespace

GameHost::GameHost(const Options& options, const files::DataFolder& folder)
    : folder_(folder),
      preferences_(prefs::OpenPreferencesOrMemory(folder.PreferencesFile())),
      haptics_(std::make_unique<Haptics>(*preferences_)),
      runtime_(std::make_unique<Runtime>(RuntimeDesc{.seed = options.seed})) {
    Services& services = runtime_->GetServices();
    services.preferences = preferences_.get();
    services.haptics = haptics_.get();
    services.social = &social_;
    services.input = &input_;
    services.collision = &collision_;
    services.navigation = &navigation_;
    services.pointer = &pointer_;
    services.network = &network_;
    services.ads = &ads_;
    // The phase order inside the frame is the runtime's; within a phase, this order.
    runtime_->AddSystem(social_);
    runtime_->AddSystem(pointer_);
    runtime_->AddSystem(collision_);
    runtime_->AddSystem(navigation_);
    runtime_->AddSystem(ads_);  // its callbacks arrive between frames, before the frame's input

    content::GameSettings settings = LoadSettings(folder_, *runtime_);
    network_.probeUrl = settings.probeUrl;
    if (options.offline) network_.ForceReachable(false);
    if (settings.isAdSeedFromRun) settings.adNetwork.seed = mediation::AdStreamSeed(options.seed);
    if (options.adFillRate) settings.adNetwork.fillRate = static_cast<float>(*options.adFillRate);
    ads_.Configure(settings.adNetwork);
    content::RegisterGameScene(*runtime_, content::GameSceneDesc{.dataFolder = folder_.Root(),
                                                                 .contentFolder = options.contentDir,
                                                                 .adIds = settings.ads});
}

GameHost::~GameHost() { runtime_.reset(); }

void GameHost::Boot() { runtime_->LoadScene(content::LoadingSceneRecipe()); }

void GameHost::RunFrame(float realSeconds, const std::function<void()>& draw) {
    runtime_->RunFrame(realSeconds, draw);
}

}  // namespace ember::app
