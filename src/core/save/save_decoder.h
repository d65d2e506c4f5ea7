#pragma once
// Reads the save record from the bytes of a save file.
#include <cstdint>
#include <span>
#include <variant>

#include "core/save/save_data.h"
#include "core/save/save_error.h"

namespace ember::core {

/// Decodes an [MS-NRBF] stream whose root object is a SaveData. Accepts any layout the format
/// allows: class or value-type records, with or without member types, any library name and
/// object ids, members in any order, references forward or backward, metadata reused by id,
/// nulls single or in runs, libraries declared just before first use. Members our types lack
/// are skipped, as the .NET runtime skips them. Types other than SaveData, EntityData and
/// EntityData[], a missing or repeated member, a value of the wrong type, a stream longer than
/// kMaxSaveFileBytes or any structural fault is an error naming the field or byte offset.
/// Names that are not valid UTF-8 are read with U+FFFD in place of each bad subsequence.
/// The game's own layout takes the direct reader (save_direct_reader.h), everything else the
/// general one below; both give the same record.
[[nodiscard]] std::variant<SaveData, SaveError> DecodeSaveData(std::span<const std::uint8_t> bytes);

/// The general reader alone, the judge of the direct one in tests and the fuzzer.
[[nodiscard]] std::variant<SaveData, SaveError> DecodeSaveDataThroughGraph(std::span<const std::uint8_t> bytes);

}  // namespace ember::core
