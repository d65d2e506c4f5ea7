/*
 * Translates between unit names such as "DragonLVL12", their line and level, and EntityNames
 * values. ParseUnitName is the one parser: EntityNamesFromText and the two card checks go through
 * it, so they accept the same spellings. The way from a value back to text is a table lookup,
 * which holds only while the table follows the enumeration's order. Unknown text or an
 * out-of-range value yields an empty optional, an empty view or false.
 */
#include "core/unit_catalogue.h"

#include <fmt/format.h>

namespace ember::core {
namespace {

// Identifier texts in value order: the enumeration covers 0 … 44 without a gap, so the value is
// the index. C++ has no reflection, so the names are written out once here.
constexpr std::array<std::string_view, kUnitNameCount> kEntityNamesTexts = {
    "DragonLVL1",      "DragonLVL2",      "DragonLVL3",      "DragonLVL4",
    "DragonLVL5",      "DragonLVL6",      "DragonLVL7",      "DragonLVL8",
    "DragonLVL9",      "DragonLVL10",     "MonsterLVL1",     "MonsterLVL2",
    "MonsterLVL3",     "MonsterLVL4",     "MonsterLVL5",     "MonsterLVL6",
    "MonsterLVL7",     "MonsterLVL8",     "MonsterLVL9",     "MonsterLVL10",
    "MoneyChestLVL1",  "MoneyChestLVL2",  "MoneyChestLVL3",  "MoneyChestLVL4",
    "MoneyChestLVL5",  "MoneyChestLVL6",  "MoneyChestLVL7",  "MoneyChestLVL8",
    "MoneyChestLVL9",  "MoneyChestLVL10", "DragonLVL11",     "DragonLVL12",
    "DragonLVL13",     "DragonLVL14",     "DragonLVL15",     "MonsterLVL11",
    "MonsterLVL12",    "MonsterLVL13",    "MonsterLVL14",    "MonsterLVL15",
    "MoneyChestLVL11", "MoneyChestLVL12", "MoneyChestLVL13", "MoneyChestLVL14",
    "MoneyChestLVL15",
};

constexpr std::string_view kLevelPlaceholder = "{0}";
constexpr std::size_t kMaxLevelDigits = 2;  // "15"

// Cuts the placeholder's length off the end without looking at what is there, so every pattern
// must end in "{0}": "MonsterLVL{0}" has 13 characters and leaves the first 10.
constexpr std::string_view NamePrefix(UnitLine line) {
    const std::string_view pattern = NamePattern(line);
    return pattern.substr(0, pattern.size() - kLevelPlaceholder.size());
}

// The level written after a prefix: decimal, 1 … 15, no sign, no leading zero, nothing after it.
std::optional<int> ParseLevelDigits(std::string_view digits) {
    // The empty test must come before front(), which is undefined on an empty view. The length
    // limit also keeps the sum below from overflowing on a long digit string.
    if (digits.empty() || digits.size() > kMaxLevelDigits || digits.front() == '0')
        return std::nullopt;
    int level = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12" the level goes 0, 1, then 1 * 10 + 2 = 12.
        level = level * 10 + (c - '0');
    }
    // Two digits still let 16 to 99 through, so the range is tested on the number itself.
    if (level < kMinUnitLevel || level > kMaxUnitLevel) return std::nullopt;
    return level;
}

bool IsNameOfLine(std::string_view name, UnitLine line) {
    const std::optional<UnitNameParts> parts = ParseUnitName(name);
    return parts && parts->line == line;
}

}  // namespace

std::string UnitName(UnitLine line, int level) {
    return fmt::format(fmt::runtime(NamePattern(line)), level);
}

std::optional<UnitNameParts> ParseUnitName(std::string_view name) {
    for (const UnitLine line : kUnitLines) {
        const std::string_view prefix = NamePrefix(line);
        if (!name.starts_with(prefix)) continue;
        // "MonsterLVL" and "MoneyChestLVL" share no prefix, so at most one line can match.
        const std::optional<int> level = ParseLevelDigits(name.substr(prefix.size()));
        // The prefix has already settled the line, so a bad level such as "DragonLVL16" ends the
        // search.
        if (!level) return std::nullopt;
        return UnitNameParts{line, *level};
    }
    return std::nullopt;
}

std::string_view EntityNamesText(EntityNames name) {
    const auto value = static_cast<std::int32_t>(name);
    if (value < 0 || value >= kUnitNameCount) return {};
    return kEntityNamesTexts[static_cast<std::size_t>(value)];
}

std::optional<EntityNames> EntityNamesFromText(std::string_view text) {
    const std::optional<UnitNameParts> parts = ParseUnitName(text);
    if (!parts) return std::nullopt;
    // The dereference relies on the parser having bounded the level; a higher kMaxUnitLevel needs
    // EntityLVLFromNumber to cover it too.
    return ToEntityNames(parts->line, *EntityLVLFromNumber(parts->level));
}

std::optional<EntityNames> EntityNamesFromValue(std::int32_t value) {
    // With no gaps in the enumeration, this range test is enough before the cast: 44 passes, 45
    // and -1 do not.
    if (value < 0 || value >= kUnitNameCount) return std::nullopt;
    return static_cast<EntityNames>(value);
}

bool IsDragonCardName(std::string_view name) { return IsNameOfLine(name, UnitLine::Dragon); }

bool IsMonsterCardName(std::string_view name) { return IsNameOfLine(name, UnitLine::Monster); }

std::string_view AnimationStateName(AnimationState state) {
    switch (state) {
        case AnimationState::Idle: return "Idle";
        case AnimationState::Move: return "Move";
        case AnimationState::Attack: return "Attack";
        case AnimationState::MergeIdle: return "MergeIdle";
        case AnimationState::Death: return "Death";
    }
    return {};
}

}  // namespace ember::core
