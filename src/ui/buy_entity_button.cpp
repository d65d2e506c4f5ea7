/*
 * Sells units of two lines for coins, or offers them for an advertisement when coins fall short
 * from a certain level on. UpdateLook chooses the panel, price colour and sprite from the balance,
 * the level, the advertisement and the board's room. Mode and Press read that choice back from the
 * shown panel, so UpdateLook must run after those inputs change for a press to follow them.
 */
#include "ui/buy_entity_button.h"

#include "ads/ads_controller_reward.h"
#include "ads/internet_connection.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/ad_offer_button.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

std::int32_t Money() { return arena::GameController::Instante->wallet.Balance(); }

// Enough coins for the price settle it at any level. With too few, it still holds below
// kFirstAdOfferLevel or without a level controller, so the button then shows an unaffordable price
// instead of an offer.
bool IsMoneyMode() {
    const auto* levels = arena::LevelController::Instante;
    const bool isBeforeAdOffer = levels == nullptr || levels->currentLevel < kFirstAdOfferLevel;
    return Money() >= kEntityPrice || isBeforeAdOffer;
}

// The advertisement's reward is never cut short: it is offered only while every unit fits.
bool BoardFitsAdReward() { return merge::MergeGrid::Instante->shop.HasRoomForAdReward(); }

void ShowNoEmptyCellsInfo() { SetShown(UIController::Instante->noEmptyCellsInfo, true); }

}  // namespace

const char* BuyButtonModeName(BuyButtonMode mode) {
    switch (mode) {
        case BuyButtonMode::Money: return "money";
        case BuyButtonMode::MoneyUnaffordable: return "money_unaffordable";
        case BuyButtonMode::Ad: return "ad";
        case BuyButtonMode::AdUnavailable: return "ad_unavailable";
    }
    return "money";
}

// The line is captured by value, so the callback does not depend on the caller's argument. Room is
// checked again because the board may have changed since the press; the notice does not stop the
// reward, which is given either way.
ads::RewardCompletion FreeUnitsAdCompletion(core::EntityType line) {
    return {.onRewarded = [line] {
        if (!BoardFitsAdReward()) {
            log::Line("The board has no room for every unit of the advertisement's reward");
            ShowNoEmptyCellsInfo();
        }
        merge::MergeGrid::Instante->shop.GiveAdReward(line);
    }};
}

// Reads the panels instead of working the mode out anew; with none of the three shown, the answer
// is Money.
BuyButtonMode BuyEntityButton::Mode() const {
    if (IsShownSelf(adActivePanel)) return BuyButtonMode::Ad;
    if (IsShownSelf(adUnactivePanel)) return BuyButtonMode::AdUnavailable;
    if (IsShownSelf(unactivePanel)) return BuyButtonMode::MoneyUnaffordable;
    return BuyButtonMode::Money;
}

bool BuyEntityButton::CheckAd() { return AdOfferButton::IsOnOffer(*this); }

void BuyEntityButton::UpdateLook() {
    // Everything goes off first, so the one panel switched on below is the only one left showing.
    SetShown(activePanel, false);
    SetShown(unactivePanel, false);
    SetShown(adActivePanel, false);
    SetShown(adUnactivePanel, false);
    if (priceText != nullptr) priceText->Object().SetActive(false);
    const int index = SpriteIndex();
    bool isActive = false;
    if (IsMoneyMode()) {
        isActive = Money() >= kEntityPrice;
        SetShown(isActive ? activePanel : unactivePanel, true);
        if (priceText != nullptr) {
            priceText->color = isActive ? kPriceAvailableColour : kPriceUnavailableColour;
            priceText->Object().SetActive(true);
        }
    } else {
        // CheckAd runs first, so its connectivity probe can start even while the board is full.
        isActive = CheckAd() && BoardFitsAdReward();
        SetShown(isActive ? adActivePanel : adUnactivePanel, true);
        if (priceText != nullptr) priceText->color = kPriceUnavailableColour;
    }
    // Show, not Refresh: isActive already includes the coins or the board's room, which Refresh
    // would not consider.
    AdOfferButton(_img, activeSprite[index], unactiveSprite[index]).Show(isActive);
}

void BuyEntityButton::OnBuyDragon() { Press(core::EntityType::Dragon); }

void BuyEntityButton::OnBuyMonster() { Press(core::EntityType::Monster); }

void BuyEntityButton::Press(core::EntityType line) {
    const bool isDragon = line == core::EntityType::Dragon;
    if (IsShownSelf(adActivePanel) || IsShownSelf(adUnactivePanel)) {
        // Room is tested before the advertisement, so a full board gets its own notice and starts
        // no probe.
        if (!BoardFitsAdReward()) {
            ShowNoEmptyCellsInfo();
        } else if (!CheckAd()) {
            SetShown(UIController::Instante->noAdInfo, true);
        } else {
            ads::AdsControllerReward::Instante->ShowAdReward(
                isDragon ? kDragonRewardPlacement : kMonsterRewardPlacement,
                isDragon ? ads::AdRewardType::BuyDragon : ads::AdRewardType::BuyMonster, FreeUnitsAdCompletion(line));
        }
        return;
    }
    // A refused purchase (a busy or full board, too few coins) shows nothing.
    merge::MergeGrid::Instante->shop.Buy(line, arena::GameController::Instante->wallet);
}

}  // namespace ember::ui
