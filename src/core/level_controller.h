#pragma once
// The level position: which level of the list is played, which pass through the list, and the
// overall level count; and the bot zones of the battle that runs. The level list, its locations
// and the loading of the bot armies join it with the arena.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"

namespace ember::core {

inline constexpr std::string_view kStandInLocationName = "Grassland";

class LevelController : public Singleton<LevelController> {
public:
    using Singleton::Singleton;

    std::vector<GameObject*> botsInLevel;  // borrowed from the pool: the loaded level's bot zones
    std::int32_t currentLevel = 1;
    std::int32_t levelLoop = 1;
    std::int32_t globalCurrentLevel = 1;

    void OnStart() override;  // takes the level position from the loaded save record

    /// The name of the current level's location object. Until the level list exists every level
    /// stands in the first location, kStandInLocationName.
    [[nodiscard]] std::string CurrentLocationName() const;

    /// STAND-IN: places the level's bot zones (−1: the current level); places none until the
    /// level list exists.
    void LoadLevel(std::int32_t levelNum);
    /// STAND-IN: scatters the surviving bot zones again after a resurrection; until the level
    /// list exists it only lets them move again.
    void ResetBotsPositions();
    /// STAND-IN: moves on to the next level; does nothing until the level list exists.
    void NextLevel();
    /// Deactivates the bot zones still active and forgets them all.
    void RemoveAllBots();
    /// STAND-IN: lets every bot zone move again; bot zones join the arena with the level list.
    void EnableAllAgentInBots();

    /// Questions about the bot zones of the level active in the scene: any, how many, and the sum
    /// of their sizes (x scales).
    [[nodiscard]] bool HaveBotsInLevel() const;
    [[nodiscard]] std::int32_t BotsInLevel() const;
    [[nodiscard]] float GetBotsSize() const;
};

}  // namespace ember::core
