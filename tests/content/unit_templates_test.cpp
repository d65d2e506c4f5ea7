/*
 * Tests units.json from two sides: the shipped file must keep the game's rules on merging, balance
 * and looks, and spoiled copies of it must be refused with the right file, field and reason.
 * Balance between fighters is tried out in a small simulation of a fight that runs on the shipped
 * templates, which are loaded once and shared. The fault tests use a fixture that parses the
 * shipped file anew before each test; they edit a copy, write it out and compare the loader's
 * error. Some expected messages quote shipped values, so a balance change can fail those tests
 * too.
 */
#include "content/unit_templates.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ember::content {
namespace {

using core::EntityNames;
using core::UnitLine;

// units.json as this checkout ships it.
std::filesystem::path ShippedUnitTemplatesPath() { return std::filesystem::path(EMBER_CONTENT_DIR) / kUnitTemplatesFileName; }

// The templates live until the program ends, so references and pointers into them can be kept
// freely, as At and SideAWins do. On a failed load the message is recorded before std::get throws
// on the variant that holds the error.
const UnitTemplates& Shipped() {
    static const UnitTemplatesOrError loaded = LoadUnitTemplates(ShippedUnitTemplatesPath());
    if (const auto* error = std::get_if<LoadError>(&loaded)) ADD_FAILURE() << error->Message();
    return std::get<UnitTemplates>(loaded);
}

// The level has to be one that exists, 1 to core::kMaxUnitLevel, because the converted level is
// dereferenced without a check. Loops that look at a neighbouring level therefore stop one short
// or skip level 1.
const UnitTemplate& At(UnitLine line, int level) {
    return Shipped().Get(core::ToEntityNames(line, *core::EntityLVLFromNumber(level)));
}

// The lines whose units do damage. Money chests are left out because their damage is 0, which
// would break the health to damage ratio and leave them unable to win a simulated fight.
constexpr std::array<UnitLine, 2> kFighterLines = {UnitLine::Dragon, UnitLine::Monster};

// A plain model of one fight, leaving out walking: each unit attacks the first living enemy,
// its hit landing `attackHit` into every attack clip. A hit on an enemy that another unit killed
// meanwhile is lost and the unit takes a new target. Ties go to side a, then to list order.
bool SideAWins(const std::vector<EntityNames>& a, const std::vector<EntityNames>& b) {
    // nextHit is a time in seconds since the fight began, not a delay. target is an index into the
    // other side's list, with -1 for a fighter that has not picked one yet. health may drop below
    // 0, so a fallen fighter is one at 0 or less.
    struct Fighter { const UnitTemplate* unit; std::int64_t health; double nextHit; int target; };
    std::array<std::vector<Fighter>, 2> sides;
    for (int s = 0; s < 2; ++s)
        for (const EntityNames name : (s == 0 ? a : b)) {
            const UnitTemplate& unit = Shipped().Get(name);
            // The first hit lands attackHit seconds in and later ones a whole clip apart: with
            // attackHit 0.3 and a clip of 0.65 the hits fall at 0.3, 0.95 and 1.6.
            sides[s].push_back({&unit, unit.health, unit.animation.attackHit, -1});
        }
    // Gives the index of the first living fighter in list order, or -1 when the side is empty or
    // has fallen.
    const auto firstAlive = [](const std::vector<Fighter>& side) {
        for (std::size_t i = 0; i < side.size(); ++i)
            if (side[i].health > 0) return static_cast<int>(i);
        return -1;
    };
    constexpr int kMaxHits = 100000;  // every fighter has damage, so fights end long before
    for (int hits = 0; hits < kMaxHits; ++hits) {
        // Finds the living fighter whose hit comes soonest. The strict comparison keeps the one
        // found first on a tie, which gives side a and then list order their precedence. At least
        // one of the two lists must name a unit, since the result is dereferenced after the
        // search.
        Fighter* next = nullptr;
        int nextSide = 0;
        for (int s = 0; s < 2; ++s)
            for (Fighter& f : sides[s])
                if (f.health > 0 && (!next || f.nextHit < next->nextHit)) {
                    next = &f;
                    nextSide = s;
                }
        std::vector<Fighter>& enemies = sides[1 - nextSide];
        // A target counts as fallen whoever struck the last blow, the fighter itself included, so
        // the next hit after a kill goes into turning to a new enemy. A fighter with no target yet
        // is different: it picks one and damages it with the same hit.
        const bool targetFell = next->target >= 0 && enemies[next->target].health <= 0;
        if (next->target < 0 || targetFell) next->target = firstAlive(enemies);
        // Reached when the other list was empty from the start, since a side that loses its last
        // fighter ends the fight at the bottom of the loop.
        if (next->target < 0) return nextSide == 0;
        if (!targetFell) enemies[next->target].health -= next->unit->damage;
        // The clock moves on even when the hit was lost, so changing targets costs a full attack
        // clip. Without this step the same fighter would be chosen again and again.
        next->nextHit += next->unit->animation.attack;
        if (firstAlive(enemies) < 0) return nextSide == 0;
    }
    // Reached only if both sides still stand after kMaxHits hits. The recorded failure is what
    // counts; the returned value says nothing about a winner.
    ADD_FAILURE() << "the fight never ended";
    return false;
}

// Names the same unit that At looks up, for SideAWins, which takes lists of names.
EntityNames NameAt(UnitLine line, int level) {
    return core::ToEntityNames(line, *core::EntityLVLFromNumber(level));
}

// Walks the enum by number, which relies on the unit names running from 0 without gaps up to
// kUnitNameCount.
TEST(ShippedUnitTemplates, HoldOneTemplateForEachNameConsistentWithIt) {
    for (std::int32_t value = 0; value < core::kUnitNameCount; ++value) {
        const auto name = static_cast<EntityNames>(value);
        const core::UnitNameParts parts = core::PartsOf(name);
        const UnitTemplate& unit = Shipped().Get(name);
        SCOPED_TRACE(unit.entityName);
        EXPECT_EQ(unit.entityName, core::EntityNamesText(name));
        // Compares addresses, not contents: looking a unit up by its text must lead to the very
        // template that its enum value gives.
        EXPECT_EQ(Shipped().Find(unit.entityName), &unit);
        EXPECT_EQ(core::LevelNumber(unit.entityLVL), parts.level);
        EXPECT_TRUE(KindFitsLine(unit.kind, parts.line));
    }
    // A level is written without a leading zero, so this near miss must not be found. The name
    // below belongs to a projectile and not to a unit.
    EXPECT_EQ(Shipped().Find("DragonLVL01"), nullptr);
    EXPECT_EQ(Shipped().Find("Arrow"), nullptr);
}

// Follows each line from level 1 by the names the templates give, so a skipped, repeated or
// missing level shows up in the collected list.
TEST(ShippedUnitTemplates, EveryLineMergesLevelByLevelUpToFifteen) {
    for (const UnitLine line : core::kUnitLines) {
        const UnitTemplate* unit = &At(line, 1);
        std::vector<int> levels;
        while (unit) {
            levels.push_back(core::LevelNumber(unit->entityLVL));
            // An empty next name marks the top of the line and is the way out of the loop. A top
            // unit that pointed back to level 1 would not get this far, as the loader refuses it.
            if (unit->nextLevelEntityName.empty()) break;
            unit = Shipped().Find(unit->nextLevelEntityName);
            ASSERT_NE(unit, nullptr);
        }
        EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}))
            << core::NamePattern(line);
    }
}

