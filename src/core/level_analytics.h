#pragma once
// The level events the battle flow reports: "level_start" (with "lobby_finish") when a battle
// begins and "level_finish" when its result screen opens.
// STAND-IN: the events' parameters join these calls with the level analytics; until then they
// report nothing.
#include <string_view>

namespace ember::core {

void ReportLevelStart();
/// `result` is "win" or "lose".
void ReportLevelFinish(std::string_view result);

}  // namespace ember::core
