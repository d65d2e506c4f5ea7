/*
 * Checks how the settings file is created, read back and refused. LoadOrCreateGameSettings and
 * ParseGameSettings return either GameSettings or a LoadError, so the tests that call them first
 * ask which one they got. Tests that need a file work in a temporary folder of their own, while
 * the table of bad values skips the disk and edits the JSON of the defaults. The last test runs
 * the whole program to see the same kind of error arrive as an exit status and a line of error
 * output.
 */
#include "content/game_settings.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::content {
namespace {

TEST(GameSettings, AMissingFileIsWrittenWithDefaultsThatReadBackTheSame) {
    testing::TempFolder folder;
    const auto file = folder.Path() / kSettingsFileName;
    const auto created = LoadOrCreateGameSettings(file);
    ASSERT_TRUE(std::holds_alternative<GameSettings>(created));
    ASSERT_TRUE(std::filesystem::exists(file));
    // The second call finds the file the first one wrote, so it takes the reading path and closes
    // the round trip.
    const auto reread = LoadOrCreateGameSettings(file);
    ASSERT_TRUE(std::holds_alternative<GameSettings>(reread));
    const GameSettings& settings = std::get<GameSettings>(reread);
    EXPECT_EQ(settings.ads.sdkKey.size(), 86u);
    EXPECT_EQ(settings.ads.rewardedAdUnitId, DefaultGameSettings().ads.rewardedAdUnitId);
    EXPECT_TRUE(settings.probeUrl.starts_with("http://"));
    EXPECT_TRUE(settings.isAdSeedFromRun);
}

TEST(GameSettings, AFolderThatCannotBeWrittenGetsTheDefaultsAndNoFile) {
    testing::TempFolder folder;
    const auto file = folder.Path() / kSettingsFileName;
    const auto loaded = LoadOrCreateGameSettings(file, /*mayWrite=*/false);
    ASSERT_TRUE(std::holds_alternative<GameSettings>(loaded));
    EXPECT_EQ(std::get<GameSettings>(loaded).ads.sdkKey, DefaultGameSettings().ads.sdkKey);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(GameSettings, AFieldOfTheWrongFormIsNamedWithItsAddress) {
    struct Case {
        const char* pointer;  // JSON pointer of the value to replace
        nlohmann::json value;
        const char* field;
    };
    // Several values miss by one step. The 85 letters and "!" add up to 86 characters, the length
    // of the default key, so the length is right and the last character is not. One ad unit id has
    // 16 characters but in upper case, another is in lower case but has only 15.
    const Case kCases[] = {
        {"/ads/sdkKey", "too-short", "ads.sdkKey"},
        {"/ads/sdkKey", std::string(85, 'a') + "!", "ads.sdkKey"},
        {"/ads/rewardedAdUnitId", "0E1C0A5F3B7D9201", "ads.rewardedAdUnitId"},
        {"/ads/interstitialAdUnitId", "0e1c0a5f3b7d920", "ads.interstitialAdUnitId"},
        {"/ads/bannerAdUnitId", 12, "ads.bannerAdUnitId"},
        {"/probeUrl", "https://example.com/", "probeUrl"},
        {"/probeUrl", "http://", "probeUrl"},
        {"/probeUrl", "http://example.com/ a", "probeUrl"},
        {"/adNetwork/fillRate", 1.5, "adNetwork.fillRate"},
        {"/adNetwork/loadDelaySeconds", -1, "adNetwork.loadDelaySeconds"},
        {"/adNetwork/seed", -3, "adNetwork.seed"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pointer);
        // Each case starts from fresh defaults and replaces one value, so the reported field can
        // only come from that change.
        nlohmann::json json = GameSettingsJson(DefaultGameSettings());
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const auto parsed = ParseGameSettings(json, "settings.json");
        const auto* error = std::get_if<LoadError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->file, "settings.json");
        EXPECT_EQ(error->field, c.field);
    }
}

TEST(GameSettings, AFileThatIsNotJsonIsAnErrorOfTheWholeFile) {
    testing::TempFolder folder;
    const auto file = folder.Path() / kSettingsFileName;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << "{ \"ads\": ";
    const auto loaded = LoadOrCreateGameSettings(file);
    const auto* error = std::get_if<LoadError>(&loaded);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->Message(), "settings.json: not JSON");
}

TEST(GameSettings, TheGameStopsWithStatusTwoOnABadSettingsFile) {
    testing::TempFolder folder;
    nlohmann::json json = GameSettingsJson(DefaultGameSettings());
    // The other fields keep their valid defaults, so the missing one is the only fault the program
    // can report.
    json["ads"].erase("bannerAdUnitId");
    std::ofstream(folder.Path() / kSettingsFileName) << json.dump();
    std::ofstream(folder.Path() / "script.txt") << "frames 1\n";
    const auto run = testing::RunProgram("--headless --data-dir '" + folder.Path().string() + "' --script '" +
                                         (folder.Path() / "script.txt").string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("settings.json: ads.bannerAdUnitId: missing"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ember::content
