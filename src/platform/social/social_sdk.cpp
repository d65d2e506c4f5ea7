/*
 * Holds an init request until the next input phase, then reports through the stored callback; a
 * newer request before that replaces both callbacks.
 */
#include "platform/social/social_sdk.h"

namespace ember {

void SocialSdk::Init(InitCallback onInitialized, HideCallback onHideGame) {
    ++initRequests_;
    onInitialized_ = std::move(onInitialized);
    onHideGame_ = std::move(onHideGame);
    initPending_ = true;
}

void SocialSdk::ReportGameShown(bool isGameShown) {
    if (onHideGame_) onHideGame_(isGameShown);
}

void SocialSdk::OnInputPhase(Runtime& /*runtime*/) {
    if (!initPending_) return;
    initPending_ = false;
    initialized_ = !failsToInitialize;
    // Runs after a failure too, with IsInitialized() false.
    if (onInitialized_) onInitialized_();
}

}  // namespace ember
