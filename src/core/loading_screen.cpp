#include "core/loading_screen.h"

#include <memory>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "platform/video/video_player.h"

namespace ember::core {
namespace {
constexpr float kFadeStartDelay = 0.1f;   // s before the clip starts to fade in
constexpr float kFadeRate = 0.5f;         // opacity per second: the fade-in takes 2 s
constexpr float kLoadedProgress = 0.9f;   // a held load stops here
constexpr double kFramesLeftToSwitch = 25.0;
constexpr float kFullLabelPause = 1.0f;   // s "100%" stays before the switch
}  // namespace

void LoadingScreen::OnStart() {
    hasSeenIntro_ = GetRuntime().GetServices().preferences.GetInt(kIntroSeenKey, 0) == 1;
    StartRoutine(LoadGameAsync());
}

void LoadingScreen::SkipIntro() {
    if (hasSeenIntro_) isSkipping_ = true;
}

Routine LoadingScreen::LoadGameAsync() {
    _player->targetCameraAlpha = 0.0f;
    co_await WaitGameTime{kFadeStartDelay};
    while (_player->targetCameraAlpha < 1.0f && !isSkipping_) {
        _player->targetCameraAlpha += kFadeRate * GetRuntime().GetClock().DeltaTime();
        co_await NextPhysicsStep{};
    }
    _player->targetCameraAlpha = 1.0f;

    const std::shared_ptr<SceneLoad> load = GetRuntime().LoadSceneAsyncByName(loadScene);
    if (load == nullptr) co_return;  // no such scene: the log says so, the screen stays
    load->SetAllowActivation(false);
    for (;;) {
        if (load->IsReplaced()) co_return;  // a newer load took over; its requester drives it
        const float progress = load->Progress();
        if (progress >= kLoadedProgress && (IntroNearlyDone() || isSkipping_)) break;
        progressText->text = fmt::format("{0}%", static_cast<int>(progress * 100.0f));
        co_await EndOfFrame{};
    }
    progressText->text = "100%";
    // Only a clip that got this far unskipped counts as seen in full.
    if (!hasSeenIntro_) GetRuntime().GetServices().preferences.SetInt(kIntroSeenKey, 1);
    if (!isSkipping_) co_await WaitGameTime{kFullLabelPause};
    load->SetAllowActivation(true);
}

bool LoadingScreen::IntroNearlyDone() const {
    // A clip that has ended, or could not play at all, must not hold the game back.
    if (_player->HasEnded()) return true;
    return static_cast<double>(_player->Frame()) >
           static_cast<double>(_player->FrameCount()) - kFramesLeftToSwitch;
}

}  // namespace ember::core
