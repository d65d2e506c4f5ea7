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
    GetRuntime().GetClock().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace ember::core
