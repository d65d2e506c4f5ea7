#pragma once
// What every advertisement controller does around the SDK's lifetime: it subscribes to the SDK's
// start when it starts, lives on across scene loads when it is a root object, and takes its
// subscriptions back when it is destroyed. Each controller says what it does once the SDK is up.
#include "core/singleton.h"
#include "platform/ads/ad_mediation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {

template <typename T>
class AdSdkClient : public core::Singleton<T> {
protected:
    using core::Singleton<T>::Singleton;

    [[nodiscard]] mediation::AdMediation& Sdk() const { return this->GetRuntime().GetServices().ads; }

    void OnStart() override {
        Sdk().SubscribeInitialized(this, [this] { OnSdkInitialized(); });
        OnSubscribedToStart();
        if (this->Object().GetTransform().Parent() == nullptr) this->GetRuntime().KeepAcrossScenes(this->Object());
    }
    void OnDestroy() override { Sdk().Unsubscribe(this); }

    /// The SDK is up: subscribe the format's callbacks and load.
    virtual void OnSdkInitialized() = 0;
    /// Right after the subscription to the SDK's start; the controller that starts the SDK does it here.
    virtual void OnSubscribedToStart() {}
};

}  // namespace ember::ads
