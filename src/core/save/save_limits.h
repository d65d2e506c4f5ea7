#pragma once
// Bounds on what a save file may contain. The file is untrusted input: every length and count in
// it is checked against these before anything is allocated or looped over. A file the game
// writes holds at most 16 units in well under 1 KiB, so the bounds leave a wide margin for files
// from other writers while keeping a hostile file to a few megabytes of work at most.
#include <cstddef>

namespace ember::core {

inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{1} << 20;    // whole file
inline constexpr std::size_t kMaxSaveStringBytes = std::size_t{1} << 16;  // one string, in bytes
inline constexpr std::size_t kMaxSaveArraySlots = std::size_t{1} << 16;   // all array elements together
inline constexpr std::size_t kMaxSaveRecords = std::size_t{1} << 16;      // records in one stream
inline constexpr std::size_t kMaxSaveNesting = 32;        // records nested inside records
inline constexpr std::size_t kMaxSaveClassMembers = 256;  // members of one class record
inline constexpr std::size_t kMaxSaveArrayRank = 32;      // dimensions of one array (.NET's own limit)

}  // namespace ember::core
