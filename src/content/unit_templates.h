#pragma once
// The 45 unit templates, read from units.json in the content folder. A loaded UnitTemplates always
// holds exactly one template per unit name, each consistent with its name, and every merge chain
// runs level by level to 15; anything else in the file is a LoadError naming the field.
//
// File layout: {"units": [ {template}, … ]}, one object per template, in any order, with the keys
//   entityName, kind, entityLVL (1-15), health, damage, nextLevelEntityName,
//   minMoneyCount + maxMoneyCount          (MoneyChest only),
//   projectileTemplate                     (Monster, Archer, Mage; "" for none),
//   idleAnimationCount                     (Archer, Mage),
//   animation {idle, move, attack, attackHit, death}   seconds,
//   look {bodyColour [r, g, b], scale, marks}.
// A key that belongs to another kind is refused rather than ignored, so a chest's payout can't sit
// unnoticed on a dragon.
//
// Balance of the shipped file
// - Growth. From one level to the next, health and damage grow by 2.2 (rounded to whole numbers,
//   so every step lies between 2.1 and 2.3). Fighting strength goes as health × damage, so a merged
//   unit carries 2.2² = 4.84 against 2² = 4 for the pair it replaces: about a fifth stronger, which
//   rewards merging without making one unit outweigh an army. Level 15 comes to 2.2^14 ≈ 62,000
//   times level 1: the strongest template (a level-15 chest, 18.7 million health) keeps a full
//   army's sum of 16 units far inside int32.
// - Lines. Dragons start at 100 health / 20 damage and attack every 0.65 s; monsters at 110 / 22
//   with an attack 1.21 times as long (0.79 s). Both cost 200, so their damage per second times
//   health is the same at every level, and every fighter has health = 5 × damage. That common ratio
//   matters to generated bot armies: they must land inside a health band and a damage band at once,
//   which any mix of fighters does when the two sums stay proportional.
// - Pace. The attack clip lengthens by 0.02 s a level on the dragon line (0.65 … 0.93 s) and 1.21
//   times that on the monster line (0.79 … 1.13 s): bigger units swing slower, and damage per
//   second still grows about 2.14 a level. The hit lands at 50-70 % of the clip depending on kind.
// - Kinds. Archers stand on monster levels 2, 7 and 12, mages on dragon levels 3, 8 and 13: one
//   every five levels, the first within the first two merges. They take their line's stats, so a
//   chain never dips; they report EntityType Dragon (so an archer takes a dragon anchor and the
//   dragon fight distances). Monsters fight hand to hand up to level 5 and throw fireballs from 6.
// - Starting army. The new board's DragonLVL1 and MonsterLVL1 (210 health, 42 damage together)
//   beat any single level-1 enemy and lose to a level-2 one, as a level-2 unit is two level-1
//   units and a bit. The first levels therefore want one level-1 enemy, or a generated army of at
//   most half the player's strength (which only a single level-1 unit fits).
// - Money chests. Health 3 × a dragon of their level (from 300), no damage. A chest pays what eight
//   defeated enemies of its level would ([8 × low, 8 × high) of the coin table for that level:
//   240-271 at level 1, 2400-2775 at level 15), so it is worth breaking and never outweighs
//   the battle around it.
// - Looks. The body colour walks round the colour wheel a clear step per level, so a merge always
//   shows a new colour; the model grows 0.045 a level from 0.62 (chests 0.03 from 0.7), and the
//   marks add a horn every second level (a gem every third on a chest). The art draws these values
//   as they stand (content/art/models/unit_look.h).
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <variant>

#include "content/load_error.h"
#include "content/unit_template.h"
#include "core/unit_catalogue.h"

namespace ember::content {

inline constexpr std::string_view kUnitTemplatesFileName = "units.json";

inline constexpr std::int32_t kMaxArmyUnits = 16;  // the board's cells; generated armies stop at 16
// health, damage: a whole army's sum (zone indicators, bot strength) must stay inside int32
inline constexpr std::int32_t kMaxUnitStat = std::numeric_limits<std::int32_t>::max() / kMaxArmyUnits;
// money: a chest's payout is tripled by an advertisement and multiplied again by the reward wheel
// before it lands in the int32 balance
inline constexpr std::int32_t kMaxChestPayout = 1'000'000;
inline constexpr float kMinAttackSeconds = 0.6f;  // s; quicker reads as a twitch, not a blow
inline constexpr float kMaxAttackSeconds = 1.2f;  // s; slower and fights drag
inline constexpr float kMinClipSeconds = 0.2f;    // s; idle, move, death: shorter is a flicker
inline constexpr float kMaxClipSeconds = 5.0f;    // s; a death clip longer than this holds the fight
inline constexpr std::int32_t kMaxIdleAnimationCount = 4;  // idle blend targets 0 … 0.75, 0.25 apart
inline constexpr float kMinLookScale = 0.5f;  // smaller is lost on the board cell
inline constexpr float kMaxLookScale = 2.5f;  // larger covers the neighbouring cells
inline constexpr std::int32_t kMaxLevelMarks = 8;  // more horns than a model can show

/// Exactly one template per unit name; only LoadUnitTemplates makes one.
class UnitTemplates {
public:
    /// The template of a unit; `name` must be one of the 45 members.
    [[nodiscard]] const UnitTemplate& Get(core::EntityNames name) const;
    /// The template whose entityName is exactly `entityName`, or null for any other text.
    [[nodiscard]] const UnitTemplate* Find(std::string_view entityName) const;
    /// All 45, indexed by the EntityNames value.
    [[nodiscard]] const std::array<UnitTemplate, core::kUnitNameCount>& All() const { return all_; }

private:
    friend std::variant<UnitTemplates, LoadError> LoadUnitTemplates(
        const std::filesystem::path& file);
    explicit UnitTemplates(std::array<UnitTemplate, core::kUnitNameCount> all)
        : all_(std::move(all)) {}

    std::array<UnitTemplate, core::kUnitNameCount> all_;
};

using UnitTemplatesOrError = std::variant<UnitTemplates, LoadError>;

/// Reads and checks the templates in `file`. The error names the file by its name (not its
/// folder) and the field by its address, such as "units[3].animation.attackHit".
UnitTemplatesOrError LoadUnitTemplates(const std::filesystem::path& file);

}  // namespace ember::content
