#pragma once
// Keeps board gestures away from the on-screen controls: `isUIOverride` says whether the pointer
// is over a UI element. A gesture asks afresh each time it needs to know (a press arrives before
// the frame's update, so an answer kept from the last frame may belong to a button tapped then);
// nothing else reads it, so it is not worked out every frame.
#include <functional>

#include "core/singleton.h"

namespace ember::merge {

class UIHoverListener : public core::Singleton<UIHoverListener> {
public:
    using Singleton::Singleton;

    bool isUIOverride = false;
    /// Whether a screen over the board (settings, game modes, collection, card popup) is open;
    /// set by the scene, since the screens sit above the board.
    std::function<bool()> isPanelOpen;

    /// Asks the pointer again; returns the fresh `isUIOverride`.
    bool Refresh();
};

}  // namespace ember::merge
