#pragma once
// Runs a scenario script against a booted game: the loading scene first, as in the game, then the
// script's lines once the game scene is active. `state` prints to `out`; everything else goes to
// the log. Exit status: 0 all held, 1 an expect failed, a tap or drag found nothing or the window was
// closed before the end, 2 a line could not be run (a bad line, a command whose part of the game
// is not built, a screenshot that could not be taken).
//
// The runner owns no frames: its driver steps them and takes the pictures, so the same script runs
// headless (fixed frames, no pictures) and in the window (the same fixed frames, drawn).
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/game_host.h"
#include "app/script/script.h"

namespace ember::app {

inline constexpr int kScenarioFailed = 1;
inline constexpr int kScenarioUnusable = 2;

/// Steps the game for a script. Every frame is kHeadlessFrameTime long, wherever it runs, so a
/// script's timings and results are the same with and without the window.
class ScenarioDriver {
public:
    virtual ~ScenarioDriver() = default;
    /// One frame; false when no more can be run (the window was closed).
    virtual bool StepFrame() = 0;
    /// Writes the frame last shown as a PNG (a relative path is taken from the working folder).
    /// Returns an empty string on success, else the reason, naming the file.
    virtual std::string Screenshot(const std::filesystem::path& file) = 0;
};

/// The driver without a window: frames are run, never drawn.
class HeadlessDriver : public ScenarioDriver {
public:
    explicit HeadlessDriver(GameHost& host) : host_(host) {}
    bool StepFrame() override;
    std::string Screenshot(const std::filesystem::path& file) override;

private:
    GameHost& host_;
};

/// Steps frames until the game scene is active and has run its start steps; false when the program
/// quit, the driver stopped or the scene did not come within the boot timeout.
bool ReachGameScene(Runtime& runtime, ScenarioDriver& driver);

class ScenarioRunner {
public:
    ScenarioRunner(GameHost& host, ScenarioDriver& driver, std::ostream& out) : host_(host), driver_(driver), out_(out) {}

    /// Writes the script's leading `pref` lines: call before the game boots.
    static void ApplySetupPrefs(const script::Script& script, prefs::Preferences& preferences);
    /// Runs every command; returns the exit status.
    int Run(const script::Script& script);
    /// Runs one command on a game that has reached its game scene (for drivers that decide as
    /// they go, such as the autoplayer); returns its status.
    int RunCommand(const script::Command& command) { return Execute(command); }

private:
    int Execute(const script::Command& command);
    int Tap(const script::Command& command);
    int Drag(const script::Command& command);
    int Steer(const script::Command& command);
    int Expect(const script::Command& command);
    int Screenshot(const script::Command& command);
    int ShowAd(const script::Command& command);
    int Background(const script::Command& command);
    int Type(const script::Command& command);
    int Refuse(const script::Command& command, std::string_view why);
    [[nodiscard]] bool Frames(int count);
    [[nodiscard]] bool Seconds(double seconds);
    int Interrupted(const script::Command& command);

    GameHost& host_;
    ScenarioDriver& driver_;
    std::ostream& out_;
};

}  // namespace ember::app
