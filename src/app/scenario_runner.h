#pragma once
// Runs a scenario script against a booted game: the loading scene first, as in the game, then the
// script's lines once the game scene is active. `state` prints to `out`; everything else goes to
// the log. Exit status: 0 all held, 1 an expect failed or a tap or drag found nothing, 2 a line
// could not be run (a bad line, or a command whose part of the game is not built).
#include <iosfwd>

#include "app/game_host.h"
#include "platform/script/script.h"

namespace ember::app {

inline constexpr int kScenarioFailed = 1;
inline constexpr int kScenarioUnusable = 2;

class ScenarioRunner {
public:
    ScenarioRunner(GameHost& host, std::ostream& out) : host_(host), out_(out) {}

    /// Writes the script's leading `pref` lines: call before the game boots.
    static void ApplySetupPrefs(const script::Script& script, prefs::Preferences& preferences);
    /// Runs every command; returns the exit status.
    int Run(const script::Script& script);

private:
    bool ReachGameScene();
    int Execute(const script::Command& command);
    int Tap(const script::Command& command);
    int Drag(const script::Command& command);
    int Expect(const script::Command& command);
    int Refuse(const script::Command& command, std::string_view why);
    void Frames(int count);
    void Seconds(double seconds);

    GameHost& host_;
    std::ostream& out_;
};

}  // namespace ember::app
