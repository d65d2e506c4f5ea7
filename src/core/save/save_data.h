#pragma once
// The progress record the save file holds: the level position, the balance and the units on the
// merge board. The types can hold everything a file can encode (no array, null entries, null
// names), so a file that the game itself would never write still reads back exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ember::core {

/// One unit on the merge board.
struct EntityData {
    EntityData() = default;
    // Spelled out, so that building one in place sets the two fields and nothing more.
    EntityData(std::optional<std::string> name, std::int32_t index) : entityName(std::move(name)), indexInMerge(index) {}

    std::optional<std::string> entityName;  // unit name such as "DragonLVL3"; null only in foreign files
    std::int32_t indexInMerge = 0;          // board cell number, 1 to 16 in the game's own files

    bool operator==(const EntityData&) const = default;
};

/// The whole save record, fields in file order. A default-constructed record is all zeros with
/// no array, as a fresh record of the file's types would be; the new-game record is
/// DefaultSaveData().
struct SaveData {
    std::int32_t level = 0;               // level within the level list, 1-based
    std::int32_t levelLoop = 0;           // pass through the level list, 1-based
    std::int32_t globalCurrentLevel = 0;  // overall level number, 1-based
    std::int32_t money = 0;               // the balance
    std::optional<std::vector<std::optional<EntityData>>> allEntity;  // board units in cell order

    bool operator==(const SaveData&) const = default;
};

/// The record a new game starts from: level 1 of pass 1, 600 money, a level-1 dragon in cell 1
/// and a level-1 monster in cell 2.
[[nodiscard]] SaveData DefaultSaveData();

}  // namespace ember::core
