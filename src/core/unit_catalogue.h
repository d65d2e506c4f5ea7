#pragma once
// The vocabulary every other subsystem uses to talk about units: the 45 unit names, their kinds and
// levels, and the enumerations that saves, level data and animations store or switch on.
//
// A unit name is one of three patterns with the level 1 to 15 in place of {0}, written in decimal
// without leading zeros: "DragonLVL{0}", "MonsterLVL{0}", "MoneyChestLVL{0}". The same text is the
// unit's object template name, its `entityName`, the name kept in the save file, its card-discovery
// preferences key and its card in the collection, so every conversion here is exact: no trimming, no
// case folding, no "DragonLVL01".
//
// Everything here is a pure function of its arguments.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ember::core {

/// The level-1 unit of each line: what the buy buttons buy.
inline constexpr std::string_view kFirstDragonName = "DragonLVL1";
inline constexpr std::string_view kFirstMonsterName = "MonsterLVL1";

/// The kind a unit reports in its `entityType`. Only the Dragon, Monster and MoneyChest kind
/// components set it; Archer and Mage units keep the initial `Dragon`, whichever line they are on.
enum class EntityType : std::int32_t { Dragon = 0, Monster = 1, MoneyChest = 2 };

/// A unit's level: the value is the level number minus one.
enum class EntityLVL : std::int32_t {
    LVL1 = 0, LVL2 = 1, LVL3 = 2, LVL4 = 3, LVL5 = 4, LVL6 = 5, LVL7 = 6, LVL8 = 7,
    LVL9 = 8, LVL10 = 9, LVL11 = 10, LVL12 = 11, LVL13 = 12, LVL14 = 13, LVL15 = 14,
};

/// Unit names as the numbers stored in level data. The values are not contiguous by line (levels
/// 1-10 of the three lines come first, then levels 11-15 of the three lines), and stored level data
/// holds these numbers, so they must never be renumbered. Together they cover 0 … 44 without a gap.
enum class EntityNames : std::int32_t {
    DragonLVL1 = 0, DragonLVL2 = 1, DragonLVL3 = 2, DragonLVL4 = 3, DragonLVL5 = 4,
    DragonLVL6 = 5, DragonLVL7 = 6, DragonLVL8 = 7, DragonLVL9 = 8, DragonLVL10 = 9,
    MonsterLVL1 = 10, MonsterLVL2 = 11, MonsterLVL3 = 12, MonsterLVL4 = 13, MonsterLVL5 = 14,
    MonsterLVL6 = 15, MonsterLVL7 = 16, MonsterLVL8 = 17, MonsterLVL9 = 18, MonsterLVL10 = 19,
    MoneyChestLVL1 = 20, MoneyChestLVL2 = 21, MoneyChestLVL3 = 22, MoneyChestLVL4 = 23,
    MoneyChestLVL5 = 24, MoneyChestLVL6 = 25, MoneyChestLVL7 = 26, MoneyChestLVL8 = 27,
    MoneyChestLVL9 = 28, MoneyChestLVL10 = 29,
    DragonLVL11 = 30, DragonLVL12 = 31, DragonLVL13 = 32, DragonLVL14 = 33, DragonLVL15 = 34,
    MonsterLVL11 = 35, MonsterLVL12 = 36, MonsterLVL13 = 37, MonsterLVL14 = 38, MonsterLVL15 = 39,
    MoneyChestLVL11 = 40, MoneyChestLVL12 = 41, MoneyChestLVL13 = 42, MoneyChestLVL14 = 43,
    MoneyChestLVL15 = 44,
};

/// What a unit is doing; the transitions belong to the unit's behaviour.
enum class AnimationState : std::int32_t { Idle = 0, Move = 1, Attack = 2, MergeIdle = 3, Death = 4 };

/// The line a unit name belongs to, read from its pattern. This is not the unit's `EntityType`: an
/// Archer on the monster line is a `Monster` line unit that reports `EntityType::Dragon`.
enum class UnitLine : std::int32_t { Dragon = 0, Monster = 1, MoneyChest = 2 };

inline constexpr int kMinUnitLevel = 1;
inline constexpr int kMaxUnitLevel = 15;  // the top of every line: a level-15 unit merges no further
inline constexpr int kUnitNameCount = 45;  // 3 lines of 15 levels
inline constexpr std::array<UnitLine, 3> kUnitLines = {UnitLine::Dragon, UnitLine::Monster,
                                                       UnitLine::MoneyChest};

