/*
 * Checks that a unit's stored number, its name, and its line with its level convert into one
 * another without loss, and that anything outside the catalogue gives nothing. Numbers come in two
 * blocks: levels 1 to 10 of the three lines fill 0 to 29, and levels 11 to 15 fill 30 to 44. A
 * table fixes the ends of each run, and loops over the whole range then hold the conversions
 * against each other. The numbers behind levels and animation states are pinned in the same way.
 */
#include "core/unit_catalogue.h"

#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ember::core {
namespace {

// Text for failure messages. The line is shown as its number, because the enumeration is cast to
// int for formatting.
std::string Describe(const std::optional<UnitNameParts>& parts) {
    if (!parts) return "nothing";
    return fmt::format("line {} level {}", static_cast<int>(parts->line), parts->level);
}

// In the first block a number is ten times the line plus the level less one: MonsterLVL3 is 10 + 2
// = 12. In the second it is 30 plus five times the line plus the level less eleven:
// MoneyChestLVL15 is 30 + 10 + 4 = 44. Renumbering either block would change what stored numbers
// mean.
TEST(EntityNames, StoredNumbersNameTheUnitsOfBothBlocks) {
    struct Case { std::int32_t value; std::string_view text; UnitLine line; int level; };
    const Case kCases[] = {
        {0, "DragonLVL1", UnitLine::Dragon, 1},
        {9, "DragonLVL10", UnitLine::Dragon, 10},
        {10, "MonsterLVL1", UnitLine::Monster, 1},
        {19, "MonsterLVL10", UnitLine::Monster, 10},
        {20, "MoneyChestLVL1", UnitLine::MoneyChest, 1},
        {29, "MoneyChestLVL10", UnitLine::MoneyChest, 10},
        {30, "DragonLVL11", UnitLine::Dragon, 11},  // not MonsterLVL1, which is 10
        {34, "DragonLVL15", UnitLine::Dragon, 15},
        {35, "MonsterLVL11", UnitLine::Monster, 11},
        {39, "MonsterLVL15", UnitLine::Monster, 15},
        {40, "MoneyChestLVL11", UnitLine::MoneyChest, 11},
        {44, "MoneyChestLVL15", UnitLine::MoneyChest, 15},
    };
    for (const auto& [value, text, line, level] : kCases) {
        SCOPED_TRACE(fmt::format("value {}", value));
        const std::optional<EntityNames> name = EntityNamesFromValue(value);
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(EntityNamesText(*name), text);
        EXPECT_EQ(EntityNamesFromText(text), name);
        // The outer parentheses keep the macro from splitting the braced list at its comma.
        EXPECT_EQ(PartsOf(*name), (UnitNameParts{line, level}));
        EXPECT_EQ(ToEntityNames(line, *EntityLVLFromNumber(level)), *name);
    }
    // These also require PartsOf to stay usable at compile time.
    static_assert(static_cast<int>(EntityNames::DragonLVL11) == 30);
    static_assert(PartsOf(EntityNames::DragonLVL11) == UnitNameParts{UnitLine::Dragon, 11});
}

TEST(EntityNames, EveryValueRoundTripsThroughItsTextAndEachTextIsDistinct) {
    // Holds views and not copies, so the texts must outlive the loop.
    std::set<std::string_view> seen;
    for (std::int32_t value = 0; value < kUnitNameCount; ++value) {
        const auto name = static_cast<EntityNames>(value);
        const std::string_view text = EntityNamesText(name);
        const UnitNameParts parts = PartsOf(name);
        // The number's own text must equal the one built from line and level, so a table entry in
        // the wrong place fails here even if it is a valid name.
        EXPECT_EQ(text, UnitName(parts.line, parts.level)) << "value " << value;
        EXPECT_EQ(ParseUnitName(text), parts) << text;
        EXPECT_EQ(ToEntityNames(parts.line, *EntityLVLFromNumber(parts.level)), name) << text;
        // insert reports false in second when the text is already there, which would mean two
        // numbers sharing one name.
        EXPECT_TRUE(seen.insert(text).second) << text << " appears twice";
    }
}

TEST(EntityNames, NumbersOutsideTheEnumerationNameNothing) {
    // -1 and 45 lie directly outside the range 0 to 44. Both directions must check the range: the
    // lookup gives no value, and the text is empty even for a number forced into the enumeration
    // by a cast.
    for (const std::int32_t value : {-1, 45, 1000}) {
        EXPECT_EQ(EntityNamesFromValue(value), std::nullopt) << value;
        EXPECT_EQ(EntityNamesText(static_cast<EntityNames>(value)), "") << value;
    }
}

// Level 10 keeps its zero and level 1 gets none in front, which is the only spelling that
// ParseUnitName accepts.
TEST(UnitName, FormatsTheLevelWithoutLeadingZeros) {
    EXPECT_EQ(UnitName(UnitLine::Dragon, 10), "DragonLVL10");
    EXPECT_EQ(UnitName(UnitLine::Dragon, 1), "DragonLVL1");
    EXPECT_EQ(UnitName(UnitLine::Monster, 7), "MonsterLVL7");
    EXPECT_EQ(UnitName(UnitLine::MoneyChest, 15), "MoneyChestLVL15");
    // The pattern constants are fmt patterns as they stand, for callers that format them directly.
    EXPECT_EQ(fmt::format(fmt::runtime(kMoneyChestNamePattern), 3), "MoneyChestLVL3");
}

TEST(ParseUnitName, AcceptsExactlyTheFortyFiveNames) {
    struct Case { std::string_view text; std::optional<UnitNameParts> want; };
    // Most refused texts are one small step from a valid name: a level just out of range, a padded
    // or signed number, a stray space, another letter case. The last one gives its length, 11,
    // explicitly, so that the zero byte after the ten letters and digits is part of the view; a
    // plain literal would end before it.
    const Case kCases[] = {
        {"DragonLVL1", UnitNameParts{UnitLine::Dragon, 1}},
        {"DragonLVL15", UnitNameParts{UnitLine::Dragon, 15}},
        {"MonsterLVL10", UnitNameParts{UnitLine::Monster, 10}},
        {"MoneyChestLVL9", UnitNameParts{UnitLine::MoneyChest, 9}},
        {"", std::nullopt},
        {"DragonLVL", std::nullopt},
        {"DragonLVL0", std::nullopt},
        {"DragonLVL16", std::nullopt},
        {"DragonLVL01", std::nullopt},
        {"DragonLVL+1", std::nullopt},
        {"DragonLVL-1", std::nullopt},
        {"DragonLVL1 ", std::nullopt},
        {" DragonLVL1", std::nullopt},
        {"DragonLVL1x", std::nullopt},
        {"DragonLVL100", std::nullopt},
        {"DragonLVL99999999999999999999", std::nullopt},  // no overflow into a small number
        {"dragonlvl1", std::nullopt},
        {"DragonLvl1", std::nullopt},
        {"Dragon1", std::nullopt},
        {"MoneyChest1", std::nullopt},
        {"ArcherLVL1", std::nullopt},
        {std::string_view("DragonLVL1\0", 11), std::nullopt},
    };
    for (const auto& [text, want] : kCases)
        EXPECT_EQ(ParseUnitName(text), want)
            << "\"" << text << "\" gave " << Describe(ParseUnitName(text));
}

TEST(CardNames, EachLineCountsExactlyItsFifteenNames) {
    int dragons = 0;
    int monsters = 0;
    for (std::int32_t value = 0; value < kUnitNameCount; ++value) {
        const std::string_view text = EntityNamesText(static_cast<EntityNames>(value));
        const bool isDragon = IsDragonCardName(text);
        const bool isMonster = IsMonsterCardName(text);
        EXPECT_FALSE(isDragon && isMonster) << text;
        // A prefix is enough to tell the lines apart here, since each text comes from the
        // catalogue itself. The list after the loop shows that it is not enough for other texts:
        // DragonLVL16 starts correctly and is still no card.
        EXPECT_EQ(isDragon, text.starts_with("Dragon")) << text;
        EXPECT_EQ(isMonster, text.starts_with("Monster")) << text;
        // A bool adds 1 or 0, so the sums count the names accepted.
        dragons += isDragon;
        monsters += isMonster;
    }
    EXPECT_EQ(dragons, 15);
    EXPECT_EQ(monsters, 15);

    // MoneyChestLVL1 is a valid unit name, but it belongs to neither card line.
    for (const std::string_view text : {"DragonLVL16", "DragonLVL0", "DragonLVL01", "dragonlvl1",
                                        "DragonLVL1 ", "MonsterLVL", "", "MoneyChestLVL1"}) {
        EXPECT_FALSE(IsDragonCardName(text)) << text;
        EXPECT_FALSE(IsMonsterCardName(text)) << text;
    }
}

TEST(EntityLVL, ValueIsTheLevelNumberLessOne) {
    static_assert(LevelNumber(EntityLVL::LVL1) == 1);
    static_assert(LevelNumber(EntityLVL::LVL15) == 15);
    // Goes through every level and back again: level 15 is stored as 14 and must read as 15. The
    // two numbers next to the range, 0 and 16, give no value.
    for (int level = kMinUnitLevel; level <= kMaxUnitLevel; ++level) {
        const std::optional<EntityLVL> lvl = EntityLVLFromNumber(level);
        ASSERT_TRUE(lvl.has_value()) << level;
        EXPECT_EQ(static_cast<int>(*lvl), level - 1);
        EXPECT_EQ(LevelNumber(*lvl), level);
    }
    EXPECT_EQ(EntityLVLFromNumber(0), std::nullopt);
    EXPECT_EQ(EntityLVLFromNumber(16), std::nullopt);
}

TEST(AnimationState, NamesMatchTheMembers) {
    // The number is checked beside the name, so reordering the members fails even if each name
    // still matches its member.
    struct Case { AnimationState state; int value; std::string_view name; };
    constexpr Case kCases[] = {{AnimationState::Idle, 0, "Idle"},
                               {AnimationState::Move, 1, "Move"},
                               {AnimationState::Attack, 2, "Attack"},
                               {AnimationState::MergeIdle, 3, "MergeIdle"},
                               {AnimationState::Death, 4, "Death"}};
    for (const auto& [state, value, name] : kCases) {
        EXPECT_EQ(static_cast<int>(state), value) << name;
        EXPECT_EQ(AnimationStateName(state), name);
    }
    // 5 is the first number after Death and gives an empty name.
    EXPECT_EQ(AnimationStateName(static_cast<AnimationState>(5)), "");
}

}  // namespace
}  // namespace ember::core
