#pragma once
// Everything one running game owns: the platform (its services and the runtime) and the scenes.
// The window and the headless runner both drive a GameHost, frame by frame.
#include <functional>

#include "app/options.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/files/data_folder.h"
#include "platform/host/platform_host.h"
#include "platform/runtime/background_pause.h"

namespace ember::app {

class GameHost {
public:
    GameHost(const Options& options, const files::DataFolder& folder);
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Starts the loading scene; the game scene follows when it is ready.
    void Boot();
    void RunFrame(float realSeconds, const std::function<void()>& draw = {});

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
    files::DataFolder folder_;
    // Before the platform: its scenes report to it until they are gone.
    analytics::JsonLinesAnalytics analytics_;  // analytics.jsonl in the data folder
    PlatformHost platform_;
    BackgroundPause background_{platform_.GetRuntime().GetClock()};
};

}  // namespace ember::app
