// The settings and the developer panel through the program itself: the switches' choices last
// across a restart, the `type` and `background` lines, and --debug.
#include <fstream>

#include <gtest/gtest.h>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {

// One data folder for every run, so a second run starts where the first left off.
struct Runs {
    testing::TempFolder folder;
    // Overwrites the previous script but keeps the data folder beside it. The seed is fixed so
    // runs are repeatable. The paths are quoted, while `options` goes in bare and may hold several
    // switches.
    testing::ProgramResult Run(const std::string& script, const std::string& options = "") {
        const auto path = folder.Path() / "scenario.txt";
        // The temporary stream closes here, before the program opens the script.
        std::ofstream(path) << script;
        return testing::RunProgram("--headless --seed 3 " + options + " --data-dir '" + (folder.Path() / "data").string() +
                                   "' --script '" + path.string() + "'");
    }
};

TEST(SettingsScenario, TheSwitchesKeepTheirChoiceAcrossARestart) {
    Runs runs;
    const auto first = runs.Run("pref first_tutorial 1\ntap settingsBtn\ntap soundToggle\ntap vibrationToggle\n"
                                "expect settings == {\"sound\": 0, \"vibration\": 0, \"soundToggle\": false, "
                                "\"vibrationToggle\": false}\n");
    // Asserted, since the later runs only mean something if this one saved its choices.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Only sound is tapped again, so the third run must find sound at 1 and vibration still at 0:
    // each switch is stored by itself.
    const auto second = runs.Run("tap settingsBtn\nexpect settings.soundToggle == false\n"
                                 "expect settings.vibrationToggle == false\ntap soundToggle\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto third = runs.Run("expect settings.sound == 1\nexpect settings.vibration == 0\n");
    EXPECT_EQ(third.exitCode, 0) << third.err;
}

TEST(SettingsScenario, TheDeveloperPanelTakesTypedTextOnlyWithDebug) {
    Runs runs;
    const auto plain = runs.Run("expect debugMode == false\nexpect fpsText == null\ntap debugBtn\n");
    EXPECT_EQ(plain.exitCode, 1) << "no developer button without --debug";
    // Exit code 1 could also come from a failed expect, so the message pins the failure to the
    // tap.
    EXPECT_NE(plain.err.find("tap debugBtn: no visible UI element"), std::string::npos) << plain.err;

    // Typing 1.5 must show as "1,5", and `type` with a name alone leaves the field empty. The
    // twelfth and last line is the one meant to fail, which also shows that an unknown field is
    // reported with its line.
    const auto debug = runs.Run("pref first_tutorial 1\nexpect debugMode == true\ntap debugBtn\n"
                                "type botDynamicLevelMultiplier 1.5\ntype botMinRange\ntap changeMultiplierBtn\n"
                                "expect debugPanel.coefficient == \"1,5\"\nexpect debugPanel.minRange == \"\"\n"
                                "type debugMoneyInputField 777\ntap setMoneyBtn\nexpect money == 777\n"
                                "type noSuchField 1\n",
                                "--debug");
    EXPECT_EQ(debug.exitCode, 1);
    EXPECT_NE(debug.err.find("line 12: type noSuchField 1: no visible input field has that name"), std::string::npos)
        << debug.err;
}

}  // namespace
}  // namespace ember::app
