#pragma once
// The level events for the analytics back end: "level_start" with "lobby_finish" when a battle
// begins, "level_finish" when its result screen opens. Keys, their order and the literal values
// are the back end's contract. Each report is sent at once.
#include <string_view>

namespace ember::arena {

class LevelAnalytics {
public:
    /// "level_start" (the level, then the board's "player_stats"), then "lobby_finish". The
    /// battle start calls it as its last step.
    static void ReportLevelStart();
    /// "lobby_start" with "lobby_name" = "{level}_{location}": the army is back on the board.
    static void ReportLobbyStart();
    /// "level_finish" with `result` ("win" or "lose") and the whole seconds since the level was
    /// loaded; "player_stats" only after a win. Called once the result screen has opened.
    static void ReportLevelFinish(std::string_view result);
};

}  // namespace ember::arena
