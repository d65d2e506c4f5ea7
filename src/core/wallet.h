#pragma once
// The player's money, with one owner (the game controller): the balance that is saved, the
// balance the top panel shows (it trails the real one while coins fly to it), and what the
// current battle has earned. Everyone else earns and spends through these verbs; every sum is
// held within the 32-bit range (core/money.h), so a balance never wraps round.
#include <cstdint>

#include "core/event.h"

namespace ember::core {

class Wallet {
public:
    [[nodiscard]] std::int32_t Balance() const { return balance_; }
    [[nodiscard]] std::int32_t ShownBalance() const { return shown_; }
    [[nodiscard]] std::int32_t Earned() const { return earned_; }

    /// Both balances set at once (the save's money at start, the developer panel's amount).
    void Reset(std::int32_t balance);
    /// Adds to the balance; the shown balance follows as the coins land (ShowArrived).
    void Earn(std::int64_t amount);
    /// Earn, counted also as this battle's earnings (a defeated unit's coins, a chest's payout).
    void EarnInBattle(std::int64_t amount);
    /// Takes `price` from both balances; false, and nothing taken, when the balance is short.
    bool TrySpend(std::int32_t price);
    /// A coin carrying `amount` reached the balance on screen.
    void ShowArrived(std::int64_t amount);
    /// A battle begins: nothing earned yet.
    void StartBattle();

    // For tests that set up a balance and a shown balance apart.
    void SetBalance(std::int32_t balance);
    void SetShownBalance(std::int32_t shown);
    void SetEarned(std::int32_t earned);

    core::Event<> changed;  // a balance or the earnings changed

private:
    std::int32_t balance_ = 0;  // saved
    std::int32_t shown_ = 0;    // on the top panel
    std::int32_t earned_ = 0;   // in this battle
};

}  // namespace ember::core
