/*
 * Shows what the mediation layer tells it to and sends taps back. Once OnCreate has registered the
 * card, the layer drives it through ShowCard, UpdateCard and HideCard; a tap on close asks the
 * layer and does not hide the panel itself.
 */
#include "ads/ad_card.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ads {

mediation::AdMediation& AdCard::Sdk() const { return GetRuntime().GetServices().ads; }

void AdCard::OnCreate() {
    if (parts_.panel != nullptr) parts_.panel->SetActive(false);
    mediation::AdMediation& sdk = Sdk();
    sdk.SetCardView(this);
    if (parts_.closeButton != nullptr) parts_.closeButton->AddListener([&sdk] { sdk.CloseShowingAd(); });
    if (parts_.body != nullptr) parts_.body->AddListener([&sdk] { sdk.ClickShowingAd(); });
}

void AdCard::OnDestroy() {
    // Unregisters, so the layer is not left pointing at a destroyed card.
    Sdk().SetCardView(nullptr);
}

void AdCard::ShowCard(const mediation::ShowingAd& ad) {
    const bool isRewarded = ad.format == mediation::AdFormat::Rewarded;
    if (parts_.title != nullptr) parts_.title->text = isRewarded ? texts_.rewardedTitle : texts_.interstitialTitle;
    // The countdown is filled before the panel appears, so no old number shows.
    UpdateCard(ad);
    if (parts_.panel != nullptr) parts_.panel->SetActive(true);
}

void AdCard::UpdateCard(const mediation::ShowingAd& ad) {
    if (parts_.countdown == nullptr) return;
    const bool isRewarded = ad.format == mediation::AdFormat::Rewarded;
    // Rounds up: 4.2 s left reads 5, and 0 appears only once no time remains.
    const int secondsLeft = static_cast<int>(std::ceil(ad.remainingSeconds));
    parts_.countdown->text = fmt::format(fmt::runtime(isRewarded ? texts_.rewardedCountdown : texts_.interstitialCountdown),
                                         secondsLeft);
}

void AdCard::HideCard() {
    if (parts_.panel != nullptr) parts_.panel->SetActive(false);
}

}  // namespace ember::ads
