// Generated bot armies on the shipped unit stats: the greedy first army, the chest slot, the
// bands and the bounded repetition.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bot_army_generator.h"
#include "content/unit_templates.h"

namespace ember::core {
namespace {

// Checks army generation against stat tables built from the shipped unit file. Most tests turn a
// player's strength into a health and damage band with MakeArmyBand, pass it to GenerateArmy with
// a seeded Random, and inspect the names, totals and in-band flag that come back. Fixed seeds make
// every run repeatable. The tables hold level k at index k - 1, and the greedy test relies on that
// order to find the next stronger unit.
StatTables ShippedTables() {
    auto loaded = content::LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / content::kUnitTemplatesFileName);
    // If loading gave anything but templates, std::get throws and the calling test fails here. The
    // reference points into loaded, which must therefore outlive it.
    const auto& templates = std::get<content::UnitTemplates>(loaded);
    StatTables tables;
    for (int k = 1; k <= kStatTableLevels; ++k) {
        const auto stats = [&](UnitLine line) {
            const content::UnitTemplate& unit = templates.Get(ToEntityNames(line, *EntityLVLFromNumber(k)));
            return UnitStats{unit.entityName, unit.health, unit.damage};
        };
        tables.dragons[k - 1] = stats(UnitLine::Dragon);
        tables.monsters[k - 1] = stats(UnitLine::Monster);
        tables.chests[k - 1] = stats(UnitLine::MoneyChest);
    }
    return tables;
}

// Searches all three lines. An unknown name gives -1, which cannot match the health total of a
// real army.
std::int64_t HealthOf(const StatTables& t, const std::string& name) {
    for (const StatTable* table : {&t.dragons, &t.monsters, &t.chests}) {
        for (const UnitStats& unit : *table) {
            if (unit.entityName == name) return unit.health;
        }
    }
    return -1;
}

TEST(ArmyBand, ScalesThePlayersStrengthAndRoundsEveryEdgeHalfToEven) {
    // 1.5 x 210 = 315; 0.5 x 315 = 157.5 -> 158, 1.5 x 315 = 472.5 -> 472; damage 63 -> 31.5 -> 32, 94.5 -> 94
    const ArmyBand band = MakeArmyBand(210, 42, 1.5f, -50.0f, 50.0f);
    EXPECT_EQ(band.minHp, 158);
    EXPECT_EQ(band.maxHp, 472);
    EXPECT_EQ(band.minDmg, 32);
    EXPECT_EQ(band.maxDmg, 94);
}

TEST(GenerateArmy, OnAChestLevelTheFirstArmyTakesTheStrongestChestThatFitsThenTheStrongestFighters) {
    const StatTables tables = ShippedTables();
    // The -100 puts both lower edges at 0, so only the upper limits constrain the greedy picks.
    const ArmyBand band = MakeArmyBand(20'000, 4'000, 1.0f, -100.0f, -10.0f);  // up to 18,000 / 3,600
    Random random(7);
    const GeneratedArmy army = GenerateArmy(tables, band, {.isFirstArmy = true, .takesChest = true}, random);
    ASSERT_TRUE(army.isInBand);
    ASSERT_GE(army.entityNames.size(), 2u);
    EXPECT_EQ(army.entityNames[0], "MoneyChestLVL6") << "15,461 health; level 7 would need 34,014";
    // Each fighter is the strongest of its line that still fits what the earlier units left.
    std::int64_t health = HealthOf(tables, army.entityNames[0]);
    // Starting from 0 although a chest is already in the army means that the final damage
    // comparison holds only if the chest adds none.
    std::int64_t damage = 0;
    // Starts after the chest. Its 15,461 health leaves 2,539 of the 18,000 for fighters.
    for (std::size_t k = 1; k < army.entityNames.size(); ++k) {
        const std::string& name = army.entityNames[k];
        const StatTable& line = name.starts_with("Dragon") ? tables.dragons : tables.monsters;
        const auto taken = std::find_if(line.begin(), line.end(), [&](const UnitStats& u) { return u.entityName == name; });
        ASSERT_NE(taken, line.end()) << name;
        // The next entry is one level up in the same line. The top level has no such entry and
        // needs no check.
        if (const auto stronger = taken + 1; stronger != line.end()) {
            EXPECT_TRUE(health + stronger->health > band.maxHp || damage + stronger->damage > band.maxDmg)
                << "a stronger unit than " << name << " fits";
        }
        // Added only after the check, which needs the totals as they stood before this unit was
        // picked.
        health += taken->health;
        damage += taken->damage;
    }
    EXPECT_EQ(health, army.health);
    EXPECT_EQ(damage, army.damage);
}

TEST(GenerateArmy, OtherArmiesLandInsideBothBandsWithRandomPicks) {
    const StatTables tables = ShippedTables();
    // Gives health from 1,342 to 1,789 and damage from 268 to 358.
    const ArmyBand band = MakeArmyBand(2'236, 447, 1.0f, -40.0f, -20.0f);
    // One generator serves all 20 runs, so each continues the random sequence instead of repeating
    // the first army.
    Random random(11);
    for (int run = 0; run < 20; ++run) {
        const GeneratedArmy army = GenerateArmy(tables, band, {.isFirstArmy = false}, random);
        ASSERT_TRUE(army.isInBand) << run;
        EXPECT_GE(army.health, band.minHp);
        EXPECT_LE(army.health, band.maxHp);
        EXPECT_GE(army.damage, band.minDmg);
        EXPECT_LE(army.damage, band.maxDmg);
        EXPECT_LE(army.entityNames.size(), static_cast<std::size_t>(kMaxArmyUnits));
    }
}

TEST(GenerateArmy, ABandNoArmyReachesStopsAfterTheBoundWithTheClosestAttempt) {
    const StatTables tables = ShippedTables();
    // The chest takes most of the health budget, so the fighters never bring the damage up to
    // the band: every attempt falls short, by about the same.
    const ArmyBand band = MakeArmyBand(20'000, 4'000, 1.0f, 0.0f, 10.0f);
    Random random(3);
    // The band is 20,000 to 22,000 health and 4,000 to 4,400 damage. A level 6 chest leaves 6,539
    // health at most for fighters.
    const GeneratedArmy army = GenerateArmy(tables, band, {.isFirstArmy = true, .takesChest = true, .maxAttempts = 50}, random);
    EXPECT_FALSE(army.isInBand);
    EXPECT_EQ(army.attempts, 50);
    ASSERT_FALSE(army.entityNames.empty());
    EXPECT_TRUE(army.entityNames[0].starts_with("MoneyChestLVL"));
    // Even an attempt that misses the band must respect its upper limits; it may only fall short.
    EXPECT_LE(army.health, band.maxHp);
    EXPECT_LE(army.damage, band.maxDmg);
    EXPECT_LT(army.damage, band.minDmg);
}

TEST(GenerateArmy, ABandBelowTheWeakestUnitGivesTheWeakestFighterAloneNeverAnEmptyArmy) {
    const StatTables tables = ShippedTables();
    struct Case {
        const char* what;
        ArmyBand band;
        ArmyRequest request;
    };
    // The first band is 0 to 50 health and 0 to 10 damage; the others are 40 to 50 and 8 to 10.
    // Even a level 1 fighter exceeds them.
    const Case kCases[] = {
        {"a band from 0, which an empty army would meet", MakeArmyBand(100, 20, 1.0f, -100.0f, -50.0f), {}},
        {"a band an empty army falls short of", MakeArmyBand(100, 20, 1.0f, -60.0f, -50.0f), {}},
        {"the first army of a chest level", MakeArmyBand(100, 20, 1.0f, -60.0f, -50.0f),
         {.isFirstArmy = true, .takesChest = true}},
        {"one attempt only", MakeArmyBand(100, 20, 1.0f, -60.0f, -50.0f), {.maxAttempts = 1}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Random random(5);
        const GeneratedArmy army = GenerateArmy(tables, c.band, c.request, random);
        // The lone fighter is a fallback, so the flag must stay false even where the lower edges
        // are 0.
        EXPECT_FALSE(army.isInBand);
        ASSERT_EQ(army.entityNames.size(), 1u);
        EXPECT_TRUE(army.entityNames[0] == "DragonLVL1" || army.entityNames[0] == "MonsterLVL1") << army.entityNames[0];
        EXPECT_EQ(army.health, HealthOf(tables, army.entityNames[0]));
    }
}

TEST(GenerateArmy, AnArmyNeverHoldsMoreUnitsThanTheBoardHasCells) {
    const StatTables tables = ShippedTables();
    // Set directly rather than through MakeArmyBand. The limits are so high that the unit cap, not
    // the band, has to end the filling.
    const ArmyBand unreachable{.minHp = 1'000'000'000'000, .maxHp = 1'000'000'000'000,
                               .minDmg = 1'000'000'000'000, .maxDmg = 1'000'000'000'000};
    // Covers both ways of picking, greedy and random, each with a freshly seeded generator.
    for (const bool isFirstArmy : {true, false}) {
        Random random(9);
        const GeneratedArmy army = GenerateArmy(tables, unreachable, {.isFirstArmy = isFirstArmy, .maxAttempts = 3}, random);
        EXPECT_EQ(army.entityNames.size(), static_cast<std::size_t>(kMaxArmyUnits)) << isFirstArmy;
    }
}

}  // namespace
}  // namespace ember::core
