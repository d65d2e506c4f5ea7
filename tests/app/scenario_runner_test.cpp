#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {

struct Scenario {
    testing::TempFolder folder;
    testing::ProgramResult Run(const std::string& script) {
        const auto path = folder.Path() / "scenario.txt";
        std::ofstream(path) << script;
        return testing::RunProgram("--headless --seed 3 --data-dir '" + (folder.Path() / "data").string() +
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
    EXPECT_EQ(after["frame"].get<int>() - before["frame"].get<int>(), 3);
    EXPECT_EQ(before["timeScale"], 1.0);
}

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
    const Case kCases[] = {
        {"expect frame < 0\n", 1, "line 1: expect frame < 0: got "},
        {"state\nexpect nothing.here == 1\n", 1, "line 2:"},
        {"tap noSuchButton\n", 1, "line 1: tap noSuchButton: no visible UI element"},
        {"frames 2\nwiat 1\n", 2, "line 2"},
        {"drag 5 6\n", 1, "line 1: drag 5 6: no unit stands on cell 5"},
        {"screenshot shot.png\n", 2, "screenshots need the window"},
    };
    for (const Case& c : kCases) {
        Scenario scenario;
        const auto result = scenario.Run(c.script);
        EXPECT_EQ(result.exitCode, c.status) << c.script << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << c.script << "\nstderr: " << result.err;
    }
}

}  // namespace
}  // namespace ember::app
