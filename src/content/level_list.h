#pragma once
// The level list, read from levels.json in the content folder: per level its location (ground,
// tint and props), its platform animation, its music track and one to four bot armies.
//
// File layout: {"levels": [ {level}, … ]}, played in file order, each with
//   location {name, ground, tint [r, g, b], props [ {model, count, radius, phase, scale}, … ],
//             light {sun [r, g, b], ambient [r, g, b], sky [r, g, b]},   optional: the place's light
//             decals [ {model, count, scale}, … ]}                       optional: low art on the play area
//                                                                  props stand in rings round the arena,
//                                                                  off the ground the armies walk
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
// m: props stand off the arena's navigation surface (a square 80 m either way, 113 m to its
// corners) by more than the widest prop's reach, where no army can walk into them, and where the
// location's ground is flat.
inline constexpr float kMinPropRadius = 116.0f;
inline constexpr float kMaxPropRadius = 124.0f;
inline constexpr std::int32_t kMaxDecalsPerKind = 400;
inline constexpr float kMaxPlatformSeconds = 5.0f;

struct PropRing {
    std::string model;           // a prop model of the library ("Tree", "Rock", …)
    std::int32_t count = 0;      // props spread evenly round the ring
    float radius = 0.0f;         // m from the centre
    float phase = 0.0f;          // share of a turn the first prop is rotated by, [0, 1)
    float scale = 1.0f;
};

// Low art scattered evenly over the play area (flowers, pebbles, ice): seen all battle long, and
// too flat to hide a unit or stand in its way.
struct DecalScatter {
    std::string model;          // a decal model of the library ("FlowerPatch", …)
    std::int32_t count = 0;     // spread over the whole play area
    float scale = 1.0f;
};

// The place's light; a file that gives none keeps the renderer's default daylight.
struct LocationLight {
    glm::vec3 sun{1.0f, 0.96f, 0.88f};      // colour of the direct light
    glm::vec3 ambient{0.42f, 0.46f, 0.55f}; // the shaded sides' light
    glm::vec3 sky{0.45f, 0.7f, 0.95f};
};

struct LocationDesc {
    std::string name;
    std::string ground;           // the ground model's name ("Ground_Grassland", …)
    glm::vec3 tint{1.0f};         // multiplies the ground's colours
    std::vector<PropRing> props;
    LocationLight light;
    std::vector<DecalScatter> decals;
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