TEST(ShippedUnitTemplates, AMergedUnitIsWorthALittleMoreThanTheTwoItReplaces) {
    for (const UnitLine line : core::kUnitLines)
        for (int level = 1; level < core::kMaxUnitLevel; ++level) {
            // The loop stops one level short of the top so that the level above exists.
            const UnitTemplate& low = At(line, level);
            const UnitTemplate& high = At(line, level + 1);
            SCOPED_TRACE(high.entityName);
            // The cast keeps the division from dropping its fraction. A unit with 100 health must
            // become one with 210 to 230, a little more than the two it was merged from.
            const double healthGrowth = static_cast<double>(high.health) / low.health;
            EXPECT_GE(healthGrowth, 2.1);
            EXPECT_LE(healthGrowth, 2.3);
            // A chest has no damage, so the growth below would be 0 divided by 0, and it cannot
            // win a fight.
            if (line == UnitLine::MoneyChest) continue;
            const double damageGrowth = static_cast<double>(high.damage) / low.damage;
            EXPECT_GE(damageGrowth, 2.1);
            EXPECT_LE(damageGrowth, 2.3);
            // The merged unit must beat a pair from its own line and a pair from the other one.
            for (const UnitLine pairLine : kFighterLines) {
                const EntityNames pair = NameAt(pairLine, level);
                // The first list wins ties in timing, so the fight is run both ways round: here
                // the merged unit strikes first, and below the pair does. It has to win either
                // way, so the result never hangs on who is listed first.
                EXPECT_TRUE(SideAWins({NameAt(line, level + 1)}, {pair, pair}))
                    << "against two " << core::EntityNamesText(pair);
                EXPECT_FALSE(SideAWins({pair, pair}, {NameAt(line, level + 1)}))
                    << "two " << core::EntityNamesText(pair) << " striking first";
            }
        }
}

