#include "core/social_sdk_manager.h"

#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/social/social_sdk.h"

namespace ember::core {

void SocialSdkManager::OnCreate() {
    SocialSdk& sdk = GetRuntime().GetServices().social;
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        sdk.Init([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGame(isGameShown); });
    }
    GetRuntime().KeepAcrossScenes(Object());
}

void SocialSdkManager::InitCallback() {
    SocialSdk& sdk = GetRuntime().GetServices().social;
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        log::Line("Failed to initialize the social SDK");
    }
}

void SocialSdkManager::OnHideGame(bool isGameShown) {
    // A pause reason of its own: the layer's screen going away must not wake a game that the
    // settings panel or the background still hold.
    GetRuntime().GetClock().SetPaused(PauseReason::Overlay, !isGameShown);
}

}  // namespace ember::core
