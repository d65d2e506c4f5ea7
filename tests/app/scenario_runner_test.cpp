/*
 * Runs the built program as a separate process and judges it by its exit status, standard output
 * and standard error. The script tests write a scenario into a temporary folder and play it
 * headless with a data folder of its own, so no save carries over from one test to the next; the
 * command-line tests pass arguments alone. Status 0 goes with a script that held, 1 with a line
 * that failed against the running game, 2 with a script or an option that was refused.
 */
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {

// One folder holds both the script and the game's data. A second Run on the same object would find
// the data the first one left, so tests that compare two runs take two objects.
struct Scenario {
    testing::TempFolder folder;
    testing::ProgramResult Run(const std::string& script, const std::string& seed = "3") {
        const auto path = folder.Path() / "scenario.txt";
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before the program starts.
        std::ofstream(path) << script;
        return testing::RunProgram("--headless --seed " + seed + " --data-dir '" + (folder.Path() / "data").string() +
                                   "' --script '" + path.string() + "'");
    }
};

TEST(ScenarioRunner, StateIsOneJsonLineOnStandardOutputAndExpectationsHold) {
    Scenario scenario;
    const auto result = scenario.Run("pref sound 0\nstate\nexpect scene == \"Game\"\nframes 3\nstate\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const auto before = nlohmann::json::parse(first);
    const auto after = nlohmann::json::parse(second);
    // Only the difference is fixed, not the frame at which the script begins. It also shows that
    // `state` and `expect` run no frames of their own: 3 comes from `frames 3` alone.
    EXPECT_EQ(after["frame"].get<int>() - before["frame"].get<int>(), 3);
    EXPECT_EQ(before["timeScale"], 1.0);
}

// The program does the comparing here, so the exit status carries the result. A dotted path steps
// through arrays by index and objects by key, as in `analytics.0.name`.
TEST(ScenarioRunner, StateTellsTheLevelPositionTheBotsAndTheAnalyticsSentSoFar) {
    Scenario scenario;
    const auto result = scenario.Run(
        "expect level == 1\nexpect levelLoop == 1\nexpect globalCurrentLevel == 1\nexpect bots == []\n"
        "expect analytics.0.name == \"lobby_start\"\n");  // the board laid out at the start
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(ScenarioRunner, OutcomesNameTheLineAndSetTheExitStatus) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // The limits of `wait` and `frames` are the same length of time at 60 frames a second: 3600 *
    // 60 = 216000.
    const Case kCases[] = {
        {"expect frame < 0\n", 1, "line 1: expect frame < 0: got "},
        {"state\nexpect nothing.here == 1\n", 1, "line 2:"},
        {"tap noSuchButton\n", 1, "line 1: tap noSuchButton: no visible UI element"},
        {"frames 2\nwiat 1\n", 2, "line 2"},
        {"drag 5 6\n", 1, "line 1: drag 5 6: no unit stands on cell 5"},
        {"screenshot shot.png\n", 2, "line 1: screenshot shot.png: screenshots need the window"},
        {"wait 1e9\n", 2, "line 1: wait 1e9: SECONDS must be a number from 0 to 3600"},
        {"frames 9999999\n", 2, "line 1: frames 9999999: N must be an integer from 0 to 216000"},
        {"frames 2 # two frames\nexpect scene == \"Game\" # still the game\n", 0, ""},
        {"tap 5\n", 1, "line 1: tap 5: no unit stands on cell 5"},
        {"steer 3 1\n", 1, "line 1: steer 3 1: the level has 0 bot zones"},
    };
    for (const Case& c : kCases) {
        Scenario scenario;
        const auto result = scenario.Run(c.script);
        EXPECT_EQ(result.exitCode, c.status) << c.script << result.err;
        // An empty message is found at position 0, so the case that succeeds is decided by its
        // exit status alone.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << result.err;
    }
}

TEST(ScenarioRunner, ACellNumberTapsTheUnitOnThatCell) {
    Scenario scenario;  // the new game: a dragon on cell 1, a monster on cell 2
    const auto result = scenario.Run("pref first_tutorial 1\ntap 1\nframes 30\n"
                                     "expect isMerging == false\nexpect board.0 == \"DragonLVL1\"\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The dragon would still be on its cell had the tap done nothing. The save message is what
    // shows that the tap reached it. Cells count from 1 and `board` from 0, so cell 1 is
    // `board.0`.
    EXPECT_NE(result.err.find("Game data saved!"), std::string::npos) << "a press and release that put it back: "
                                                                      << result.err;
}

TEST(ScenarioRunner, BytesATerminalWouldNotShowAreEscapedInMessages) {
    struct Case {
        // A `const char*` would end at the zero byte, so script and message are strings that carry
        // their length.
        std::string script;
        int status;
        std::string message;
    };
    // The lengths count the zero byte and the newline: `frames 1` is 8 bytes, then the zero, `x`
    // and the newline make 11. Without them the script would be cut to `frames 1`.
    const Case kCases[] = {
        {std::string("frames 1\0x\n", 11), 2, "line 1: frames 1\\x00x: N must be"},       // parsing
        {std::string("tap no\0such\x1b\n", 13), 1, "line 1: tap no\\x00such\\x1b: no visible UI element"},  // running
    };
    for (const Case& c : kCases) {
        Scenario scenario;
        const auto result = scenario.Run(c.script);
        EXPECT_EQ(result.exitCode, c.status) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\0'), std::string::npos);
    }
}

TEST(CommandLine, OptionValuesOutsideWhatTheyNameAreRefused) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    // With `--version` an accepted value ends in status 0, so status 2 can only come from the
    // option before it. NaN has cases of its own because it compares false with both ends of a
    // range.
    const Case kCases[] = {
        {"--data-dir '' --version", "--data-dir: an empty path names no folder"},
        {"--seed -1 --version", "--seed -1: N must be a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616 --version", "--seed 18446744073709551616: N must be"},
        {"--seed 1.5 --version", "--seed 1.5: N must be"},
        {"--ad-fill inf --version", "--ad-fill"},
        {"--ad-fill nan --version", "--ad-fill: Value nan is not a number"},
        {"--ad-fill -nan --version", "--ad-fill: Value -nan is not a number"},
    };
    for (const Case& c : kCases) {
        const auto result = testing::RunProgram(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
    }
    // The largest 64-bit value is still accepted; the table above refuses the number one higher.
    EXPECT_EQ(testing::RunProgram("--seed 18446744073709551615 --version").exitCode, 0);
}

TEST(CommandLine, HelpNamesTheSaveCommandsAndTheirsIsASuccess) {
    for (const char* arguments : {"--help", "save --help", "save -h"}) {
        const auto result = testing::RunProgram(arguments);
        EXPECT_EQ(result.exitCode, 0) << arguments;
        for (const char* command : {"emberclash save show FILE", "emberclash save write FILE"}) {
            EXPECT_NE(result.out.find(command), std::string::npos) << arguments << ": " << result.out;
        }
    }
}

// The bot zones stand where the level's draws put them: another seed, other places.
TEST(ScenarioRunner, AnotherSeedPlaysAnotherRun) {
    const std::string script = "pref first_tutorial 1\nframes 1\ntap startFightBtn\nframes 1\nstate\n";
    Scenario first, second;
    const auto a = first.Run(script, "3");
    const auto b = second.Run(script, "4");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Two empty lists would give equal text, so the check that follows also fails if the fight
    // starts with no bots.
    const auto bots = [](const std::string& out) { return nlohmann::json::parse(out).at("bots").dump(); };
    EXPECT_NE(bots(a.out), bots(b.out));
}

TEST(ScenarioRunner, ASeededScenarioRepeats) {
    const std::string script = "pref first_tutorial 1\nstate\ndrag 1 2\nwait 1.5\nstate\n";
    Scenario first, second;
    const auto a = first.Run(script);
    const auto b = second.Run(script);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
}

}  // namespace
}  // namespace ember::app
