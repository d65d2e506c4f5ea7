#pragma once
// The level position: which level of the list is played, which pass through the list, and the
// overall level count. The level list, its locations and the bot armies join it with the arena.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/singleton.h"

namespace ember::core {

inline constexpr std::string_view kStandInLocationName = "Grassland";

class LevelController : public Singleton<LevelController> {
public:
    using Singleton::Singleton;

    std::int32_t currentLevel = 1;
    std::int32_t levelLoop = 1;
    std::int32_t globalCurrentLevel = 1;

    void OnStart() override;  // takes the level position from the loaded save record

    /// The name of the current level's location object. Until the level list exists every level
    /// stands in the first location, kStandInLocationName.
    [[nodiscard]] std::string CurrentLocationName() const;
};

}  // namespace ember::core
