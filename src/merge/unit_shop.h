#pragma once
// The board's purchases: a level-1 unit of a line for a fixed price, or for free (the rewarded
// advertisement's units), into the first empty cell. Owned by the board (MergeGrid::shop).
//
// The buy buttons forward their presses here; the advertisement's reward comes here too. What the
// player is told when a purchase cannot happen (no room, no advertisement) is the screens' part:
// a refused purchase here shows nothing.
#include <cstdint>

#include "core/event.h"
#include "core/unit_catalogue.h"

namespace ember::core { class Wallet; }

namespace ember::merge {

class MergeGrid;

inline constexpr std::int32_t kEntityPrice = 200;  // money, both lines, at every level
inline constexpr std::int32_t kAdRewardUnits = 2;  // units the advertisement gives; offered only when all fit

/// How a purchase ended. Nothing is spent or placed unless it is Bought.
enum class PurchaseResult { Bought, BoardBusy, BoardFull, TooFewCoins };

class UnitShop {
public:
    explicit UnitShop(MergeGrid& grid) : grid_(grid) {}

    /// Buys a level-1 unit of `line` with money from `wallet`: refused while a drag or a drop
    /// animation runs, on a full board, or when the wallet holds less than kEntityPrice.
    PurchaseResult Buy(core::EntityType line, core::Wallet& wallet);
    /// The rewarded advertisement's kAdRewardUnits free units of `line`; a unit without room
    /// is not placed (the offer waits for room, so only a board filled meanwhile loses one).
    void GiveAdReward(core::EntityType line);
    /// Whether every unit of the advertisement's reward would find an empty cell now.
    [[nodiscard]] bool HasRoomForAdReward() const;
    /// What every purchase does once it is paid for, also with nothing paid: a dragon completes
    /// the tutorial's buy step, the unit goes into the first empty cell (none on a full board)
    /// with the buy sound, unitPlaced is announced and the game saves.
    void PlaceUnit(core::EntityType line);

    /// Units PlaceUnit has put on the board this run (a full board places none).
    [[nodiscard]] std::int64_t UnitsBoughtCount() const { return unitsBought_; }

    core::Event<> unitPlaced;  // a purchase or a free unit came to the board: the top panel redraws

private:
    MergeGrid& grid_;
    std::int64_t unitsBought_ = 0;
};

}  // namespace ember::merge
