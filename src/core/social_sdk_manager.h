#pragma once
// Starts the social layer at boot and keeps its object across scene loads. While the layer's own
// interface covers the game, time stands still.
#include "platform/runtime/component.h"

namespace ember::core {

class SocialSdkManager : public Behaviour {
public:
    using Behaviour::Behaviour;

    void InitCallback();
    void OnHideGame(bool isGameShown);

protected:
    void OnCreate() override;
};

}  // namespace ember::core
