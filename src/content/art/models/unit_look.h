#pragma once
// How one unit model looks. Content may fill its own values; DefaultUnitLook gives the shipped
// ramp, chosen so that levels 1 to 15 tell apart at a glance on the board: the size grows, the
// colour walks round the colour wheel, horns and back spikes add up, and the top levels wear a
// crown and glowing eyes.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace ember::render {

enum class UnitLine : std::uint8_t { Dragon, Monster, MoneyChest };

inline constexpr int kMinUnitLevel = 1;
inline constexpr int kMaxUnitLevel = 15;  // the highest level of every line

struct UnitLook {
    UnitLine line = UnitLine::Dragon;
    int level = 1;                                // 1..15, clamped when built
    glm::vec4 bodyColour{0.4f, 0.8f, 0.3f, 1.0f};
    glm::vec4 accentColour{1.0f, 0.9f, 0.6f, 1.0f};  // belly, wing skin, chest bands
    glm::vec4 hornColour{1.0f, 0.97f, 0.88f, 1.0f};
    float scale = 1.0f;      // uniform, baked into the model so the board needs no per-level scale
    int hornCount = 0;       // horns on the head (0..8)
    int spikeCount = 0;      // spikes along the back (0..15)
    bool hasCrown = false;
    float glow = 0.0f;       // 0..1: eyes and gems light up, for the highest levels
    bool hasWeapon = false;  // monsters carry a club
};

/// The shipped look of `line` at `level` (clamped to 1..15).
UnitLook DefaultUnitLook(UnitLine line, int level);

/// "DragonLVL{0}", "MonsterLVL{0}" or "MoneyChestLVL{0}" for a look's line and level.
std::string UnitModelName(UnitLine line, int level);

}  // namespace ember::render
