#pragma once
// Generated bot armies: units drawn from the three stat tables until the army's health and damage
// both land inside a band set relative to the player's army. Works on names and base stats only;
// the level controller takes the chosen units from the pool afterwards.
//
// An attempt fills up to kMaxArmyUnits slots. The first army of a level fills greedily (the
// strongest unit that still fits the band's upper edges), the others pick at random; on a chest
// level the first army's first slot takes the strongest money chest that fits. Attempts repeat
// until one lands inside both bands. Some bands cannot be reached by any army (a chest that eats
// the health budget while the damage band still wants more), so the repetition stops after
// maxAttempts and hands back the attempt that came closest. An army is never empty: an attempt
// without a unit never counts, and when no attempt took one (a band below the weakest unit) the
// army is the weaker level-1 fighter alone, above the band's upper edges.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/random.h"

namespace ember::core {

inline constexpr int kMaxArmyUnits = 16;         // an army fills at most the board's 16 cells
inline constexpr int kStatTableLevels = 15;      // one entry per unit level
inline constexpr int kDefaultMaxAttempts = 500;  // attempts before the closest one is taken

struct UnitStats {
    std::string entityName;
    std::int32_t health = 0;
    std::int32_t damage = 0;
};

/// Entry k is the unit of level k + 1.
using StatTable = std::array<UnitStats, kStatTableLevels>;

struct StatTables {
    StatTable dragons;
    StatTable monsters;
    StatTable chests;
};

/// Inclusive edges of the health and the damage band.
struct ArmyBand {
    std::int64_t minHp = 0;
    std::int64_t maxHp = 0;
    std::int64_t minDmg = 0;
    std::int64_t maxDmg = 0;
};

/// The band for a player army of `playerHealth` and `playerDamage`: the strength scaled by
/// `coefficient` and rounded, then lo = minRange / 100 + 1 and hi = maxRange / 100 + 1 of it,
/// each edge rounded (halves to even).
ArmyBand MakeArmyBand(std::int32_t playerHealth, std::int32_t playerDamage, float coefficient, float minRange,
                      float maxRange);

struct ArmyRequest {
    bool isFirstArmy = false;  // army 0 of the level: greedy, strongest first
    bool takesChest = false;   // army 0 of a chest level: its first slot is a money chest
    int maxAttempts = kDefaultMaxAttempts;
};

struct GeneratedArmy {
    std::vector<std::string> entityNames;  // in the order the units were taken
    std::int64_t health = 0;               // sums of base stats
    std::int64_t damage = 0;
    bool isInBand = false;  // false: no attempt landed inside both bands; this one came closest
    int attempts = 0;
};

/// Draws attempts with `random` (the order of draws is part of the contract: a seeded run
/// repeats) until one lies inside `band`, or returns the closest of `request.maxAttempts`.
GeneratedArmy GenerateArmy(const StatTables& tables, const ArmyBand& band, const ArmyRequest& request,
                           Random& random);

}  // namespace ember::core