inline constexpr std::string_view kDragonNamePattern = "DragonLVL{0}";
inline constexpr std::string_view kMonsterNamePattern = "MonsterLVL{0}";
inline constexpr std::string_view kMoneyChestNamePattern = "MoneyChestLVL{0}";

/// A unit name taken apart: its line and its level number (1 … 15).
struct UnitNameParts {
    UnitLine line = UnitLine::Dragon;
    int level = kMinUnitLevel;
    bool operator==(const UnitNameParts&) const = default;
};

/// The level number (1 … 15) of a level.
constexpr int LevelNumber(EntityLVL level) { return static_cast<int>(level) + 1; }

/// The level with number `level`, or nothing outside 1 … 15.
constexpr std::optional<EntityLVL> EntityLVLFromNumber(int level) {
    if (level < kMinUnitLevel || level > kMaxUnitLevel) return std::nullopt;
    return static_cast<EntityLVL>(level - 1);
}

/// The fmt pattern of a line, "DragonLVL{0}" and so on.
constexpr std::string_view NamePattern(UnitLine line) {
    switch (line) {
        case UnitLine::Dragon: return kDragonNamePattern;
        case UnitLine::Monster: return kMonsterNamePattern;
        case UnitLine::MoneyChest: return kMoneyChestNamePattern;
    }
    return {};
}

/// The line's pattern formatted with `level` ("DragonLVL10", "DragonLVL1"). Only levels 1 … 15 give
/// a unit name; other numbers are formatted all the same and name nothing.
std::string UnitName(UnitLine line, int level);

/// Takes a unit name apart; nothing for any text that is not exactly one of the 45 names.
std::optional<UnitNameParts> ParseUnitName(std::string_view name);

namespace detail {
// EntityNames is numbered in two blocks: levels 1-10 of each line (0-29), then levels 11-15 (30-44).
inline constexpr int kFirstBlockLevels = 10;
inline constexpr int kSecondBlockLevels = kMaxUnitLevel - kFirstBlockLevels;
inline constexpr int kSecondBlockStart = 3 * kFirstBlockLevels;
}  // namespace detail

/// The member for a line and level.
constexpr EntityNames ToEntityNames(UnitLine line, EntityLVL level) {
    using namespace detail;
    const int lineIndex = static_cast<int>(line);
    const int levelIndex = static_cast<int>(level);
    if (levelIndex < kFirstBlockLevels)
        return static_cast<EntityNames>(lineIndex * kFirstBlockLevels + levelIndex);
    return static_cast<EntityNames>(kSecondBlockStart + lineIndex * kSecondBlockLevels +
                                    (levelIndex - kFirstBlockLevels));
}

/// The line and level of a member; `name` must be one of the 45 members.
constexpr UnitNameParts PartsOf(EntityNames name) {
    using namespace detail;
    const int value = static_cast<int>(name);
    if (value < kSecondBlockStart)
        return {static_cast<UnitLine>(value / kFirstBlockLevels), value % kFirstBlockLevels + 1};
    const int inSecondBlock = value - kSecondBlockStart;
    return {static_cast<UnitLine>(inSecondBlock / kSecondBlockLevels),
            inSecondBlock % kSecondBlockLevels + kFirstBlockLevels + 1};
}

/// The identifier text of a member, which is exactly its unit name ("DragonLVL11" for 30).
/// Empty for a value outside the enumeration (a damaged level file, say).
std::string_view EntityNamesText(EntityNames name);

/// The member whose identifier text is exactly `text`.
std::optional<EntityNames> EntityNamesFromText(std::string_view text);

/// The member with the stored number `value`; nothing outside 0 … 44.
std::optional<EntityNames> EntityNamesFromValue(std::int32_t value);

/// True exactly for the 15 names "DragonLVL1" … "DragonLVL15".
bool IsDragonCardName(std::string_view name);

/// True exactly for the 15 names "MonsterLVL1" … "MonsterLVL15".
bool IsMonsterCardName(std::string_view name);

/// "Idle", "Move", "Attack", "MergeIdle" or "Death"; empty for a value outside the enumeration.
std::string_view AnimationStateName(AnimationState state);

}  // namespace ember::core
