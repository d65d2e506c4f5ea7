#pragma once
// A button's image that appears from a given level on.
#include <cstdint>

#include "platform/runtime/component.h"

namespace ember::ui {

class Image;

inline constexpr float kUnlockFirstCheckSeconds = 0.01f;  // s after the start: the level is loaded by then

class LevelButtonUnlock : public Behaviour {
public:
    using Behaviour::Behaviour;

    std::int32_t minNeedLevel = 1;

    /// Shows the image exactly when the current level is at least `minNeedLevel`; does nothing
    /// before the start or without a level controller.
    void UpdateState();

protected:
    void OnStart() override;
    void OnActivate() override { UpdateState(); }

private:
    Routine UpdateStateLater();
    Image* _img = nullptr;
};

}  // namespace ember::ui
