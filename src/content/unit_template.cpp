/*
 * Converts unit kinds to and from their content names; the reverse lookup searches with
 * UnitKindName, so the spellings live in one switch.
 */
#include "content/unit_template.h"

namespace ember::content {
namespace {

// A new kind must be added here too, or UnitKindFromName will not find it.
constexpr std::array<UnitKind, 5> kUnitKinds = {UnitKind::Dragon, UnitKind::Monster,
                                                UnitKind::Archer, UnitKind::Mage,
                                                UnitKind::MoneyChest};

}  // namespace

std::string_view UnitKindName(UnitKind kind) {
    switch (kind) {
        case UnitKind::Dragon: return "Dragon";
        case UnitKind::Monster: return "Monster";
        case UnitKind::Archer: return "Archer";
        case UnitKind::Mage: return "Mage";
        case UnitKind::MoneyChest: return "MoneyChest";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<UnitKind> UnitKindFromName(std::string_view name) {
    for (const UnitKind kind : kUnitKinds)
        if (UnitKindName(kind) == name) return kind;
    return std::nullopt;
}

}  // namespace ember::content
