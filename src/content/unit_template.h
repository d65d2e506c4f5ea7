#pragma once
// One unit template as the content describes it: the values a designer sets on a unit's object
// template (its kind component, stats, merge result, kind fields, animation timing and look). The
// pool's template builders turn these into units; the game code never hard-codes any of them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/unit_catalogue.h"

namespace ember::content {

/// The kind component a template carries. The kind decides what a hit looks like and which
/// `EntityType` the unit reports (see EntityTypeOf).
enum class UnitKind : std::int32_t { Dragon = 0, Monster = 1, Archer = 2, Mage = 3, MoneyChest = 4 };

/// "Dragon", "Monster", "Archer", "Mage" or "MoneyChest", as written in the content.
std::string_view UnitKindName(UnitKind kind);
/// The kind named exactly `name`.
std::optional<UnitKind> UnitKindFromName(std::string_view name);

/// The `entityType` a unit of this kind reports: Archer and Mage never set it, so they keep the
/// initial `Dragon`, also on the monster line.
constexpr core::EntityType EntityTypeOf(UnitKind kind) {
    switch (kind) {
        case UnitKind::Monster: return core::EntityType::Monster;
        case UnitKind::MoneyChest: return core::EntityType::MoneyChest;
        case UnitKind::Dragon:
        case UnitKind::Archer:
        case UnitKind::Mage: return core::EntityType::Dragon;
    }
    return core::EntityType::Dragon;
}

/// Whether a kind may stand on a line: chests only on the chest line and nothing else there;
/// Dragon only on the dragon line, Monster only on the monster line; Archer and Mage on either.
constexpr bool KindFitsLine(UnitKind kind, core::UnitLine line) {
    switch (kind) {
        case UnitKind::Dragon: return line == core::UnitLine::Dragon;
        case UnitKind::Monster: return line == core::UnitLine::Monster;
        case UnitKind::Archer:
        case UnitKind::Mage: return line != core::UnitLine::MoneyChest;
        case UnitKind::MoneyChest: return line == core::UnitLine::MoneyChest;
    }
    return false;
}

/// Projectile object templates a Monster, Archer or Mage may fire; the pool must offer each.
inline constexpr std::array<std::string_view, 3> kProjectileTemplateNames = {"Arrow", "MagicOrb",
                                                                             "FireBall"};

/// Clip lengths of a unit's animations, in seconds of game time.
struct AnimationTimings {
    float idle = 0.0f;       // one loop of the idle pose
    float move = 0.0f;       // one walk cycle
    float attack = 0.0f;     // one attack: a unit hits once per attack clip, so this is its pace
    float attackHit = 0.0f;  // from the start of the attack clip to the hit; inside (0, attack)
    float death = 0.0f;      // the death clip, at whose end the unit is hidden
};

/// How the front end draws the unit, chosen so that the 15 levels of a line differ at a glance.
struct UnitLook {
    std::array<std::uint8_t, 3> bodyColour = {0, 0, 0};  // RGB, 0-255
    float scale = 1.0f;  // uniform model scale (the drag box keeps its world size regardless)
    std::int32_t marks = 0;  // level marks: horns on the dragon and monster lines, gems on a
                             // chest
};

struct UnitTemplate {
    std::string entityName;  // equals the template's own name, one of the 45 unit names
    UnitKind kind = UnitKind::Dragon;
    core::EntityLVL entityLVL = core::EntityLVL::LVL1;
    std::int32_t health = 0;           // base health
    std::int32_t damage = 0;           // base damage of one hit; 0 for a money chest
    std::string nextLevelEntityName;   // what two of these merge into; empty at level 15
    std::int32_t minMoneyCount = 0;    // MoneyChest only: lowest payout
    std::int32_t maxMoneyCount = 0;    // MoneyChest only: payout bound, exclusive, > minMoneyCount
    std::string projectileTemplate;    // Monster, Archer, Mage: fired on a hit; empty for none
    std::int32_t idleAnimationCount = 0;  // Archer, Mage: number of idle variants
    AnimationTimings animation;
    UnitLook look;
};

}  // namespace ember::content