// The pair must win whether it is listed first or second, so its victory does not depend on
// striking first in a tie.
TEST(ShippedUnitTemplates, TheStartingPairBeatsALoneLevelOneEnemy) {
    const std::vector<EntityNames> startingBoard = {EntityNames::DragonLVL1, EntityNames::MonsterLVL1};
    for (const EntityNames enemy : {EntityNames::DragonLVL1, EntityNames::MonsterLVL1}) {
        EXPECT_TRUE(SideAWins(startingBoard, {enemy})) << core::EntityNamesText(enemy);
        EXPECT_FALSE(SideAWins({enemy}, startingBoard)) << core::EntityNamesText(enemy);
    }
}

TEST(ShippedUnitTemplates, FightersKeepOneHealthToDamageRatioSoArmiesFitBothBands) {
    // Generated armies must meet a health band and a damage band at once; with one ratio for all
    // fighters the two sums stay proportional whatever the mix.
    for (const UnitLine line : kFighterLines)
        for (int level = 1; level <= core::kMaxUnitLevel; ++level) {
            // 210 health with 42 damage gives exactly 5. The tolerance leaves room for rounding to
            // whole numbers: 232 with 46 gives about 5.04 and passes, while 232 with 47 gives
            // about 4.94 and fails.
            const UnitTemplate& unit = At(line, level);
            EXPECT_NEAR(static_cast<double>(unit.health) / unit.damage, 5.0, 0.05) << unit.entityName;
        }
}

TEST(ShippedUnitTemplates, ArchersAndMagesStandOnTheirLinesAndReportDragon) {
    // Each set gathers the kinds met over all levels of its line. Comparing it with the full pair
    // below requires both kinds to appear at some level and no other kind to appear at all.
    std::set<UnitKind> dragonLineKinds;
    std::set<UnitKind> monsterLineKinds;
    for (int level = 1; level <= core::kMaxUnitLevel; ++level) {
        dragonLineKinds.insert(At(UnitLine::Dragon, level).kind);
        monsterLineKinds.insert(At(UnitLine::Monster, level).kind);
        EXPECT_EQ(At(UnitLine::MoneyChest, level).kind, UnitKind::MoneyChest);
    }
    EXPECT_EQ(dragonLineKinds, (std::set{UnitKind::Dragon, UnitKind::Mage}));
    EXPECT_EQ(monsterLineKinds, (std::set{UnitKind::Monster, UnitKind::Archer}));
    // The units a player buys are the plain kinds of their lines.
    EXPECT_EQ(At(UnitLine::Dragon, 1).kind, UnitKind::Dragon);
    EXPECT_EQ(At(UnitLine::Monster, 1).kind, UnitKind::Monster);

    EXPECT_EQ(EntityTypeOf(UnitKind::Archer), core::EntityType::Dragon);  // even on the monster line
    EXPECT_EQ(EntityTypeOf(UnitKind::Mage), core::EntityType::Dragon);
    EXPECT_EQ(EntityTypeOf(UnitKind::Monster), core::EntityType::Monster);
    EXPECT_EQ(EntityTypeOf(UnitKind::MoneyChest), core::EntityType::MoneyChest);
}

