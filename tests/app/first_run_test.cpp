// A player's first runs of the game on one data folder, each a run of the real program: the
// tutorial's steps, nothing saved until its merge, the board found again after a restart, and a
// save that outlives its preferences.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;

// Buys the tutorial's dragon with every other button tried first, then swaps two units (which
// is no merge) and leaves.
constexpr const char* kLeaveInTheMergeStep = R"(frames 2
expect tutorialStep == 0
expect tutorialHands == {"buyDragon": true, "merge": false, "startFight": false, "battle": false}
expect tutorialLocked == ["buyMonsterBtn", "startFightBtn", "collectionBtn", "settingsBtn"]
tap buyMonsterBtn
tap startFightBtn
tap collectionBtn
expect money == 600
expect phase == "lobby"
expect panels == ["lobbyPanel"]
tap buyDragonBtn
expect tutorialStep == 1
expect money == 400
expect board.2 == "DragonLVL1"
expect tutorialHands == {"buyDragon": false, "merge": true, "startFight": false, "battle": false}
expect tutorialLocked == ["buyDragonBtn", "buyMonsterBtn", "startFightBtn", "collectionBtn", "settingsBtn"]
wait 1
move 360 700  # off the buttons: the board takes the next press
frames 2
drag 1 2
wait 1.5
expect board.0 == "MonsterLVL1"
expect tutorialStep == 1
)";

// The whole first round up to the fight: the same new game as before, because nothing was saved.
constexpr const char* kPlayTheTutorial = R"(frames 2
expect tutorialStep == 0
expect money == 600
expect board.0 == "DragonLVL1"
expect board.1 == "MonsterLVL1"
expect board.2 == null
tap buyDragonBtn
wait 1
move 360 700
frames 2
drag 3 1
wait 1.5
expect board.0 == "DragonLVL2"
expect board.2 == null
expect cardInfo.name == "DragonLVL2"
tap cardInfoButton  # the merged dragon's new card
expect tutorialStep == -1
expect tutorialHands == {"buyDragon": false, "merge": false, "startFight": true, "battle": false}
expect tutorialLocked == []
tap startFightBtn
frames 1
expect phase == "battle"
expect tutorialHands.startFight == false
steer 0 30
expect phase == "fight"
)";

constexpr const char* kFindTheBoardAgain = R"(frames 2
expect tutorialStep == -1
expect money == 400
expect level == 1
expect board.0 == "DragonLVL2"
expect board.1 == "MonsterLVL1"
expect board.2 == null
expect tutorialHands == {"buyDragon": false, "merge": false, "startFight": false, "battle": false}
expect tutorialLocked == []
tap buyMonsterBtn
expect money == 200
expect board.2 == "MonsterLVL1"
)";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

struct FirstRuns {
    testing::TempFolder folder;
    fs::path data = folder / "data";
    fs::path saveFile = data / "SaveData.dat";
    int runs = 0;

    testing::ProgramResult Play(const std::string& script) {
        const fs::path file = folder / ("run" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        return testing::RunProgram("--headless --seed 3 --data-dir " + Quoted(data) + " --script " + Quoted(file));
    }
    nlohmann::json Saved() const {
        const auto shown = testing::RunProgram("save show " + Quoted(saveFile));
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        return nlohmann::json::parse(shown.out, nullptr, false);
    }
};

const nlohmann::json kMergedBoard = nlohmann::json::parse(R"([{"entityName": "DragonLVL2", "indexInMerge": 1},
                                                              {"entityName": "MonsterLVL1", "indexInMerge": 2}])");

TEST(FirstRun, NothingIsSavedBeforeTheTutorialsMergeAndARestartFindsTheBoardAsItWasLeft) {
    FirstRuns runs;
    const auto left = runs.Play(kLeaveInTheMergeStep);
    ASSERT_EQ(left.exitCode, 0) << left.err;
    EXPECT_FALSE(fs::exists(runs.saveFile)) << "the purchase and the swap of the tutorial are not saved";

    const auto played = runs.Play(kPlayTheTutorial);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_TRUE(fs::exists(runs.saveFile));
    const nlohmann::json saved = runs.Saved();
    EXPECT_EQ(saved.value("money", 0), 400);
    EXPECT_EQ(saved.value("level", 0), 1);
    EXPECT_EQ(saved["allEntity"], kMergedBoard);

    const auto restarted = runs.Play(kFindTheBoardAgain);
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
}

// The save file outlives the preferences (deleted, or set aside as damaged): the game goes on
// from the save, with the tutorial done, and keeps saving.
TEST(FirstRun, ASaveWhosePreferencesWereLostPlaysOnWithoutTheTutorial) {
    FirstRuns runs;
    const auto played = runs.Play(kPlayTheTutorial);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    for (const auto& entry : fs::directory_iterator(runs.data)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3")) fs::remove(entry.path());
    }

    // The lost preferences forgot the dragon's card as well: it shows again over the board.
    std::string findTheBoard = kFindTheBoardAgain;
    findTheBoard.replace(findTheBoard.find("tap buyMonsterBtn"), 0, "tap cardInfoButton\n");
    const auto restarted = runs.Play(findTheBoard);
    EXPECT_EQ(restarted.exitCode, 0) << restarted.err;
    EXPECT_NE(restarted.err.find("The preferences had lost that the first-run tutorial was done"), std::string::npos)
        << restarted.err;
    EXPECT_EQ(runs.Saved()["allEntity"].size(), 3u) << "the monster bought after the restart is saved";
}

}  // namespace
}  // namespace ember::app
