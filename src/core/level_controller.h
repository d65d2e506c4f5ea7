#pragma once
// The level position: which level of the list is played, which pass through the list, and the
// overall level count. The level list, its locations and the bot armies join it with the arena.
#include <cstdint>

#include "core/singleton.h"

namespace ember::core {

class LevelController : public Singleton<LevelController> {
public:
    using Singleton::Singleton;

    std::int32_t currentLevel = 1;
    std::int32_t levelLoop = 1;
    std::int32_t globalCurrentLevel = 1;

    void OnStart() override;  // takes the level position from the loaded save record
};

}  // namespace ember::core
