#pragma once
// Everything one running game owns: the platform (its services and the runtime) and the scenes.
// The window and the headless runner both drive a GameHost, frame by frame.
#include <functional>
#include <memory>

#include "app/options.h"
#include "app/replay/frame_recorder.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/files/data_folder.h"
#include "platform/host/platform_host.h"
#include "platform/runtime/background_pause.h"

namespace ember::app {

class GameHost {
public:
    /// With `options.recordFile` the run is recorded from Boot on; the tape ends, with the state
    /// digest it prints on standard output (`digest HEX`), when the host goes.
    GameHost(const Options& options, const files::DataFolder& folder);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Starts the loading scene; the game scene follows when it is ready. Call it after any
    /// preferences a script sets up: a recording starts here, from the folder as it stands.
    void Boot();
    void RunFrame(float realSeconds, const std::function<void()>& draw = {});

    [[nodiscard]] bool IsRecording() const { return recorder_ != nullptr; }
    /// The digest of the board, money, level and save file as they are now (see state_digest.h).
    [[nodiscard]] std::uint64_t Digest();

    [[nodiscard]] Runtime& GetRuntime() { return platform_.GetRuntime(); }
    [[nodiscard]] InputQueue& Input() { return platform_.Input(); }
    [[nodiscard]] prefs::Preferences& Prefs() { return platform_.Prefs(); }
    [[nodiscard]] Haptics& GetHaptics() { return platform_.GetHaptics(); }
    [[nodiscard]] const files::DataFolder& Folder() const { return folder_; }
    [[nodiscard]] net::Network& Network() { return platform_.Network(); }
    [[nodiscard]] mediation::AdMediation& Ads() { return platform_.Ads(); }
    /// Whether the app is away: the window's focus and minimise events and the scenario's
    /// `background` lines both go through it.
    [[nodiscard]] BackgroundPause& Background() { return background_; }

private:
    void OpenRecorder(const std::filesystem::path& file);

    Options options_;
    files::DataFolder folder_;
    // Before the platform: its scenes report to it until they are gone.
    analytics::JsonLinesAnalytics analytics_;  // analytics.jsonl in the data folder, if it can be written
    PlatformHost platform_;
    std::unique_ptr<replay::FrameRecorder> recorder_;  // with --record
    BackgroundPause background_{platform_.GetRuntime().GetClock()};
};

}  // namespace ember::app
