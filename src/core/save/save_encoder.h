#pragma once
// Writes the save record as the bytes of a save file.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/save/save_data.h"

namespace ember::core {

/// The library name our files carry: any fixed text will do for a reader, as long as every file
/// the game writes carries the same one.
inline constexpr std::string_view kSaveLibraryName = "EmberclashGame";

/// Encodes `data` as an [MS-NRBF] stream in the game's record order: header, library, the
/// SaveData class with member types, the EntityData[] array, its elements inline (the first with
/// full metadata, later ones reusing it by id), message end. Object ids count up from 1 (the
/// root) in record order, with the gaps the .NET runtime's counter leaves; the inline elements
/// carry their id negated, as the runtime marks value-type elements that nothing refers to. An
/// equal name is written once and referred to after. Nulls: one as ObjectNull, a run of 2 to
/// 255 as ObjectNullMultiple256, longer as ObjectNullMultiple. With the runtime's own library
/// name the bytes are those the runtime writes for value types, except that it shares only
/// names that are one string object.
/// Names should fit kMaxSaveStringBytes and the array kMaxSaveArraySlots, or the file will not
/// read back (WriteSaveFile checks this).
[[nodiscard]] std::vector<std::uint8_t> EncodeSaveData(const SaveData& data,
                                                       std::string_view libraryName = kSaveLibraryName);

}  // namespace ember::core
