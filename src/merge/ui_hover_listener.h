#pragma once
// Keeps board gestures away from the on-screen controls: `isUIOverride` says whether the pointer
// is over a UI element. A gesture asks afresh each time it needs to know (a press arrives before
// the frame's update, so an answer kept from the last frame may belong to a button tapped then);
// nothing else reads it, so it is not worked out every frame.
#include "core/singleton.h"

namespace ember::merge {

class UIHoverListener : public core::Singleton<UIHoverListener> {
public:
    using Singleton::Singleton;

    bool isUIOverride = false;

    /// Asks the pointer again; returns the fresh `isUIOverride`.
    bool Refresh();
};

}  // namespace ember::merge
