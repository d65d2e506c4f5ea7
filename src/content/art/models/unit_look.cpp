/*
 * Turns a unit's line and level into the plain description that the model builders draw from.
 * DefaultUnitLook derives everything that follows from line and level alone, and TemplateLook
 * starts from that result and overwrites body colour, scale and mark count with the template's
 * values. No state is kept between calls.
 */
#include "content/art/models/unit_look.h"

#include <algorithm>

#include "content/unit_template.h"

namespace ember::art {
namespace {

using core::UnitLine;

constexpr int kFirstCrownLevel = 13;
constexpr int kFirstGlowLevel = 10;
constexpr int kFirstWeaponLevel = 5;
constexpr int kMaxMarks = 8;  // horns or gems a model has room for
constexpr float kChannelMax = 255.0f;

// Chest bands: iron, then bronze, silver and gold every four levels.
glm::vec4 ChestMetal(int level) {
    constexpr glm::vec4 kMetals[] = {{0.36f, 0.37f, 0.42f, 1}, {0.80f, 0.52f, 0.26f, 1}, {0.82f, 0.85f, 0.9f, 1}, {1.0f, 0.8f, 0.2f, 1}};
    // Levels 1 to 4 give index 0, 5 to 8 index 1 and 9 to 12 index 2; the cap holds 13 and up at
    // gold.
    return kMetals[std::min((level - 1) / 4, 3)];
}

}  // namespace

UnitLook DefaultUnitLook(UnitLine line, int level) {
    // Clamp first: the blend factor, metal index and counts below rely on a level in range.
    level = std::clamp(level, core::kMinUnitLevel, core::kMaxUnitLevel);
    UnitLook look;
    look.line = line;
    look.level = level;
    const float t = static_cast<float>(level - 1) / static_cast<float>(core::kMaxUnitLevel - 1);
    // Belly and wing skin: a warm light tone that grows golden with level.
    look.accentColour = glm::mix(glm::vec4(1.0f, 0.92f, 0.66f, 1.0f), glm::vec4(1.0f, 0.78f, 0.25f, 1.0f), t);
    if (line == UnitLine::MoneyChest) look.accentColour = ChestMetal(level);
    look.hornColour = level >= kFirstCrownLevel ? glm::vec4(1.0f, 0.84f, 0.25f, 1.0f) : glm::vec4(0.98f, 0.95f, 0.86f, 1.0f);
    look.spikeCount = std::min(level - 1, 14);
    look.hasCrown = level >= kFirstCrownLevel;
    // Grows by a sixth per level: level 10 gives 1/6, level 15 gives 1.
    look.glow = level >= kFirstGlowLevel ? static_cast<float>(level - kFirstGlowLevel + 1) / 6.0f : 0.0f;
    look.hasWeapon = line == UnitLine::Monster && level >= kFirstWeaponLevel;
    return look;
}

UnitLook TemplateLook(const content::UnitTemplate& unit) {
    // A name that does not parse falls back to the line of a default UnitNameParts.
    const core::UnitLine line = core::ParseUnitName(unit.entityName).value_or(core::UnitNameParts{}).line;
    UnitLook look = DefaultUnitLook(line, core::LevelNumber(unit.entityLVL));
    const auto& rgb = unit.look.bodyColour;
    look.bodyColour = {static_cast<float>(rgb[0]) / kChannelMax, static_cast<float>(rgb[1]) / kChannelMax,
                       static_cast<float>(rgb[2]) / kChannelMax, 1.0f};
    look.scale = unit.look.scale;
    const int marks = std::clamp(unit.look.marks, 0, kMaxMarks);
    if (line == UnitLine::MoneyChest) look.gemCount = marks;
    else look.hornCount = marks;
    return look;
}

}  // namespace ember::art
