#pragma once
// The balance report: figures over every autoplayed session, as JSON and as one self-contained
// HTML page of SVG charts. Made from the session records alone, taken in session order, so the
// same records give the same bytes however many workers played them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/session_record.h"

namespace ember::autoplay {

struct RunDesc {
    int sessions = 0;
    int levels = 0;
    std::uint64_t seed = 0;
    bool isAdFilled = false;
    float noise = 0.0f;
    bool isMerging = true;  // false: the player never merged, but in the tutorial
    bool operator==(const RunDesc&) const = default;
};

struct LevelFigures {
    int level = 0;
    int sessionsReached = 0;   // sessions that fought on the level at least once
    int firstTryWins = 0;
    int tries = 0;             // battles fought on the level, all sessions
    int wins = 0;
    double meanSeconds = 0.0, minSeconds = 0.0, maxSeconds = 0.0;  // battle length, game time
    double armyStrength = 0.0;   // means over the sessions' first battle on the level
    double weakestBot = 0.0, strongestBot = 0.0;
    std::int64_t leastLossEarnings = -1;  // the least a lost battle on the level paid (-1: none lost)
};

struct TimeFigures {
    double time = 0.0;         // s of play, the end of the slice
    int sessions = 0;          // sessions still playing then
    double money = 0.0;        // means over those sessions
    double topUnitLevel = 0.0;
    double adsPerHour = 0.0;   // advertisements seen in the slice per hour of play in it
};

struct BalanceFigures {
    RunDesc run;
    std::vector<LevelFigures> levels;
    std::vector<TimeFigures> overTime;
    int stuckSessions = 0;
    double playHours = 0.0;           // all sessions together
    std::int64_t leastReplayEarnings = -1;  // the least a lost battle paid (-1: none lost)
};

[[nodiscard]] BalanceFigures ComputeFigures(const RunDesc& run, const std::vector<SessionRecord>& sessions);
[[nodiscard]] nlohmann::json FiguresJson(const BalanceFigures& figures);
[[nodiscard]] std::string ReportHtml(const BalanceFigures& figures);

}  // namespace ember::autoplay