TEST(ShippedUnitTemplates, ChestsDoNoDamageAndPayMoreAtEveryLevel) {
    for (int level = 1; level <= core::kMaxUnitLevel; ++level) {
        const UnitTemplate& chest = At(UnitLine::MoneyChest, level);
        EXPECT_EQ(chest.damage, 0) << chest.entityName;
        // Measured against the Dragon line at the same level, so raising the health of those units
        // can call for tougher chests.
        EXPECT_GT(chest.health, At(UnitLine::Dragon, level).health) << chest.entityName;
        // Level 1 has no lower chest to compare with.
        if (level == 1) continue;
        const UnitTemplate& lower = At(UnitLine::MoneyChest, level - 1);
        EXPECT_GT(chest.minMoneyCount, lower.minMoneyCount) << chest.entityName;
        EXPECT_GT(chest.maxMoneyCount, lower.maxMoneyCount) << chest.entityName;
    }
}

TEST(ShippedUnitTemplates, TheFifteenLevelsOfALineLookDifferent) {
    for (const UnitLine line : core::kUnitLines) {
        // Holds colour and marks without the scale, which has its own check below. Two levels that
        // differ only in size would fall together here and leave fewer than 15 entries.
        std::set<std::tuple<int, int, int, int>> cues;
        for (int level = 1; level <= core::kMaxUnitLevel; ++level) {
            const UnitLook& look = At(line, level).look;
            cues.insert({look.bodyColour[0], look.bodyColour[1], look.bodyColour[2], look.marks});
            if (level > 1) {
                EXPECT_GT(look.scale, At(line, level - 1).look.scale) << level;
            }
        }
        EXPECT_EQ(cues.size(), 15u) << core::NamePattern(line);
    }
}

// An error about the whole file has no field, and the message then drops the field together with
// its separator instead of leaving a gap between two colons.
TEST(LoadError, MessageNamesFileFieldAndReason) {
    EXPECT_EQ((LoadError{"units.json", "units[3].damage", "missing"}.Message()),
              "units.json: units[3].damage: missing");
    EXPECT_EQ((LoadError{"units.json", "", "file missing"}.Message()), "units.json: file missing");
}

// Writes content files into a folder of its own and loads them.
class UnitTemplatesFile : public testing::Test {
protected:
    // Runs before each test. The folder's name joins suite, test and process id, so tests running
    // side by side in separate processes do not write over each other's files.
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  fmt::format("ember_{}_{}_{}", test->test_suite_name(), test->name(), getpid());
        std::filesystem::create_directories(folder_);
        std::ifstream in(ShippedUnitTemplatesPath());
        shipped_ = nlohmann::json::parse(in);
    }
    // Removes the folder with whatever the test wrote into it.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Uses the same file name each time, which is why the expected errors say units.json. Binary
    // mode keeps the bytes as given, so line and column numbers in the messages hold. The
    // temporary stream closes at the end of its statement, before the caller loads the file.
    std::filesystem::path Write(const std::string& text) const {
        const std::filesystem::path file = folder_ / kUnitTemplatesFileName;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The error from loading `text`; a failure when it loads.
    LoadError ErrorOf(const std::string& text) const {
        const UnitTemplatesOrError result = LoadUnitTemplates(Write(text));
        if (const auto* error = std::get_if<LoadError>(&result)) return *error;
        ADD_FAILURE() << "loaded";
        return {};
    }

    // Looks the row up by name, so the tests do not depend on where a unit stands in the shipped
    // file. The index refers to shipped_ and fits a copy only as long as no earlier row has been
    // taken out of it.
    std::size_t RowOf(std::string_view name) const {
        const nlohmann::json& units = shipped_["units"];
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i]["entityName"] == name) return i;
        ADD_FAILURE() << name << " is not in the shipped file";
        return 0;
    }

    std::filesystem::path folder_;
    // The parsed shipped file, valid as it stands. Tests change copies and leave this one alone,
    // because RowOf reads its rows.
    nlohmann::json shipped_;
};

