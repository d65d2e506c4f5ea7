#include "ads/ads_controller_banner.h"

#include "platform/ads/ad_mediation.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"

namespace ember::ads {
namespace {
constexpr const char* kRefreshParameter = "ad_refresh_seconds";
constexpr const char* kRefreshSeconds = "30";
constexpr glm::vec4 kBannerBackground{1.0f, 1.0f, 1.0f, 1.0f};  // white
}  // namespace

void AdsControllerBanner::OnSdkInitialized() {
    mediation::AdMediation& sdk = Sdk();
    sdk.CreateBanner(bannerAdUnitId, mediation::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnitId, kBannerBackground);
    sdk.SetBannerExtraParameter(bannerAdUnitId, kRefreshParameter, kRefreshSeconds);
    sdk.SetMRecExtraParameter(bannerAdUnitId, kRefreshParameter, kRefreshSeconds);
    // The banner's callbacks need no answer: a failed banner is simply not there.
    sdk.SubscribeBanner(this, {
        .onLoaded = [](const std::string&) {},
        .onLoadFailed = [](const std::string&, const mediation::AdError&) {},
        .onClicked = [](const std::string&) {},
        .onRevenuePaid = [](const std::string&) {},
        .onExpanded = [](const std::string&) {},
        .onCollapsed = [](const std::string&) {},
    });
    log::Line("Banner ads initialised");
    // A game that starts past level 1 asks for the banner in its first physics steps, which can
    // come before this news (a long first frame): the banner it counts as showing shows now.
    if (isShowing) sdk.ShowBanner(bannerAdUnitId);
}

void AdsControllerBanner::OnPhysicsStep() {
    const std::optional<std::int32_t> level = currentLevel ? currentLevel() : std::nullopt;
    if (!level) return;
    if (*level <= 1) {
        oneTime = true;
        Sdk().HideBanner(bannerAdUnitId);
        isShowing = false;
    } else if (oneTime) {
        Sdk().ShowBanner(bannerAdUnitId);
        oneTime = false;
        isShowing = true;
    }
}

}  // namespace ember::ads
