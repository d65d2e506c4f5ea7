#pragma once
// The level list, read from levels.json in the content folder: per level its location (ground,
// tint and props), its platform animation, its music track and one to four bot armies.
//
// File layout: {"levels": [ {level}, … ]}, played in file order, each with
//   location {name, ground, tint [r, g, b], props [ {model, count, radius, phase, scale}, … ]}
//                                                                  props stand in rings round the arena
//   platform {sinkSeconds, scaleSeconds}                           the battle-start moves of the platform
//   music                                                          the level's music track
//   bots [ {units [names]} | {minRange, maxRange, coefficient}, … ] a fixed army, or a generated one
//   passCoefficients [c1, c2, …]                                   optional: multiply the generated
//                                                                  armies' coefficients on pass 1, 2, …
// Location names are unique: the analytics back end tells levels apart by them. A fixed army holds
// 1 to 16 unit names; a generated one a band in percent above (or, negative, below) the player's
// army scaled by the coefficient.
//
// Balance of the shipped list. The new game's army is DragonLVL1 + MonsterLVL1 (210 health, 42
// damage), which beats one level-1 enemy and loses to a level-2 one (see units.json). Level 1
// therefore meets single level-1 units, the next levels generated armies at a rising share of the
// player's strength. A generated army only ever reaches the band's lower edge with the units that
// fit under its upper edge, so bands are kept 20 points or more wide. Chest levels (the 3rd and
// 5th of each group of five from the second group on) give army 0 a chest with a wide band, since
// the chest's health counts but does no damage. Level 10 adds a fixed army of close-combat
// level-3 monsters: each blow (106) all but fells a level-1 unit (100–110 health), so a board of
// level-1 units (a player who never merges) melts before it, while merged units, with health to
// spare, do not (ranged units of the same strength were no such wall). The level's generated
// armies are kept small on the first pass to leave a merging player room for it. The passes' coefficients make
// the second pass ask something and the third more (autoplayed first-try wins falling from about
// 95 % to 60–80 %); a few points of coefficient move a late level's win rate by ten or more, so
// they are tuned with the balance report, not by reckoning.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "content/load_error.h"
#include "core/level_data.h"

namespace ember::content {

inline constexpr std::string_view kLevelListFileName = "levels.json";
inline constexpr std::size_t kMaxArmiesPerLevel = 4;
inline constexpr float kMinRangePercent = -100.0f;  // -100 % scales the player's army to nothing
inline constexpr float kMaxRangePercent = 1000.0f;  // eleven times the player's army
inline constexpr float kMaxCoefficient = 10.0f;
inline constexpr std::size_t kMaxPassCoefficients = 16;
inline constexpr std::int32_t kMaxPropsPerRing = 64;
inline constexpr float kMinPropRadius = 76.0f;   // m: props stand outside the widest circle (75)
inline constexpr float kMaxPropRadius = 84.0f;   // m: and where the location's ground is flat
inline constexpr float kMaxPlatformSeconds = 5.0f;

struct PropRing {
    std::string model;           // a prop model of the library ("Tree", "Rock", …)
    std::int32_t count = 0;      // props spread evenly round the ring
    float radius = 0.0f;         // m from the centre
    float phase = 0.0f;          // share of a turn the first prop is rotated by, [0, 1)
    float scale = 1.0f;
};

struct LocationDesc {
    std::string name;
    std::string ground;           // the ground model's name ("Ground_Grassland", …)
    glm::vec3 tint{1.0f};         // multiplies the ground's colours
    std::vector<PropRing> props;
};

struct PlatformDesc {
    float sinkSeconds = 1.0f;   // "Underground": the board's platform sinks away
    float scaleSeconds = 1.0f;  // "Scale": it shrinks away
};

struct LevelDesc {
    LocationDesc location;
    PlatformDesc platform;
    std::string music;
    std::vector<core::BotZoneData> bots;
    std::vector<float> passCoefficients;  // see core::LevelData
};

using LevelList = std::vector<LevelDesc>;
using LevelListOrError = std::variant<LevelList, LoadError>;

/// Reads and checks the list in `file`; the error names the file and the field, such as
/// "levels[3].bots[0].minRange".
LevelListOrError LoadLevelList(const std::filesystem::path& file);

}  // namespace ember::content
