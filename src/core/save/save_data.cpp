/*
 * Fills in the new-game record field by field, turning the absent array of a default SaveData into
 * one that holds two units.
 */
#include "core/save/save_data.h"

namespace ember::core {

namespace {
constexpr std::int32_t kStartingMoney = 600;
}  // namespace

SaveData DefaultSaveData() {
    SaveData data;
    data.level = 1;
    data.levelLoop = 1;
    data.globalCurrentLevel = 1;
    data.money = kStartingMoney;
    data.allEntity = std::vector<std::optional<EntityData>>{
        EntityData{"DragonLVL1", 1},
        EntityData{"MonsterLVL1", 2},
    };
    return data;
}

}  // namespace ember::core
