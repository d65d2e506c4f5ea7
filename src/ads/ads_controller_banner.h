#pragma once
// The banner advertisement's controller, as far as the battle HUD reads it: whether a banner
// covers the bottom of the screen now.
// STAND-IN: loading and showing banners joins this class with the ad controllers; until then no
// banner ever shows.
#include "core/singleton.h"

namespace ember::ads {

class AdsControllerBanner : public core::Singleton<AdsControllerBanner> {
public:
    using Singleton::Singleton;

    bool isShowing = false;  // a banner is on screen
};

}  // namespace ember::ads
