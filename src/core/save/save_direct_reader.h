#pragma once
// The quick way through a save file: a stream laid out exactly as the game writes it (the fixed
// parts in save_stream_layout.h, any library name, any board of short names) is read straight
// into the record, with no object table in between. Every other stream, faulty ones included, is
// left to the general reader, which accepts every layout and names what is wrong.
#include <cstdint>
#include <optional>
#include <span>

#include "core/save/save_data.h"

namespace ember::core {

/// The record in `bytes` when they hold the game's own layout, else nothing. Whatever it returns
/// is the record the general reader reads from the same bytes. Takes the stream only up to its
/// message end, as the general reader does. Declines (rather than reads) names of 128 bytes or
/// more, more than kMostDirectNames different names and boards of more than kMostDirectEntries.
[[nodiscard]] std::optional<SaveData> ReadDirectSaveStream(std::span<const std::uint8_t> bytes);

inline constexpr std::size_t kMostDirectNames = 32;     // a full board has at most 16
inline constexpr std::size_t kMostDirectEntries = 1024;  // a board has 16 cells

}  // namespace ember::core
