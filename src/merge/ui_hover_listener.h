#pragma once
// Keeps board gestures away from the on-screen controls: `isUIOverride` says whether the pointer
// is over a UI element. It is refreshed once a frame and whenever a gesture asks, because a press
// arrives before the frame's update and the last frame's answer may belong to a button tapped then.
#include "core/singleton.h"

namespace ember::merge {

class UIHoverListener : public core::Singleton<UIHoverListener> {
public:
    using Singleton::Singleton;

    bool isUIOverride = false;

    /// Asks the pointer again; returns the fresh `isUIOverride`.
    bool Refresh();

    void OnFrame() override;
};

}  // namespace ember::merge
