#pragma once
// The game scene taken into a battle with the ad controllers on a simulated network that fills
// every request, for the chest panel and the resurrect offer.
#include <string>

#include "ads/ad_world.h"
#include "arena/battle_world.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"

namespace ember::ui::test {

using arena::test::SaveWith;

inline constexpr glm::vec3 kNearby{5.0f, 0.0f, 3.5f};       // m: touching the player's zone at its entry
inline constexpr glm::vec3 kFarAway{-25.0f, 0.0f, -25.0f};  // m: out of every fight

inline bool IsShown(const GameObject* object) { return object != nullptr && object->ActiveSelf(); }

// Three level-6 units: they win every fight these tests set up.
inline merge::test::BoardWorldDesc StrongArmy() {
    merge::test::BoardWorldDesc desc;
    desc.save = SaveWith({{"DragonLVL6", 1}, {"DragonLVL6", 2}, {"MonsterLVL6", 3}});
    return desc;
}

class RescueWorld : public arena::test::BattleWorld {
public:
    explicit RescueWorld(merge::test::BoardWorldDesc desc = StrongArmy())
        : BattleWorld(WithAds(desc)) {
        world.Ads().Configure(ads::test::kAlwaysFills);
    }

    [[nodiscard]] ads::AdsControllerReward& Reward() const { return *ads::AdsControllerReward::Instante; }
    [[nodiscard]] OpenChestPanel& Chest() const { return *Screens().chest.openChestPanel; }
    [[nodiscard]] ResurrectPanel& Offer() const { return *Screens().resurrect.resurrectPanel; }

    /// Runs until a rewarded advertisement is ready, or fails the test.
    void AwaitRewardedAd() { ASSERT_TRUE(RunUntil([&] { return Reward().HaveRewardAd(); }, 10.0)); }
    /// Runs until the shown advertisement has closed.
    void AwaitAdEnd() { ASSERT_TRUE(RunUntil([&] { return !Reward().IsShowingAd(); }, 10.0)); }

    /// The sprite the button shows.
    [[nodiscard]] static std::string SpriteOf(const Button& button) { return button.Object().GetComponent<Image>()->sprite; }

private:
    static merge::test::BoardWorldDesc WithAds(merge::test::BoardWorldDesc desc) {
        desc.adIds = ads::test::kTestIds;
        return desc;
    }
};

}  // namespace ember::ui::test
