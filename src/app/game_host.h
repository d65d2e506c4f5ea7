#pragma once
// Everything one running game owns: the platform services, the runtime, and the scenes. The
// window and the headless runner both drive a GameHost, frame by frame.
#include <memory>

#include "app/options.h"
#include "platform/analytics/json_lines_analytics.h"
#include "platform/files/data_folder.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_queue.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collision_system.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/social/social_sdk.h"
#include "platform/ui/pointer_router.h"

namespace ember::app {

class GameHost {
public:
    GameHost(const Options& options, const files::DataFolder& folder);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Starts the loading scene; the game scene follows when it is ready.
    void Boot();
    void RunFrame(float realSeconds, const std::function<void()>& draw = {});

    [[nodiscard]] Runtime& GetRuntime() { return *runtime_; }
    [[nodiscard]] InputQueue& Input() { return input_; }
    [[nodiscard]] prefs::Preferences& Prefs() { return *preferences_; }
    [[nodiscard]] Haptics& GetHaptics() { return *haptics_; }
    [[nodiscard]] const files::DataFolder& Folder() const { return folder_; }

private:
    files::DataFolder folder_;
    // Services first: the runtime's scenes may still reach them while it shuts down.
    std::unique_ptr<prefs::Preferences> preferences_;
    std::unique_ptr<Haptics> haptics_;
    analytics::JsonLinesAnalytics analytics_;  // analytics.jsonl in the data folder
    SocialSdk social_;
    InputQueue input_;
    physics::CollisionSystem collision_;
    nav::NavSystem navigation_;
    ui::PointerRouter pointer_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace ember::app
