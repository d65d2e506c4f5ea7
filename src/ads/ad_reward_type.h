#pragma once
// What a rewarded advertisement pays for.
#include <cstdint>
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

}  // namespace ember::ads
