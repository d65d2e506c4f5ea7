#pragma once
// One of the board's two buy buttons: a level-1 unit of its line for a fixed price, or, from
// level 2 on for a player who cannot pay, two of them for watching a rewarded advertisement.
// The look is recomputed every physics step from the money, the level, the board and the ads;
// the button keeps no state of its own.
#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "ads/reward_completion.h"
#include "core/unit_catalogue.h"
#include "merge/unit_shop.h"
#include "platform/runtime/component.h"

namespace ember::ui {

class Image;
class Text;

using merge::kEntityPrice;  // the board's shop sets the price; the button shows it
inline constexpr std::int32_t kFirstAdOfferLevel = 2;   // the advertisement offer starts here
inline constexpr const char* kDragonRewardPlacement = "get_dragon_reward";
inline constexpr const char* kMonsterRewardPlacement = "get_archer_reward";
inline constexpr glm::vec4 kPriceAvailableColour{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPriceUnavailableColour{0.5f, 0.5f, 0.5f, 1.0f};

/// What the button offers now, read from the panel it shows.
enum class BuyButtonMode { Money, MoneyUnaffordable, Ad, AdUnavailable };

[[nodiscard]] const char* BuyButtonModeName(BuyButtonMode mode);

/// What the buy buttons' advertisement ends in: the board's free units of the line
/// (merge::UnitShop::GiveAdReward). The offer waits for room for all of them; should the board
/// have less at the payout, the board-full notice tells the player.
[[nodiscard]] ads::RewardCompletion FreeUnitsAdCompletion(core::EntityType line);

class BuyEntityButton : public Behaviour {
public:
    using Behaviour::Behaviour;

    // Set by the scene. Sprite element 1 belongs to the dragon button, element 0 to the other.
    core::EntityType type = core::EntityType::Dragon;
    std::array<std::string, 2> activeSprite;
    std::array<std::string, 2> unactiveSprite;
    Text* priceText = nullptr;  // its words are the scene's; the button only colours and shows it
    Image* _img = nullptr;
    GameObject* activePanel = nullptr;
    GameObject* unactivePanel = nullptr;
    GameObject* adActivePanel = nullptr;
    GameObject* adUnactivePanel = nullptr;

    void OnBuyDragon();
    void OnBuyMonster();
    /// Whether a rewarded advertisement can be offered now: a network and a loaded advertisement.
    /// With no network it also starts the connectivity probe, whose answer changes nothing here.
    [[nodiscard]] bool CheckAd();

    /// The mode the last look shows.
    [[nodiscard]] BuyButtonMode Mode() const;
    /// Recomputes the look at once (it also runs every physics step).
    void UpdateLook();

protected:
    void OnPhysicsStep() override { UpdateLook(); }

private:
    void Press(core::EntityType line);
    [[nodiscard]] int SpriteIndex() const { return type == core::EntityType::Dragon ? 1 : 0; }
};

}  // namespace ember::ui
