/*
 * Counts the offer down each frame and leads it to one of two exits: ClosePanel hands over to the
 * screen controller's EndResurrectOffer, while ConfirmResurrect brings the army back through the
 * game controller. Resurrect sets isRessurect, which holds the countdown until FailResurrect or
 * the next activation clears it. Both exits deactivate the panel and first test that it is active,
 * so whichever comes second does nothing.
 */
#include "ui/resurrect_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ads_controller_reward.h"
#include "arena/game_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/ad_offer_button.h"
#include "ui/ui_controller.h"

namespace ember::ui {

void ResurrectPanel::OnActivate() {
    time = kResurrectOfferSeconds;
    isRessurect = false;
    ShowTime();
}

void ResurrectPanel::OnFrame() {
    if (isRessurect) return;
    time -= GetRuntime().GetClock().DeltaTime();
    ShowTime();
    if (time <= 0.0f) ClosePanel();
}

void ResurrectPanel::ShowTime() {
    if (timeText != nullptr) {
        char digits[16];
        // Rounded up, so 4.2 s left reads 05 and 00 appears only when the time has run out; the
        // max keeps the last frame's overshoot from showing as a negative number.
        std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(std::max(0.0f, std::ceil(time))));
        timeText->text = digits;
    }
    if (circleTime != nullptr) circleTime->fillAmount = std::clamp(time / kResurrectOfferSeconds, 0.0f, 1.0f);
}

void ResurrectPanel::OnPhysicsStep() { AdOfferButton(resurrectBtn, btnState).Refresh(*this); }

bool ResurrectPanel::CanResurrect() { return AdOfferButton::IsOnOffer(*this); }

void ResurrectPanel::Resurrect() {
    if (isRessurect || !CanResurrect()) return;
    ads::AdsControllerReward::Instante->ShowAdReward(kResurrectPlacement, ads::AdRewardType::Resurrect, AdCompletion());
    isRessurect = true;
}

void ResurrectPanel::ConfirmResurrect() {
    if (!Object().ActiveSelf()) return;  // the offer has already ended
    arena::GameController::Instante->ResurrectPlayerArmy();
    Object().SetActive(false);
}

void ResurrectPanel::FailResurrect() { isRessurect = false; }

ads::RewardCompletion ResurrectPanel::AdCompletion() {
    // Both callbacks capture the panel itself, so it must outlive the advertisement.
    return {.onRewarded = [this] { ConfirmResurrect(); }, .onNotRewarded = [this] { FailResurrect(); }};
}

void ResurrectPanel::ClosePanel() {
    if (!Object().ActiveSelf()) return;
    Object().SetActive(false);
    UIController::Instante->EndResurrectOffer();
}

}  // namespace ember::ui
