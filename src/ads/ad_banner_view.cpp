/*
 * Asks the mediation layer at the start and each frame, and switches the strip only when the state
 * differs.
 */
#include "ads/ad_banner_view.h"

#include "platform/ads/ad_mediation.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {

void AdBannerView::Follow() {
    const bool isShowing = GetRuntime().GetServices().ads.IsBannerShowing(unitId_);
    if (strip_.ActiveSelf() != isShowing) strip_.SetActive(isShowing);
}

}  // namespace ember::ads
