#pragma once
// The panel that offers the money of the chests broken in a won fight: the plain amount, or three
// times as much after a rewarded advertisement. The payout itself is the screen controller's
// routine (arena::GameController::ClaimChestMoney); the panel only shows the amounts and takes the choice.
#include <array>
#include <cstdint>
#include <string>

#include "ads/reward_completion.h"
#include "platform/runtime/component.h"

namespace ember::ui {

class Button;
class Image;
class Text;

inline constexpr std::int32_t kChestAdMultiplier = 3;
inline constexpr const char* kOpenChestPlacement = "open_chest_reward";

class OpenChestPanel : public Behaviour {
public:
    using Behaviour::Behaviour;

    GameObject* chestObj = nullptr;            // the chest picture
    std::array<Text*, 2> moneyText{};          // both show the plain amount
    Text* multiplyMoneyText = nullptr;         // the tripled amount
    Button* multiplyBtn = nullptr;             // the triple-claim button
    std::array<std::string, 2> multiplyButtonState{};  // sprites: advertisement available, unavailable
    std::int32_t moneyCount = 0;               // the plain amount on offer

    void SetMoney(std::int32_t money);
    /// The plain claim.
    void Claim();
    /// The triple claim: asks for a rewarded advertisement; nothing happens when none can play.
    void ClaimMultiply();
    /// The advertisement paid: three times the amount is paid out.
    void ConfirmGetMultiply();
    /// What the triple claim's advertisement ends in: ConfirmGetMultiply when paid.
    [[nodiscard]] ads::RewardCompletion AdCompletion();
    /// Whether the network is reachable and a rewarded advertisement is ready.
    [[nodiscard]] bool CanClaimMultiply();

protected:
    void OnPhysicsStep() override;
};

}  // namespace ember::ui
