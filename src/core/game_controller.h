#pragma once
// The game controller as far as the board and the units need it so far: the money, the shared
// battle flags, and the coin payment for a defeated enemy. The battle flow itself (start, win,
// lose, resurrection, chest collection) joins it with the arena.
#include <cstdint>
#include <vector>

#include "core/singleton.h"

namespace ember::units { class Entity; }

namespace ember::core {

class GameController : public Singleton<GameController> {
public:
    using Singleton::Singleton;

    bool DebugMode = false;
    bool isFighting = false;   // a fight (or a chest payout) is running
    bool gameResult = false;   // the arena is frozen for a result or a chest payout
    std::int32_t moneyCount = 0;
    std::int32_t moneyVisible = 0;
    std::int32_t collectMoneyCount = 0;

    /// Pays for a defeated enemy unit. Until the arena's coin flight exists, the payment is
    /// recorded here for the battle flow to settle.
    void SpawnFlyCoin(units::Entity& ent);
    [[nodiscard]] const std::vector<units::Entity*>& PaidUnits() const { return paidUnits_; }

    void OnStart() override;

private:
    std::vector<units::Entity*> paidUnits_;
};

}  // namespace ember::core
