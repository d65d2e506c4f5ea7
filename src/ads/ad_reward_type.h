#pragma once
// What a rewarded advertisement pays for.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ember::ads {

enum class AdRewardType : std::int32_t {
    MoneyWheel = 0,  // the result wheel's multiple
    BuyDragon = 1,   // two free level-1 dragons
    BuyMonster = 2,  // two free level-1 monsters
    OpenChest = 3,   // the chest payout tripled
    Resurrect = 4,   // the beaten army stands up again
};

/// The type's name as written in the log ("MoneyWheel").
[[nodiscard]] constexpr std::string_view AdRewardTypeName(AdRewardType type) {
    switch (type) {
        case AdRewardType::MoneyWheel: return "MoneyWheel";
        case AdRewardType::BuyDragon: return "BuyDragon";
        case AdRewardType::BuyMonster: return "BuyMonster";
        case AdRewardType::OpenChest: return "OpenChest";
        case AdRewardType::Resurrect: return "Resurrect";
    }
    return "Unknown";
}

/// The reward type a rewarded placement pays; none for another name.
[[nodiscard]] constexpr std::optional<AdRewardType> RewardTypeOfPlacement(std::string_view placement) {
    if (placement == "wheel_reward") return AdRewardType::MoneyWheel;
    if (placement == "get_dragon_reward") return AdRewardType::BuyDragon;
    if (placement == "get_archer_reward") return AdRewardType::BuyMonster;
    if (placement == "open_chest_reward") return AdRewardType::OpenChest;
    if (placement == "resurrect_army") return AdRewardType::Resurrect;
    return std::nullopt;
}

}  // namespace ember::ads
