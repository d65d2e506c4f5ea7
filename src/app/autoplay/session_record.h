#pragma once
// What one autoplayed game leaves behind: a line per battle fought. Worker processes hand their
// session back as JSON, and the report is made from these records alone.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace ember::autoplay {

struct BattleRecord {
    int level = 0;           // the overall level count (1, 2, … across passes of the list)
    int tryNumber = 0;       // 1 for the first battle on this level in the session
    bool isWon = false;
    bool isResurrected = false;
    double seconds = 0.0;    // game time from the fight button to the result screen
    double endTime = 0.0;    // s of game time since the session began, back in the lobby
    std::int64_t money = 0;  // back in the lobby, the reward paid
    std::int64_t earned = 0; // what the battle and its result paid
    int topUnitLevel = 0;    // the highest unit level on the board, back in the lobby
    double armyStrength = 0.0;    // √(health × damage) of the army at the start
    double weakestBot = 0.0;      // the same for the weakest and the strongest bot zone
    double strongestBot = 0.0;
    int adsWatched = 0;      // rewarded and interstitial advertisements seen so far in the session
    bool operator==(const BattleRecord&) const = default;
};

struct SessionRecord {
    int index = 0;
    std::uint64_t seed = 0;
    bool isStuck = false;  // the player could go no further (no progress within the limits)
    std::vector<BattleRecord> battles;
    bool operator==(const SessionRecord&) const = default;
};

[[nodiscard]] nlohmann::json ToJson(const SessionRecord& session);
/// Reads what ToJson wrote; throws nlohmann::json::exception on anything else.
[[nodiscard]] SessionRecord SessionFromJson(const nlohmann::json& json);

/// The seed of session `index` of a run seeded with `runSeed`: well spread, and the same
/// wherever the session runs.
[[nodiscard]] std::uint64_t SessionSeed(std::uint64_t runSeed, int index);

}  // namespace ember::autoplay
