#include "app/game_host.h"

#include <cstdio>

#include "app/tape_frames.h"
#include "app/replay/state_digest.h"
#include "content/game_scene.h"
#include "content/game_settings.h"
#include "content/loading_scene.h"
#include "platform/log/log.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"

namespace ember::app {
namespace {

// An empty problem text means that the folder can be written.
bool KeepsProgress(const files::DataFolder& folder) { return folder.WriteProblem().empty(); }

// In a folder that cannot be written the game plays on what the folder holds and keeps this
// run's changes in memory; the game scene tells the player that nothing is kept.
std::unique_ptr<prefs::Preferences> OpenPreferences(const files::DataFolder& folder) {
    if (!KeepsProgress(folder)) return prefs::LoadPreferencesReadOnly(folder.PreferencesFile());
    return prefs::OpenPreferencesOrMemory(folder.PreferencesFile());
}

constexpr int kBadSettingsStatus = 2;
constexpr int kUnwritableTapeStatus = 2;

// The data folder's settings, or the defaults when the file cannot be used: then the program
// stops (status 2) before the game starts, and the log names the file and the field. A folder
// that cannot be written gets no settings file written into it.
content::GameSettings LoadSettings(const files::DataFolder& folder, Runtime& runtime) {
    auto loaded = content::LoadOrCreateGameSettings(folder.Root() / content::kSettingsFileName, KeepsProgress(folder));
    if (auto* error = std::get_if<content::LoadError>(&loaded)) {
        log::Line(error->Message());
        runtime.RequestQuit(kBadSettingsStatus);
        // The quit is only a request and the constructor runs on to its end, so it still needs a
        // complete set of settings.
        return content::DefaultGameSettings();
    }
    return std::get<content::GameSettings>(std::move(loaded));
}

}  // namespace

GameHost::GameHost(const Options& options, const files::DataFolder& folder)
    : options_(options),
      folder_(folder),
      analytics_(KeepsProgress(folder) ? folder.AnalyticsFile() : std::filesystem::path{}),
      platform_(PlatformDesc{.runtime = {.seed = options.seed},
                             .preferences = OpenPreferences(folder)}) {
    platform_.GetRuntime().GetServices().analytics = &analytics_;
    content::GameSettings settings = LoadSettings(folder_, platform_.GetRuntime());
    platform_.Network().probeUrl = settings.probeUrl;
    if (options.offline) platform_.Network().ForceReachable(false);
    if (settings.isAdSeedFromRun) settings.adNetwork.seed = mediation::AdStreamSeed(options.seed);
    if (options.adFillRate) settings.adNetwork.fillRate = static_cast<float>(*options.adFillRate);
    platform_.Ads().Configure(settings.adNetwork);
    content::RegisterGameScene(platform_.GetRuntime(), content::GameSceneDesc{.dataFolder = folder_.Root(),
                                                                              .writeProblem = folder.WriteProblem(),
                                                                              .contentFolder = options.contentDir,
                                                                              .adIds = settings.ads,
                                                                              .debugMode = options.debug});
    if (options.recordFile) OpenRecorder(*options.recordFile);
}

GameHost::~GameHost() {
    // A host that was never booted has a recorder that was not started, so no digest is taken or
    // printed.
    if (recorder_ == nullptr || !recorder_->IsStarted()) return;
    // The digest needs the runtime, which is still alive here because members are destroyed only
    // after this body.
    const std::uint64_t digest = Digest();
    recorder_->Finish(digest);
    // Padded to 16 hex digits, so two digests can be compared as plain text.
    std::printf("digest %016llx\n", static_cast<unsigned long long>(digest));
    std::fflush(stdout);
}

void GameHost::OpenRecorder(const std::filesystem::path& file) {
    auto opened = replay::FrameRecorder::Open(file);
    if (auto* error = std::get_if<std::string>(&opened)) {
        log::Line(*error);
        platform_.GetRuntime().RequestQuit(kUnwritableTapeStatus);
        // recorder_ stays null, so Boot and RunFrame work without recording until the quit takes
        // effect.
        return;
    }
    recorder_ = std::get<std::unique_ptr<replay::FrameRecorder>>(std::move(opened));
}

void GameHost::Boot() {
    // The start is captured before the first scene is asked for, so it describes the game as the
    // constructor left it.
    if (recorder_ != nullptr) recorder_->Start(CaptureStart(*this, options_));
    platform_.GetRuntime().LoadScene(content::LoadingSceneRecipe());
}

void GameHost::RunFrame(float realSeconds, const std::function<void()>& draw) {
    // Captured before the frame runs, so the tape gets what the frame begins with and not what it
    // leaves behind.
    if (recorder_ != nullptr) recorder_->Capture(CaptureFrame(*this, realSeconds));
    platform_.GetRuntime().RunFrame(realSeconds, draw);
}

std::uint64_t GameHost::Digest() { return replay::StateDigest(platform_.GetRuntime(), folder_.SaveFile()); }

}  // namespace ember::app
