// The board's purchases on the real game scene, asked of the shop itself rather than through a
// button: what each purchase spends, places, announces and saves, and the tutorial's buy step.
#include "merge/unit_shop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/wallet.h"
#include "merge/board_world.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "ui/ui_controller.h"

namespace ember::merge::test {
namespace {

// What a purchase left behind, measured from just before it.
class PurchaseTrace {
public:
    // Stores the counters as they stand, so the trace has to be created after the world and right
    // before the purchase. The handler keeps a pointer to this object, which therefore must stay
    // alive and in place while purchases are announced.
    explicit PurchaseTrace(const BoardWorld& w) : w_(w) {
        w.Grid().shop.unitPlaced.Subscribe([this] { ++announcements_; });
        topPanelAtStart_ = ui::UIController::Instante->TopPanelUpdateCount();
        boughtAtStart_ = w.Grid().shop.UnitsBoughtCount();
        for (const AudioSource* voice : core::AudioManager::Instante->effectVoices) playsAtStart_.push_back(voice->PlayCount());
    }

    [[nodiscard]] int Announcements() const { return announcements_; }
    [[nodiscard]] int TopPanelRedraws() const { return ui::UIController::Instante->TopPanelUpdateCount() - topPanelAtStart_; }
    // Counts units and not calls, so a reward that places two units adds 2.
    [[nodiscard]] std::int64_t UnitsBought() const { return w_.Grid().shop.UnitsBoughtCount() - boughtAtStart_; }
    [[nodiscard]] int BuySounds() const {
        const auto& voices = core::AudioManager::Instante->effectVoices;
        int sounds = 0;
        for (std::size_t i = 0; i < voices.size(); ++i) {
            // A voice is judged by the clip it holds now, and just the plays since the start are
            // added. A voice that played the sound earlier and was not used again adds 0.
            if (voices[i]->Clip() == core::sounds::kBuy) sounds += static_cast<int>(voices[i]->PlayCount() - playsAtStart_[i]);
        }
        return sounds;
    }
    [[nodiscard]] int Saves() const {
        int saves = 0;
        for (const std::string& line : capture_.Lines()) saves += line == "Game data saved!" ? 1 : 0;
        return saves;
    }

private:
    const BoardWorld& w_;
    log::LogCapture capture_;
    int announcements_ = 0;
    int topPanelAtStart_ = 0;
    std::int64_t boughtAtStart_ = 0;
    // Runs parallel to effectVoices: index i holds the earlier play count of voice i.
    std::vector<std::uint32_t> playsAtStart_;
};

/// A record of level 1 with a level-3 dragon on each of cells 1 … `units`.
core::SaveData BoardOfDragons(int units) {
    std::vector<core::EntityData> saved;
    for (int cell = 1; cell <= units; ++cell) saved.emplace_back("DragonLVL3", cell);
    return SaveWith(std::move(saved));
}

// Each row changes what can stop a purchase, namely the coins, the room or a busy board, and then
// checks that a refused one leaves no trace at all.
TEST(UnitShop, ABuySpendsThePriceAndPlacesALevelOneUnitOnlyWhenTheBoardAndTheWalletAllowIt) {
    enum class Busy { No, Dragging, Merging };
    struct Case {
        const char* name;
        core::EntityType line;
        std::int32_t money;
        int units;  // cells 1, 2, ... hold a level-3 dragon each
        Busy busy;
        PurchaseResult want;
        std::int32_t wantMoney;
        const char* wantOnCell3;  // the first empty cell of a board of two
    };
    // A level 1 unit costs 200, so 250 leaves 50, exactly 200 is enough and leaves 0, and 199 is
    // refused. The rows for a full or busy board hold 600 coins, so money cannot be the reason for
    // their refusal.
    const Case kCases[] = {
        {"a dragon with enough coins", core::EntityType::Dragon, 250, 2, Busy::No, PurchaseResult::Bought, 50, "DragonLVL1"},
        {"a monster for the last coins", core::EntityType::Monster, 200, 2, Busy::No, PurchaseResult::Bought, 0, "MonsterLVL1"},
        {"one coin too few", core::EntityType::Dragon, 199, 2, Busy::No, PurchaseResult::TooFewCoins, 199, ""},
        {"a full board", core::EntityType::Dragon, 600, 16, Busy::No, PurchaseResult::BoardFull, 600, "DragonLVL3"},
        {"during a drag", core::EntityType::Monster, 600, 2, Busy::Dragging, PurchaseResult::BoardBusy, 600, ""},
        {"while units merge", core::EntityType::Dragon, 600, 2, Busy::Merging, PurchaseResult::BoardBusy, 600, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoardWorld w({.save = BoardOfDragons(c.units)});
        // The shop spends from the wallet it is handed, so each row sets its own balance without
        // touching the game controller's wallet.
        core::Wallet wallet;
        wallet.Reset(c.money);
        PurchaseTrace trace(w);
        // The flags are set by hand to stand for a drag or a merge under way; no pointer moves and
        // no units meet.
        w.Grid().isDrag = c.busy == Busy::Dragging;
        w.Grid().isMerging = c.busy == Busy::Merging;

        EXPECT_EQ(w.Grid().shop.Buy(c.line, wallet), c.want);
        // Cleared before the board is examined, so the checks below see it at rest in every row.
        w.Grid().isDrag = w.Grid().isMerging = false;

        const bool isBought = c.want == PurchaseResult::Bought;
        EXPECT_EQ(wallet.Balance(), c.wantMoney);
        // The balance on display must match the real one as soon as the call returns, also after a
        // refusal.
        EXPECT_EQ(wallet.ShownBalance(), c.wantMoney);
        // Cell 3 is empty after a refusal on a board of two, which reads as an empty name here; on
        // the full board it still holds its saved level 3 dragon.
        const units::Entity* third = w.UnitOn(3);
        EXPECT_EQ(third != nullptr ? third->entityName : "", c.wantOnCell3);
        EXPECT_EQ(w.Grid().GetEntityCount(), c.units + (isBought ? 1 : 0));
        EXPECT_EQ(trace.UnitsBought(), isBought ? 1 : 0);
        EXPECT_EQ(trace.Announcements(), isBought ? 1 : 0);
        EXPECT_EQ(trace.TopPanelRedraws(), isBought ? 1 : 0) << "the top panel hears the purchase";
        EXPECT_EQ(trace.BuySounds(), isBought ? 1 : 0);
        EXPECT_EQ(trace.Saves(), isBought ? 1 : 0);
    }
}

// The new game: a dragon on cell 1, a monster on cell 2, the tutorial at its first step, which
// holds the saves back until the merge.
TEST(UnitShop, OnlyABoughtDragonCompletesTheTutorialsBuyStep) {
    struct Case {
        const char* name;
        core::EntityType line;
        std::int32_t money;
        PurchaseResult want;
        std::int32_t wantStep;
    };
    // The shop is asked directly, so the locked monster button does not get in the way: the
    // monster is really bought, yet the step stays at 0. The third row has the right kind but is
    // one coin short.
    const Case kCases[] = {
        {"a dragon", core::EntityType::Dragon, 600, PurchaseResult::Bought, 1},
        {"a monster", core::EntityType::Monster, 600, PurchaseResult::Bought, 0},
        {"a dragon it cannot pay", core::EntityType::Dragon, 199, PurchaseResult::TooFewCoins, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoardWorld w({.save = std::nullopt, .isTutorialDone = false});
        const TutorialController& tutorial = *TutorialController::Instante;
        // The rows expect a step counted from 0, so the test stops here if the tutorial is not at
        // its start.
        ASSERT_EQ(tutorial.GetCurrentStep(), 0);
        core::Wallet wallet;
        wallet.Reset(c.money);
        PurchaseTrace trace(w);

        EXPECT_EQ(w.Grid().shop.Buy(c.line, wallet), c.want);

        EXPECT_EQ(tutorial.GetCurrentStep(), c.wantStep);
        // Ties the two together in both directions: the hand has a second target exactly when the
        // step has moved on to 1.
        EXPECT_EQ(tutorial.mergeHand->secondEntity != nullptr, c.wantStep == 1)
            << "the bought dragon is the merge hand's second target once the merge step has begun";
        EXPECT_EQ(trace.Saves(), 0) << "the tutorial holds the saves back";
    }
}

// The reward is two units. HasRoomForAdReward() answers for both together, while GiveAdReward()
// places as many as fit.
TEST(UnitShop, TheAdvertisementsRewardPlacesItsUnitsForFreeWhileThereIsRoom) {
    struct Case {
        int units;
        bool wantRoom;  // for the whole reward, so the offer is made
        int wantPlaced;
    };
    // With 15 units one cell is left: there is no room for the whole reward, yet one unit is still
    // placed. With 16 none is.
    const Case kCases[] = {{2, true, 2}, {14, true, 2}, {15, false, 1}, {16, false, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.units);
        BoardWorld w({.save = BoardOfDragons(c.units)});
        PurchaseTrace trace(w);
        // Asked before the reward is given, because the new units use up the very room it reports
        // on.
        EXPECT_EQ(w.Grid().shop.HasRoomForAdReward(), c.wantRoom);

        w.Grid().shop.GiveAdReward(core::EntityType::Monster);

        EXPECT_EQ(w.Grid().GetEntityCount(), c.units + c.wantPlaced);
        // The saved dragons fill the cells from 1 up without a gap, so the reward must land on the
        // cells right behind them. On a full board the loop does not run.
        for (int cell = c.units + 1; cell <= c.units + c.wantPlaced; ++cell) {
            EXPECT_EQ(w.UnitOn(cell)->entityName, "MonsterLVL1") << "cell " << cell;
        }
        // Free units count as bought too, but one that found no room does not.
        EXPECT_EQ(trace.UnitsBought(), c.wantPlaced);
        EXPECT_EQ(trace.Saves(), 2) << "each unit is saved as it comes, also one without room";
    }
}

}  // namespace
}  // namespace ember::merge::test