// Shows that the copy loads before it is edited, so the faults in the other tests come from their
// edits. The dump has its own layout and sorts keys by name, so neither may matter to the loader.
TEST_F(UnitTemplatesFile, ACopyOfTheShippedFileLoadsFromAnyFolder) {
    const UnitTemplatesOrError result = LoadUnitTemplates(Write(shipped_.dump()));
    ASSERT_TRUE(std::holds_alternative<UnitTemplates>(result));
}

TEST_F(UnitTemplatesFile, AFileThatIsMissingOrNotJsonIsNamedWithoutAField) {
    struct Case { std::string text; std::string reason; };
    const Case kCases[] = {
        {"", "not JSON (line 1, column 1)"},
        {"{ units: }", "not JSON (line 1, column 3)"},
        {"{\n  \"units\": [,]\n}", "not JSON (line 2, column 13)"},
        {"{\"units\": [", "not JSON (line 1, column 12)"},
        {"{\"units\": 1e400}", "not JSON (a value out of range)"},
        {"\xff", "not JSON (line 1, column 1)"},
    };
    for (const auto& [text, reason] : kCases)
        EXPECT_EQ(ErrorOf(text), (LoadError{"units.json", "", reason})) << text;

    EXPECT_EQ(std::get<LoadError>(LoadUnitTemplates(folder_ / "absent.json")),
              (LoadError{"absent.json", "", "file missing"}));
    // A folder exists but cannot be read as a file, so it needs a different reason from an absent
    // path.
    EXPECT_EQ(std::get<LoadError>(LoadUnitTemplates(folder_)).reason, "not a regular file");
}

TEST_F(UnitTemplatesFile, AWrongTopLevelIsNamed) {
    struct Case { std::string text; std::string field; std::string reason; };
    // An empty array has the right type, so the complaint there is about a unit without a template
    // and not about the array itself.
    const Case kCases[] = {
        {"[]", "", "expected an object"},
        {"{}", "units", "missing"},
        {"{\"units\": {}}", "units", "expected an array"},
        {"{\"units\": []}", "units", "no template for DragonLVL1"},
        {"{\"units\": [7]}", "units[0]", "expected an object"},
    };
    for (const auto& [text, field, reason] : kCases)
        EXPECT_EQ(ErrorOf(text), (LoadError{"units.json", field, reason})) << text;
}

