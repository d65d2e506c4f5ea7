// A run recorded with --record and played back with --replay: the same end, to the save file's
// bytes, and clear refusals for tapes that cannot be played.
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/files/temp_folder.h"
#include "support/run_binary.h"
#include "support/test_world.h"

namespace ember::app {
namespace {


std::string DigestLine(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("digest ")) return line;
    }
    return "";
}

// The tape with its start line KEY replaced by `line` (empty: left out).
std::string WithStartLine(const std::string& tape, const std::string& key, const std::string& line) {
    std::istringstream lines(tape);
    std::string edited;
    for (std::string each; std::getline(lines, each);) {
        if (each.starts_with(key + " ")) each = line;
        if (!each.empty()) edited += each + "\n";
    }
    return edited;
}

// Every press sample dropped from the frame lines.
std::string WithoutPresses(const std::string& tape) {
    std::istringstream lines(tape);
    std::string edited;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("f ")) {
            for (auto at = line.find(" p "); at != std::string::npos; at = line.find(" p ")) line.erase(at, 3 + 8 + 1 + 8);
        }
        edited += line + "\n";
    }
    return edited;
}

// A scripted battle recorded headless into `folder`/run.tape, its game's data in `folder`/recorded.
struct Recording {
    testing::TempFolder folder;
    testing::ProgramResult run;

    explicit Recording(const std::string& script, const std::string& options = "") {
        std::ofstream(folder / "script.txt") << script;
        run = testing::RunProgram(fmt::format("--headless --seed 11 {} --data-dir '{}' --script '{}' --record '{}'", options,
                                              (folder / "recorded").string(), (folder / "script.txt").string(),
                                              (folder / "run.tape").string()));
    }
    testing::ProgramResult Replay(const std::filesystem::path& tape, const std::string& dataDir = "replayed") const {
        return testing::RunProgram(fmt::format("--headless --replay '{}' --data-dir '{}'", tape.string(), (folder / dataDir).string()));
    }
    [[nodiscard]] std::filesystem::path Tape() const { return folder / "run.tape"; }
};

// Buy, merge, fight the first battle to its wheel and go on: every kind of input a battle takes.
const std::string kBattle = fmt::format("pref first_tutorial 1\n{}", testing::ReadFile(EMBER_TESTS_DIR "/scenarios/new_game_loop.txt"));

TEST(Replay, ARecordedBattlePlaysBackToTheSameBoardMoneyLevelAndSaveBytes) {
    const Recording recording(kBattle);
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.err;
    const std::string recorded = DigestLine(recording.run.out);
    ASSERT_FALSE(recorded.empty()) << recording.run.out;

    const auto replayed = recording.Replay(recording.Tape());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(DigestLine(replayed.out), recorded);
    const std::string save = testing::ReadFile(recording.folder / "recorded" / "SaveData.dat");
    ASSERT_FALSE(save.empty());
    EXPECT_EQ(testing::ReadFile(recording.folder / "replayed" / "SaveData.dat"), save);
    // The tape leaves the ad SDK's key behind: the replay's settings carry one of the same form.
    const auto key = [](const std::filesystem::path& settings) {
        return nlohmann::json::parse(testing::ReadFile(settings))["ads"]["sdkKey"].get<std::string>();
    };
    const std::string recordedKey = key(recording.folder / "recorded" / "settings.json");
    const std::string replayedKey = key(recording.folder / "replayed" / "settings.json");
    EXPECT_TRUE(replayedKey.starts_with("redacted-")) << replayedKey;
    EXPECT_EQ(replayedKey.size(), recordedKey.size());
    // Without --data-dir the replay plays in a folder of its own and leaves nothing behind.
    const auto again = testing::RunProgram(fmt::format("--headless --replay '{}'", recording.Tape().string()));
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(DigestLine(again.out), recorded);
}

// Typing into the developer panel, and the app sent to the background and back, replay too:
// the money typed is set, and game time stood still while the app was away.
TEST(Replay, TypedTextTheBackgroundAndDeveloperModeReplay) {
    const Recording recording(
        "pref first_tutorial 1\nframes 2\ntap debugBtn\ntype debugMoneyInputField 4321\ntap setMoneyBtn\n"
        "expect money == 4321\nbackground on\nwait 2\nbackground off\ntap buyDragonBtn\nwait 1\n",
        "--debug");
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.err;
    const auto replayed = recording.Replay(recording.Tape());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(DigestLine(replayed.out), DigestLine(recording.run.out));
    EXPECT_EQ(testing::ReadFile(recording.folder / "replayed" / "SaveData.dat"), testing::ReadFile(recording.folder / "recorded" / "SaveData.dat"));
    const std::string tape = testing::ReadFile(recording.Tape());
    EXPECT_NE(tape.find("\ndebug 1\n"), std::string::npos);
    EXPECT_NE(tape.find(" t NDMyMQ=="), std::string::npos) << "the typed 4321";
    EXPECT_NE(tape.find(" g 1"), std::string::npos);
}

