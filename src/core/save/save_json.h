#pragma once
// The save record as JSON, for the save tool and for tests:
//   {"level":1,"levelLoop":1,"globalCurrentLevel":1,"money":600,
//    "allEntity":[{"entityName":"DragonLVL1","indexInMerge":1},null,...]}
// with null for a missing array, element or name. Keys keep this order.
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/save/save_data.h"
#include "core/save/save_error.h"

namespace ember::core {

[[nodiscard]] nlohmann::ordered_json SaveDataToJson(const SaveData& data);

/// One line, no spaces; names that are not valid UTF-8 are printed with U+FFFD.
[[nodiscard]] std::string SaveDataToJsonText(const SaveData& data);

/// Exactly the shape above: every field present and of its type, integers within Int32, no
/// other fields, at most kMaxSaveArraySlots elements and names of at most kMaxSaveStringBytes
/// (what a save file can hold). An error names the field, as "allEntity[2].indexInMerge".
[[nodiscard]] std::variant<SaveData, SaveError> SaveDataFromJson(const nlohmann::ordered_json& json);

/// Parses `text` first; a syntax error is reported with its line and column, and a key given
/// twice in one object with its path ("allEntity[0].entityName: given twice").
[[nodiscard]] std::variant<SaveData, SaveError> SaveDataFromJsonText(std::string_view text);

}  // namespace ember::core
