/*
 * Shows the chest money and its multiple, and sends either claim to the screen controller's
 * CollectChestMoney. The multiplied one goes through a rewarded advertisement first, whose
 * completion calls ConfirmGetMultiply.
 */
#include "ui/open_chest_panel.h"

#include <string>

#include "ads/ads_controller_reward.h"
#include "core/money.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/ad_offer_button.h"
#include "ui/ui_controller.h"

namespace ember::ui {

void OpenChestPanel::SetMoney(std::int32_t money) {
    moneyCount = money;
    for (Text* label : moneyText) {
        if (label != nullptr) label->text = std::to_string(money);
    }
    if (multiplyMoneyText != nullptr) multiplyMoneyText->text = std::to_string(core::MultiplyMoney(money, kChestAdMultiplier));
}

void OpenChestPanel::OnPhysicsStep() { AdOfferButton(multiplyBtn, multiplyButtonState).Refresh(*this); }

bool OpenChestPanel::CanClaimMultiply() { return AdOfferButton::IsOnOffer(*this); }

void OpenChestPanel::Claim() {
    UIController::Instante->CollectChestMoney(moneyCount);
}

void OpenChestPanel::ClaimMultiply() {
    // Asked again at the press, since the button reflects the offer only as of the last physics
    // step.
    if (!CanClaimMultiply()) return;
    ads::AdsControllerReward::Instante->ShowAdReward(kOpenChestPlacement, ads::AdRewardType::OpenChest, AdCompletion());
}

void OpenChestPanel::ConfirmGetMultiply() {
    if (!Object().ActiveSelf()) return;  // the offer was already paid
    UIController::Instante->CollectChestMoney(core::MultiplyMoney(moneyCount, kChestAdMultiplier));
}

// The callback holds a bare this, so the panel must outlive the advertisement. Only the rewarded
// end has a handler here.
ads::RewardCompletion OpenChestPanel::AdCompletion() { return {.onRewarded = [this] { ConfirmGetMultiply(); }}; }

}  // namespace ember::ui
