#pragma once
// Keeps board gestures away from the on-screen controls: `isUIOverride` says, once a frame,
// whether the pointer is over a UI element.
#include "core/singleton.h"

namespace ember::merge {

class UIHoverListener : public core::Singleton<UIHoverListener> {
public:
    using Singleton::Singleton;

    bool isUIOverride = false;

    void OnFrame() override;
};

}  // namespace ember::merge
