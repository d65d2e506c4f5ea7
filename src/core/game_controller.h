#pragma once
// The game controller as far as the board and the units need it so far: the money, the shared
// battle flags, and the coin payment for a defeated enemy. The battle flow itself (start, win,
// lose, resurrection, chest collection) joins it with the arena.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/singleton.h"

namespace ember::units { class Entity; }
namespace ember::arena {
class PlayerZone;
class CircleZone;
}  // namespace ember::arena

namespace ember::core {

class GameController : public Singleton<GameController> {
public:
    using Singleton::Singleton;

    bool DebugMode = false;
    arena::PlayerZone* playerZone = nullptr;  // borrowed: the player's army in the arena
    arena::CircleZone* circleZone = nullptr;  // borrowed: the closing circle
    bool isFighting = false;   // a fight (or a chest payout) is running
    bool gameResult = false;   // the arena is frozen for a result or a chest payout
    std::int32_t moneyCount = 0;
    std::int32_t moneyVisible = 0;
    std::int32_t collectMoneyCount = 0;

    /// Pays for a defeated enemy unit. Until the arena's coin flight exists, the payment is
    /// recorded here for the battle flow to settle.
    void SpawnFlyCoin(units::Entity& ent);
    [[nodiscard]] const std::vector<units::Entity*>& PaidUnits() const { return paidUnits_; }

    /// Frames the fight between the player's zone and the bot zone at `botPos`.
    void SetBattleView(glm::vec3 botPos);

    void OnStart() override;

private:
    std::vector<units::Entity*> paidUnits_;
};

}  // namespace ember::core
