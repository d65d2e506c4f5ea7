#pragma once
// The coins that fly to the balance: the panel they fly over, the balance coins they fly to, the
// coins now in flight, and the showers that release them (the wheel's, the chests'). Owned by the
// screen controller, whose SpawnCoins, DropCoin, DropChestCoins and DisableAllCoinInScreen forward
// here; each FlyCoin finds its way here when it lands.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/routine.h"

namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::ui {

class FlyCoin;

inline constexpr std::int32_t kWheelCoinCount = 25;
/// What each of `coinCount` coins carries of `money`: a 25th of what is left, the rest on the last.
[[nodiscard]] std::vector<std::int32_t> CoinShares(std::int32_t money, std::int32_t coinCount);

class CoinShower {
public:
    // Set by the scene; any may be missing in a partial scene.
    GameObject* flyCoinPanel = nullptr;       // parent of the flying coins
    GameObject* balanceCoin = nullptr;        // where every coin flies in the lobby
    GameObject* battleBalanceCoin = nullptr;  // and in battle, while the battle HUD shows it

    std::vector<GameObject*> allCoinsInScreen;  // borrowed from the pool: coins in flight

    /// One coin of a shower towards the balance, taken from the pool: put under `flyCoinPanel`
    /// and listed among the coins on screen. The caller places it and gives it its money. Null
    /// when the pool has no coin, or the coin has no FlyCoin.
    [[nodiscard]] FlyCoin* TakeShowerCoin();
    /// Releases `coinCount` coins carrying `money` around the screen point `pos`, one per
    /// physics step.
    Routine SpawnCoins(Runtime& runtime, std::int32_t money, std::int32_t coinCount, glm::vec3 pos);
    /// A coin carrying `share` that falls from the world point `start` flies to the balance.
    void DropCoin(Runtime& runtime, glm::vec3 start, std::int32_t share);
    /// Hides the coins on screen; their money never reaches the shown balance.
    void DisableAllCoinInScreen();
    /// `coin` arrived: it is no longer on screen.
    void Landed(const GameObject& coin);
};

}  // namespace ember::ui
