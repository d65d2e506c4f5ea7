/*
 * Builds the level events from the level controller and the merge board and hands them to the
 * reporter, if the program has one. The values are read at the moment of the call: after NextLevel
 * a report would name the new level, and after LoadLevel the time would start from zero again.
 * Without a reporter each report returns before it gathers anything.
 */
#include "arena/level_analytics.h"

#include <fmt/format.h>

#include "arena/level_controller.h"
#include "merge/merge_grid.h"
#include "platform/analytics/analytics_reporter.h"
#include "platform/runtime/runtime.h"

namespace ember::arena {
namespace {

using analytics::EventParameters;

analytics::AnalyticsReporter* Reporter() {
    return LevelController::Instante->GetRuntime().GetServices().analytics;  // null: no reporter in this program
}

std::string LevelName(const LevelController& level) {
    // Level 3 without a location object gives "3_", since the location name is then empty.
    return fmt::format("{0}_{1}", level.currentLevel, level.CurrentLocationName());
}

// The values every level event opens with, in the back end's order.
EventParameters LevelParameters() {
    const LevelController& level = *LevelController::Instante;
    return {{"level_number", level.globalCurrentLevel}, {"level_name", LevelName(level)},
            {"level_count", level.tempCurrentLevel},    {"level_loop", level.levelLoop},
            {"level_random", 0},                        {"level_type", std::string("normal")},
            {"game_mode", std::string("Battle Royale")}};
}

// The board's strongest dragon and monster (empty when it has none) and its base sums.
std::string PlayerStats() {
    const merge::MergeGrid& grid = *merge::MergeGrid::Instante;
    // With no dragon on the board the text begins with the underscore, so the fields keep their
    // places.
    return fmt::format("{0}_{1}_hp{2}_damage{3}", grid.GetMaxLevelEntity(core::EntityType::Dragon),
                       grid.GetMaxLevelEntity(core::EntityType::Monster), grid.GetAllHealth(), grid.GetAllDamage());
}

}  // namespace

void LevelAnalytics::ReportLevelStart() {
    analytics::AnalyticsReporter* reporter = Reporter();
    if (reporter == nullptr) return;
    EventParameters start = LevelParameters();
    start.push_back({"player_stats", PlayerStats()});
    reporter->ReportEvent("level_start", start);
    reporter->ReportEvent("lobby_finish", {{"lobby_name", LevelName(*LevelController::Instante)}});
    // One send after both events, so they leave together.
    reporter->SendBuffer();
}

void LevelAnalytics::ReportLobbyStart() {
    analytics::AnalyticsReporter* reporter = Reporter();
    if (reporter == nullptr) return;
    reporter->ReportEvent("lobby_start", {{"lobby_name", LevelName(*LevelController::Instante)}});
    reporter->SendBuffer();
}

void LevelAnalytics::ReportLevelFinish(std::string_view result) {
    analytics::AnalyticsReporter* reporter = Reporter();
    if (reporter == nullptr) return;
    EventParameters finish = LevelParameters();
    finish.push_back({"result", std::string(result)});
    finish.push_back({"time", static_cast<std::int32_t>(LevelController::Instante->timeInLevel)});  // toward zero
    // The text must be exactly "win"; a finish with another result goes out without the board's
    // stats.
    if (result == "win") finish.push_back({"player_stats", PlayerStats()});
    reporter->ReportEvent("level_finish", finish);
    reporter->SendBuffer();
}

}  // namespace ember::arena