TEST_F(UnitTemplatesFile, EveryBadValueIsReportedAtItsAddress) {
    using Edit = std::function<void(nlohmann::json&)>;
    // The unit picks the row to edit. The field is written relative to that row, and the loop
    // below puts the row's index in front of it.
    struct Case { std::string_view unit; Edit edit; std::string field; std::string reason; };
    // The key is a JSON pointer, so one helper reaches plain members, nested ones such as
    // /animation/attack and array elements such as /look/bodyColour/1. It also adds a member the
    // row lacks, which is how a Dragon gets a payout. Key and value are captured by copy because
    // the edit runs after this call has returned.
    const auto set = [](std::string key, nlohmann::json value) -> Edit {
        return [key, value](nlohmann::json& row) { row[nlohmann::json::json_pointer(key)] = value; };
    };
    // The second argument names the nested object to erase from; without it the key is taken from
    // the row itself.
    const auto erase = [](std::string key, std::string inside = "") -> Edit {
        return [key, inside](nlohmann::json& row) {
            (inside.empty() ? row : row[inside]).erase(key);
        };
    };
    const std::string range1to15 = "out of range [1, 15]";
    // Built from the constant, so a new limit changes the expected text along with the loader.
    const std::string statRange = fmt::format("out of range [1, {}]", kMaxUnitStat);
    // The large health values must be reported as out of range and not wrapped: 3'000'000'000 cut
    // to 32 signed bits would be -1'294'967'296. Some rows quote shipped numbers and must follow
    // them: DragonLVL1's attack clip of 0.65 s, where a hit at either end is refused, and
    // MoneyChestLVL2's minimum payout of 280, where an equal maximum would leave nothing to draw
    // from.
    const Case kCases[] = {
        // presence and type
        {"DragonLVL4", erase("damage"), "damage", "missing"},
        {"DragonLVL1", erase("entityName"), "entityName", "missing"},
        {"DragonLVL1", set("/entityName", 5), "entityName", "expected a string"},
        {"DragonLVL1", set("/health", "100"), "health", "expected an integer"},
        {"DragonLVL1", set("/health", 100.5), "health", "expected an integer"},
        {"DragonLVL1", set("/health", true), "health", "expected an integer"},
        {"DragonLVL1", erase("death", "animation"), "animation.death", "missing"},
        {"DragonLVL1", set("/animation", 5), "animation", "expected an object"},
        {"DragonLVL1", set("/animation/idle", "long"), "animation.idle", "expected a number"},
        // ranges
        {"DragonLVL1", set("/health", 0), "health", statRange},
        {"DragonLVL1", set("/health", -1), "health", statRange},
        {"DragonLVL1", set("/health", 3'000'000'000LL), "health", statRange},
        {"DragonLVL1", set("/health", UINT64_MAX), "health", statRange},
        {"DragonLVL1", set("/health", kMaxUnitStat + 1), "health", statRange},
        {"DragonLVL1", set("/entityLVL", 16), "entityLVL", range1to15},
        {"DragonLVL1", set("/entityLVL", 0), "entityLVL", range1to15},
        {"DragonLVL1", set("/animation/attack", 0.5), "animation.attack", "out of range [0.6, 1.2]"},
        {"DragonLVL1", set("/animation/attack", 1.3), "animation.attack", "out of range [0.6, 1.2]"},
        {"DragonLVL1", set("/animation/attackHit", 0.65), "animation.attackHit",
         "must fall inside the attack clip (0, 0.65 s)"},
        {"DragonLVL1", set("/animation/attackHit", 0), "animation.attackHit",
         "must fall inside the attack clip (0, 0.65 s)"},
        {"DragonLVL1", set("/animation/death", 0), "animation.death", "out of range [0.2, 5]"},
        {"DragonLVL1", set("/look/bodyColour", {1, 2}), "look.bodyColour",
         "expected 3 integers, found 2 values"},
        {"DragonLVL1", set("/look/bodyColour/1", 256), "look.bodyColour[1]", "out of range [0, 255]"},
        {"DragonLVL1", set("/look/bodyColour/2", "red"), "look.bodyColour[2]", "expected an integer"},
        {"DragonLVL1", set("/look/scale", 0.1), "look.scale", "out of range [0.5, 2.5]"},
        {"DragonLVL1", set("/look/scale", 1e300), "look.scale", "out of range [0.5, 2.5]"},
        {"MonsterLVL2", set("/idleAnimationCount", 9), "idleAnimationCount", "out of range [0, 4]"},
        // names, kinds and levels
        {"DragonLVL1", set("/entityName", "DragonLVL01"), "entityName", "not a unit name"},
        {"DragonLVL1", set("/entityLVL", 2), "entityName", "names level 1 but entityLVL is 2"},
        {"DragonLVL1", set("/kind", "Wizard"), "kind",
         "unknown kind (Dragon, Monster, Archer, Mage or MoneyChest)"},
        {"DragonLVL1", set("/kind", "Monster"), "kind",
         "Monster does not belong on the line of DragonLVL1"},
        {"MoneyChestLVL1", set("/kind", "Archer"), "kind",
         "Archer does not belong on the line of MoneyChestLVL1"},
        // kind fields
        {"DragonLVL1", set("/damage", 0), "damage",
         "must be at least 1: a fighter without damage can never end a fight"},
        {"MoneyChestLVL2", set("/damage", 5), "damage", "must be 0: a money chest does no damage"},
        {"MoneyChestLVL2", erase("minMoneyCount"), "minMoneyCount", "missing"},
        {"MoneyChestLVL2", set("/maxMoneyCount", 280), "maxMoneyCount",
         "must be greater than minMoneyCount 280: the payout is drawn from [min, max)"},
        {"MoneyChestLVL2", set("/minMoneyCount", 0), "minMoneyCount",
         fmt::format("out of range [1, {}]", kMaxChestPayout)},
        {"DragonLVL1", set("/minMoneyCount", 5), "minMoneyCount", "only a money chest pays out"},
        {"DragonLVL1", set("/projectileTemplate", "Arrow"), "projectileTemplate",
         "only a monster, archer or mage fires projectiles"},
        {"MonsterLVL1", set("/projectileTemplate", "Rock"), "projectileTemplate",
         "unknown projectile (Arrow, MagicOrb, FireBall or empty)"},
        {"MonsterLVL1", erase("projectileTemplate"), "projectileTemplate", "missing"},
        {"MonsterLVL3", set("/idleAnimationCount", 2), "idleAnimationCount",
         "only an archer or mage has idle variants"},
        // merge chain
        {"DragonLVL1", set("/nextLevelEntityName", "DragonLVL9"), "nextLevelEntityName",
         "must be DragonLVL2, the next level of this line"},
        {"DragonLVL1", set("/nextLevelEntityName", "MonsterLVL2"), "nextLevelEntityName",
         "must be DragonLVL2, the next level of this line"},
        {"MonsterLVL4", set("/nextLevelEntityName", "Nonsense"), "nextLevelEntityName",
         "names no template"},
        {"MonsterLVL4", set("/nextLevelEntityName", ""), "nextLevelEntityName",
         "empty below level 15: this unit could never merge"},
        {"DragonLVL15", set("/nextLevelEntityName", "DragonLVL1"), "nextLevelEntityName",
         "must be empty: level 15 is the top of its line"},
    };
    for (const auto& [unit, edit, field, reason] : kCases) {
        nlohmann::json file = shipped_;
        const std::size_t row = RowOf(unit);
        edit(file["units"][row]);
        // The whole error is compared, reason included, so a change to the loader's wording has to
        // be made here as well.
        EXPECT_EQ(ErrorOf(file.dump()),
                  (LoadError{"units.json", fmt::format("units[{}].{}", row, field), reason}))
            << unit << " " << field;
    }
}

TEST_F(UnitTemplatesFile, ASecondTemplateOfOneNameAndAMissingNameAreNamed) {
    nlohmann::json duplicated = shipped_;
    const std::size_t original = RowOf("MonsterLVL6");
    const std::size_t copy = RowOf("MonsterLVL9");
    // The copy also removes the only MonsterLVL9, yet the duplicate is the fault expected, at the
    // later row and pointing back to the earlier one. This needs MonsterLVL6 to come before
    // MonsterLVL9 in the shipped file.
    duplicated["units"][copy] = duplicated["units"][original];
    EXPECT_EQ(ErrorOf(duplicated.dump()),
              (LoadError{"units.json", fmt::format("units[{}].entityName", copy),
                         fmt::format("duplicate of units[{}]", original)}));

    nlohmann::json missing = shipped_;
    // MoneyChestLVL10 still names the erased unit as its next level, but the missing template is
    // what must be reported. No row is left to point at, so the field is the array as a whole.
    missing["units"].erase(RowOf("MoneyChestLVL11"));
    EXPECT_EQ(ErrorOf(missing.dump()),
              (LoadError{"units.json", "units", "no template for MoneyChestLVL11"}));
}

// Plants two faults in one row and a third in another, then expects only the missing health. That
// fixes the order within a row, health before look, and between rows, as long as DragonLVL2 stands
// before MonsterLVL5 in the file.
TEST_F(UnitTemplatesFile, TheFirstFaultInTheFileIsTheOneReported) {
    nlohmann::json file = shipped_;
    file["units"][RowOf("DragonLVL2")].erase("health");
    file["units"][RowOf("DragonLVL2")]["look"].erase("scale");
    file["units"][RowOf("MonsterLVL5")].erase("damage");
    EXPECT_EQ(ErrorOf(file.dump()).field, fmt::format("units[{}].health", RowOf("DragonLVL2")));
}

}  // namespace
}  // namespace ember::content