// The panels open in the line `state` printed.
nlohmann::json ShownPanels(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) return nlohmann::json::parse(line)["panels"];
    }
    return nullptr;
}

TEST(Replay, TheBackKeyIsRecordedAndClosesThePanelAgainInTheReplay) {
    // The buy press after it lands only once the collection has gone: the replay buys the unit too.
    const Recording recording("pref first_tutorial 1\nframes 2\ntap collectionBtn\nback\nstate\ntap buyDragonBtn\nwait 1\n");
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.err;
    EXPECT_EQ(ShownPanels(recording.run.out), nlohmann::json::array({"lobbyPanel"})) << "the collection closed";
    EXPECT_NE(testing::ReadFile(recording.Tape()).find(" b"), std::string::npos);
    const auto replayed = recording.Replay(recording.Tape());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(DigestLine(replayed.out), DigestLine(recording.run.out));
    EXPECT_EQ(testing::ReadFile(recording.folder / "replayed" / "SaveData.dat"), testing::ReadFile(recording.folder / "recorded" / "SaveData.dat"));
}

TEST(Replay, ATapeMissingInputEndsElsewhereAndSaysSo) {
    const Recording recording(kBattle);
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.err;
    // The presses of the buy button and the drag are gone: no dragon bought, none merged.
    const std::string tampered = WithoutPresses(testing::ReadFile(recording.Tape()));
    ASSERT_NE(tampered, testing::ReadFile(recording.Tape()));
    std::ofstream(recording.folder / "tampered.tape") << tampered;
    const auto replayed = recording.Replay(recording.folder / "tampered.tape");
    EXPECT_EQ(replayed.exitCode, 1) << replayed.err;
    EXPECT_NE(replayed.err.find("the replay ended elsewhere than the recording"), std::string::npos) << replayed.err;
}

TEST(Replay, TapesThatCannotBePlayedAreRefusedWithTheReason) {
    const Recording recording("pref first_tutorial 1\nframes 5\n");
    ASSERT_EQ(recording.run.exitCode, 0) << recording.run.err;
    const std::string tape = testing::ReadFile(recording.Tape());
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(recording.folder / name) << text;
        return recording.folder / name;
    };
    std::filesystem::create_directories(recording.folder / "full");
    std::ofstream(recording.folder / "full" / "SaveData.dat") << "progress";
    struct Case {
        std::filesystem::path tape;
        std::string dataDir;
        std::string message;
    };
    const Case kCases[] = {
        {recording.folder / "missing.tape", "a", "the file cannot be read"},
        {write("cut.tape", tape.substr(0, tape.find("frames"))), "b", "the tape ends before its frames"},
        {write("version.tape", WithStartLine(tape, "version", "version 0.0.0-other")), "c",
         "recorded by version 0.0.0-other of the game"},
        {write("content.tape", WithStartLine(tape, "content", "content 0000000000000000")), "d",
         "recorded with other content files"},
        {write("file.tape", WithStartLine(tape, "debug", "debug 0\nfile evil.sh ZWNobw==")), "e",
         "carries a file \"evil.sh\" that no recording writes"},
        {recording.Tape(), "full", "a replay needs an empty folder"},
    };
    for (const Case& c : kCases) {
        const auto replayed = recording.Replay(c.tape, c.dataDir);
        EXPECT_EQ(replayed.exitCode, 2) << c.tape;
        EXPECT_NE(replayed.err.find(c.message), std::string::npos) << c.tape << ": " << replayed.err;
    }
    EXPECT_EQ(testing::ReadFile(recording.folder / "full" / "SaveData.dat"), "progress") << "a folder with progress is left alone";
}

TEST(Replay, WhatIsNoPlayerInputCannotBeRecorded) {
    for (const char* script : {"frames 2\nads show wheel_reward\n", "frames 2\npref sound 0\n"}) {
        const Recording recording(script);
        EXPECT_EQ(recording.run.exitCode, 2) << script;
        EXPECT_NE(recording.run.err.find("a recording cannot hold it"), std::string::npos) << recording.run.err;
    }
    const Recording empty("");
    const auto unwritable = testing::RunProgram(fmt::format("--headless --data-dir '{}' --script '{}' --record /nonexistent-folder/run.tape",
                                                            (empty.folder / "data").string(), (empty.folder / "script.txt").string()));
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("--record /nonexistent-folder/run.tape: the file cannot be written"), std::string::npos) << unwritable.err;
}

}  // namespace
}  // namespace ember::app
