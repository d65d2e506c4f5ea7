/*
 * Turns a paid or free request into a unit on the board: Buy makes its checks and takes the money,
 * GiveAdReward skips both, and the two meet in PlaceUnit. The board chooses the cell, so the shop
 * learns whether a unit arrived by counting the occupied cells.
 */
#include "merge/unit_shop.h"

#include "core/audio_manager.h"
#include "core/save_load_manager.h"
#include "core/wallet.h"
#include "merge/merge_grid.h"
#include "merge/tutorial_controller.h"

namespace ember::merge {
namespace {

constexpr std::int32_t kTutorialBuyStep = 0;  // the tutorial step buying a dragon completes

void CompleteTutorialBuyStep() {
    TutorialController* tutorial = TutorialController::Instante;
    if (tutorial != nullptr && tutorial->GetCurrentStep() == kTutorialBuyStep) tutorial->NextStep();
}

std::string_view FirstUnitOf(core::EntityType line) { return line == core::EntityType::Dragon ? core::kFirstDragonName : core::kFirstMonsterName; }

}  // namespace

PurchaseResult UnitShop::Buy(core::EntityType line, core::Wallet& wallet) {
    if (grid_.IsBusy()) return PurchaseResult::BoardBusy;
    if (!grid_.HaveEmptySlots()) return PurchaseResult::BoardFull;
    // Last of the checks, because a successful TrySpend takes the money: a busy or full board has
    // to refuse before that.
    if (!wallet.TrySpend(kEntityPrice)) return PurchaseResult::TooFewCoins;
    PlaceUnit(line);
    return PurchaseResult::Bought;
}

void UnitShop::GiveAdReward(core::EntityType line) {
    for (int unit = 0; unit < kAdRewardUnits; ++unit) PlaceUnit(line);
}

// With 14 cells taken, 16 − 14 = 2 is enough; with 15 taken, the 1 cell left is not.
bool UnitShop::HasRoomForAdReward() const { return kCellCount - grid_.GetEntityCount() >= kAdRewardUnits; }

void UnitShop::PlaceUnit(core::EntityType line) {
    // The tutorial first: the unit's arrival points the merge hand when the merge step has begun.
    if (line == core::EntityType::Dragon) CompleteTutorialBuyStep();
    const std::int32_t before = grid_.GetEntityCount();
    grid_.AddEntity(FirstUnitOf(line), kFirstFreeCell, true);
    // Adds 1 for a placed unit and 0 when the board was full.
    unitsBought_ += grid_.GetEntityCount() - before;
    core::AudioManager::Play(core::sounds::kBuy);
    unitPlaced.Announce();
    core::SaveLoadManager::Instante->SaveData();
}

}  // namespace ember::merge
