#include "content/art/models/unit_look.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace ember::render {
namespace {

using Ramp = std::array<glm::vec4, kMaxUnitLevel>;

// Neighbouring levels differ in hue by a clear step, so a merge always shows a new colour.
constexpr Ramp kDragonBody = {{
    {0.45f, 0.82f, 0.28f, 1}, {0.20f, 0.74f, 0.45f, 1}, {0.12f, 0.70f, 0.70f, 1}, {0.22f, 0.55f, 0.92f, 1},
    {0.30f, 0.36f, 0.95f, 1}, {0.52f, 0.32f, 0.92f, 1}, {0.72f, 0.30f, 0.88f, 1}, {0.92f, 0.30f, 0.70f, 1},
    {0.95f, 0.28f, 0.40f, 1}, {0.90f, 0.18f, 0.16f, 1}, {0.98f, 0.45f, 0.12f, 1}, {0.98f, 0.68f, 0.12f, 1},
    {0.98f, 0.84f, 0.22f, 1}, {0.95f, 0.95f, 0.92f, 1}, {0.18f, 0.14f, 0.24f, 1},
}};
constexpr Ramp kMonsterBody = {{
    {0.72f, 0.52f, 0.34f, 1}, {0.62f, 0.66f, 0.30f, 1}, {0.36f, 0.62f, 0.30f, 1}, {0.28f, 0.58f, 0.62f, 1},
    {0.40f, 0.50f, 0.78f, 1}, {0.56f, 0.46f, 0.72f, 1}, {0.70f, 0.38f, 0.76f, 1}, {0.82f, 0.30f, 0.42f, 1},
    {0.66f, 0.16f, 0.18f, 1}, {0.86f, 0.46f, 0.20f, 1}, {0.90f, 0.76f, 0.38f, 1}, {0.62f, 0.86f, 0.96f, 1},
    {0.30f, 0.30f, 0.36f, 1}, {0.92f, 0.90f, 0.82f, 1}, {0.26f, 0.08f, 0.08f, 1},
}};
// Chests get richer: wood, dark wood, iron, steel, bronze, silver, gold, then jewelled.
constexpr Ramp kChestBody = {{
    {0.62f, 0.40f, 0.22f, 1}, {0.55f, 0.34f, 0.18f, 1}, {0.40f, 0.22f, 0.12f, 1}, {0.58f, 0.26f, 0.20f, 1},
    {0.40f, 0.44f, 0.50f, 1}, {0.30f, 0.42f, 0.58f, 1}, {0.26f, 0.50f, 0.42f, 1}, {0.52f, 0.30f, 0.60f, 1},
    {0.70f, 0.20f, 0.22f, 1}, {0.20f, 0.24f, 0.46f, 1}, {0.16f, 0.16f, 0.20f, 1}, {0.86f, 0.86f, 0.90f, 1},
    {0.95f, 0.78f, 0.24f, 1}, {0.40f, 0.85f, 0.95f, 1}, {0.95f, 0.40f, 0.75f, 1},
}};

constexpr float kSmallestScale = 0.62f;   // level 1 fills about half a board cell
constexpr float kScalePerLevel = 0.045f;  // level 15 stands about twice as tall as level 1
constexpr int kFirstCrownLevel = 13;
constexpr int kFirstGlowLevel = 10;
constexpr int kFirstWeaponLevel = 5;

const Ramp& BodyRamp(UnitLine line) {
    switch (line) {
        case UnitLine::Dragon: return kDragonBody;
        case UnitLine::Monster: return kMonsterBody;
        case UnitLine::MoneyChest: return kChestBody;
    }
    return kDragonBody;
}

// Chest bands: iron, then bronze, silver and gold every four levels.
glm::vec4 ChestMetal(int level) {
    constexpr glm::vec4 kMetals[] = {{0.36f, 0.37f, 0.42f, 1}, {0.80f, 0.52f, 0.26f, 1}, {0.82f, 0.85f, 0.9f, 1}, {1.0f, 0.8f, 0.2f, 1}};
    return kMetals[std::min((level - 1) / 4, 3)];
}

}  // namespace

UnitLook DefaultUnitLook(UnitLine line, int level) {
    level = std::clamp(level, kMinUnitLevel, kMaxUnitLevel);
    UnitLook look;
    look.line = line;
    look.level = level;
    look.bodyColour = BodyRamp(line)[static_cast<std::size_t>(level - 1)];
    const float t = static_cast<float>(level - 1) / static_cast<float>(kMaxUnitLevel - 1);
    look.scale = kSmallestScale + kScalePerLevel * static_cast<float>(level - 1);
    if (line == UnitLine::MoneyChest) look.scale = 0.7f + 0.03f * static_cast<float>(level - 1);
    // Belly and wing skin: a warm light tone that grows golden with level.
    look.accentColour = glm::mix(glm::vec4(1.0f, 0.92f, 0.66f, 1.0f), glm::vec4(1.0f, 0.78f, 0.25f, 1.0f), t);
    if (line == UnitLine::MoneyChest) look.accentColour = ChestMetal(level);
    look.hornColour = level >= kFirstCrownLevel ? glm::vec4(1.0f, 0.84f, 0.25f, 1.0f) : glm::vec4(0.98f, 0.95f, 0.86f, 1.0f);
    look.hornCount = std::min(level / 2, 7);
    look.spikeCount = std::min(level - 1, 14);
    look.hasCrown = level >= kFirstCrownLevel;
    look.glow = level >= kFirstGlowLevel ? static_cast<float>(level - kFirstGlowLevel + 1) / 6.0f : 0.0f;
    look.hasWeapon = line == UnitLine::Monster && level >= kFirstWeaponLevel;
    return look;
}

std::string UnitModelName(UnitLine line, int level) {
    switch (line) {
        case UnitLine::Dragon: return fmt::format("DragonLVL{}", level);
        case UnitLine::Monster: return fmt::format("MonsterLVL{}", level);
        case UnitLine::MoneyChest: return fmt::format("MoneyChestLVL{}", level);
    }
    return {};
}

}  // namespace ember::render
