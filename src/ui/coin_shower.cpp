/*
 * Spreads a sum of money over pooled coins and tracks those in flight. SpawnCoins splits the sum
 * with CoinShares and releases the coins over successive physics steps, while DropCoin sends a
 * single coin from a point in the world. Both get their coins from TakeShowerCoin, which lists
 * them in allCoinsInScreen until Landed or DisableAllCoinInScreen takes them off.
 */
#include "ui/coin_shower.h"

#include <algorithm>

#include "arena/game_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "ui/fly_coin.h"

namespace ember::ui {
namespace {

constexpr float kCoinShowerDelaySeconds = 0.5f;

}  // namespace

std::vector<std::int32_t> CoinShares(std::int32_t money, std::int32_t coinCount) {
    std::vector<std::int32_t> shares;
    std::int32_t left = money;
    for (std::int32_t i = 0; i < coinCount; ++i) {
        // The divisor stays 25 whatever coinCount is, and the division rounds down; the last coin
        // takes the remainder, so the shares add up to money. For 100 over 3 coins: 100 / 25 = 4,
        // 96 / 25 = 3, and the last carries 93.
        const std::int32_t share = i == coinCount - 1 ? left : left / kWheelCoinCount;
        left -= share;
        shares.push_back(share);
    }
    return shares;
}

FlyCoin* CoinShower::TakeShowerCoin() {
    GameObject* coin = core::ObjectPooling::Instante->GetObject(arena::kFlyCoinName, true);
    if (coin == nullptr) return nullptr;
    if (flyCoinPanel != nullptr) coin->GetTransform().SetParent(&flyCoinPanel->GetTransform(), true);
    allCoinsInScreen.push_back(coin);
    return coin->GetComponent<FlyCoin>();
}

Routine CoinShower::SpawnCoins(Runtime& runtime, std::int32_t money, std::int32_t coinCount, glm::vec3 pos) {
    co_await WaitGameTime{kCoinShowerDelaySeconds};
    Random& random = runtime.GetRandom();
    const std::vector<std::int32_t> shares = CoinShares(money, coinCount);
    for (const std::int32_t share : shares) {
        if (FlyCoin* flyCoin = TakeShowerCoin()) {
            const float r1 = random.Range(arena::kCoinSpreadMin, arena::kCoinSpreadMax);
            const float r2 = random.Range(arena::kCoinSpreadMin, arena::kCoinSpreadMax);
            // Each axis is scaled by its own random factor, so the scatter widens with the
            // distance of pos from the screen's origin.
            flyCoin->PlaceAt({pos.x * r1, pos.y * r2});
            flyCoin->moneyCount = share;
        }
        co_await NextPhysicsStep{};
    }
}

// The coin is only the money's picture: a scene without coins or a camera still pays.
void CoinShower::DropCoin(Runtime& runtime, glm::vec3 start, std::int32_t share) {
    FlyCoin* flyCoin = TakeShowerCoin();
    if (flyCoin == nullptr) return;
    if (const camera::Camera* camera = camera::Camera::Main(runtime)) {
        flyCoin->PlaceAt(glm::vec2(camera->WorldToScreenPoint(start)));
    }
    flyCoin->moneyCount = share;
}

void CoinShower::DisableAllCoinInScreen() {
    for (GameObject* coin : allCoinsInScreen) {
        coin->SetActive(false);
    }
    allCoinsInScreen.clear();
}

// Matches by address; a coin that DisableAllCoinInScreen has already dropped from the list is
// simply not found.
void CoinShower::Landed(const GameObject& coin) { std::erase(allCoinsInScreen, &coin); }

}  // namespace ember::ui
