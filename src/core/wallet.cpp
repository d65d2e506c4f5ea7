/*
 * Updates the wallet's sums first and announces `changed` last, so listeners read finished values;
 * a refused purchase announces nothing.
 */
#include "core/wallet.h"

#include "core/money.h"

namespace ember::core {

void Wallet::Reset(std::int32_t balance) {
    balance_ = balance;
    shown_ = balance;
    changed.Announce();
}

void Wallet::Earn(std::int64_t amount) {
    balance_ = AddMoney(balance_, amount);
    changed.Announce();
}

void Wallet::EarnInBattle(std::int64_t amount) {
    // Counted before Earn, whose single announcement then covers both sums.
    earned_ = AddMoney(earned_, amount);
    Earn(amount);
}

bool Wallet::TrySpend(std::int32_t price) {
    // Tests the real balance, so coins still flying can be spent; a price equal to it passes.
    if (balance_ < price) return false;
    shown_ = AddMoney(shown_, -static_cast<std::int64_t>(price));
    balance_ = AddMoney(balance_, -static_cast<std::int64_t>(price));
    changed.Announce();
    return true;
}

void Wallet::ShowArrived(std::int64_t amount) {
    // Catches up with balance_ only if the arriving amounts add up to those earned.
    shown_ = AddMoney(shown_, amount);
    changed.Announce();
}

void Wallet::StartBattle() {
    earned_ = 0;
    changed.Announce();
}

void Wallet::SetBalance(std::int32_t balance) {
    balance_ = balance;
    changed.Announce();
}

void Wallet::SetShownBalance(std::int32_t shown) {
    shown_ = shown;
    changed.Announce();
}

void Wallet::SetEarned(std::int32_t earned) {
    earned_ = earned;
    changed.Announce();
}

}  // namespace ember::core
