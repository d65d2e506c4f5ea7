#pragma once
// What the kill tests' child writes as its record number n: each record tells its own number,
// and any mix of two records reads as neither.
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/save/save_data.h"

namespace ember::testing {

inline constexpr std::int32_t kBoardCells = 16;

/// Boards of 0 to 16 units with changing names, so that the file's length changes from one
/// record to the next and a torn write cannot pass for a whole one.
inline core::SaveData SaveLoopRecord(std::int32_t n) {
    core::SaveData record{.level = n % 7 + 1, .levelLoop = n % 3 + 1, .globalCurrentLevel = n, .money = n, .allEntity = {}};
    auto& units = record.allEntity.emplace();
    for (std::int32_t cell = 1; cell <= n % (kBoardCells + 1); ++cell) {
        units.push_back(core::EntityData{fmt::format("{}LVL{}", (n + cell) % 2 ? "Dragon" : "Monster", (n + cell) % 15 + 1), cell});
    }
    return record;
}

/// The text the preferences child stores beside its counter: the number, then a run of letters
/// whose length changes with it.
inline std::string PrefsLoopText(std::int32_t n) { return fmt::format("{}:{}", n, std::string(static_cast<std::size_t>(n % 300), 'x')); }

}  // namespace ember::testing
