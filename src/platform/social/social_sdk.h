#pragma once
// The social layer started at boot: initialise with two callbacks, is-initialised, activate-app.
// It reports initialisation one frame after it is asked, between frames, on the main thread.
#include <functional>

#include "platform/runtime/frame_system.h"

namespace ember {

class SocialSdk : public FrameSystem {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    void Init(InitCallback onInitialized, HideCallback onHideGame);
    void ActivateApp() { ++activations_; }
    /// The SDK's own interface covering (false) or uncovering (true) the game.
    void ReportGameShown(bool isGameShown);

    [[nodiscard]] int Activations() const { return activations_; }
    [[nodiscard]] int InitRequests() const { return initRequests_; }
    bool failsToInitialize = false;  // a setting of the test world

    void OnInputPhase(Runtime& runtime) override;

private:
    InitCallback onInitialized_;
    HideCallback onHideGame_;
    bool initPending_ = false;
    bool initialized_ = false;
    int activations_ = 0;
    int initRequests_ = 0;
};

}  // namespace ember
