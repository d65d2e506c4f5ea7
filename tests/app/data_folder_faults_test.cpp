// The game on a data folder that is in use, left untidy by a crash, full, or read-only: each runs
// the real program headless and looks at what it said and what it left in the folder.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/atomic_file.h"
#include "platform/files/folder_lock.h"
#include "support/run_binary.h"
#include "support/small_disk.h"
#include "support/temp_folder.h"

namespace ember::app {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int CountLines(const std::string& text, const std::string& part) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// Every file's bytes and change time, and the folder's own: equal snapshots mean nothing was
// created, removed, written or renamed.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    auto stamp = [](const fs::path& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "/" +
               std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
    };
    std::map<std::string, std::string> files{{".", stamp(folder)}};
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = stamp(entry.path()) + " " + ReadText(entry.path());
    }
    return files;
}

const fs::path kScenarios = fs::path(EMBER_TESTS_DIR) / "scenarios";

// The save of two level-1 dragons on cells 1 and 2, written by the save tool.
void WriteTwoDragonsSave(const fs::path& saveFile) {
    const auto written = testing::RunProgram("save write " + Quoted(saveFile), ReadText(kScenarios / "merge_two_dragons.save.json"));
    ASSERT_EQ(written.exitCode, 0) << written.err;
}

testing::ProgramResult Play(const fs::path& data, const fs::path& script, const std::string& prefix = "") {
    return testing::RunProgram(prefix + "--headless --seed 3 --data-dir " + Quoted(data) + " --script " + Quoted(script));
}

TEST(DataFolderFaults, ASecondGameOnTheFolderSaysSoAndTouchesNothing) {
    testing::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directory(data);
    WriteTwoDragonsSave(data / "SaveData.dat");
    WriteText(data / files::TempFileName("SaveData.dat", 999999999, 0), "a leftover");
    auto first = files::FolderLock::Acquire(data / "emberclash.lock");  // the first game holds the folder
    ASSERT_TRUE(std::holds_alternative<files::FolderLock>(first));
    const auto before = Snapshot(data);

    const auto second = Play(data, kScenarios / "merge_two_dragons.txt");

    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.err, "Emberclash is already running with the data folder " + data.string() + ".\n");
    EXPECT_EQ(Snapshot(data), before);
}

TEST(DataFolderFaults, StartUpRemovesTheTemporaryFilesOfEndedRunsWithALogLine) {
    testing::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directory(data);
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string leftover = files::TempFileName("SaveData.dat", ended, 0);
    const std::string stranger = ".SaveData.dat.tmp-notours";
    WriteText(data / leftover, "half a save");
    WriteText(data / stranger, "someone else's");

    const auto run = Play(data, kScenarios / "new_game_board.txt");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(data / leftover));
    EXPECT_TRUE(fs::exists(data / stranger));
    EXPECT_EQ(CountLines(run.err, "Removed " + (data / leftover).string() + ", left by an earlier run"), 1) << run.err;
    EXPECT_NE(ReadText(data / "emberclash.log").find("Removed " + (data / leftover).string()), std::string::npos);
}

constexpr std::size_t kSmallDiskBytes = 1 << 20;

// The merge and the move after it are save moments; the move (once the new card's popup is closed)
// shows the game still plays.
constexpr const char* kMergeThenPlayOn = R"(pref first_tutorial 1
frames 1
drag 1 2
wait 1
expect board.1 == "DragonLVL2"
tap cardInfoButton
drag 2 16
wait 1
expect board.15 == "DragonLVL2"
)";

TEST(DataFolderFaults, AFullDiskFailsTheSaveWithOneLineKeepsTheOldSaveAndPlayGoesOn) {
    struct Case {
        const char* name;
        bool onSmallDisk;  // else every file is held at its size by the process's file size limit
    };
    for (const Case& c : {Case{"a full tmpfs", true}, Case{"a file size limit", false}}) {
        SCOPED_TRACE(c.name);
        testing::SmallDisk disk(kSmallDiskBytes);
        if (c.onSmallDisk && !disk.IsMounted()) {
            std::printf("skipping %s: %s\n", c.name, disk.WhyNotMounted().c_str());
            continue;
        }
        testing::TempFolder scripts;
        const fs::path data = c.onSmallDisk ? disk.Path() / "data" : scripts / "data";
        fs::create_directory(data);
        WriteTwoDragonsSave(data / "SaveData.dat");
        const std::string oldSave = ReadText(data / "SaveData.dat");
        WriteText(scripts / "play.txt", kMergeThenPlayOn);
        if (c.onSmallDisk) disk.Fill();
        // The limit holds the game alone: its output goes through a pipe, which has no size. sh
        // (bash) ignores the signal a write past the limit raises, and the game inherits that.
        const std::string game = "'" + std::string(EMBER_BINARY) + "' --headless --seed 3 --data-dir " + Quoted(data) +
                                 " --script " + Quoted(scripts / "play.txt");
        const std::string command = c.onSmallDisk ? game + " 2>&1"
                                                  : "trap '' XFSZ; (ulimit -f 0; exec " + game + " 2>&1) | cat";
        auto run = testing::RunProgram(std::vector<std::string>{"/bin/bash", "-o", "pipefail", "-c", command});
        run.err = run.out;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(CountLines(run.err, "Game data not saved"), 2) << run.err;  // one line for each of the two saves
        EXPECT_EQ(CountLines(run.err, "Game data saved!"), 0) << run.err;
        EXPECT_EQ(ReadText(data / "SaveData.dat"), oldSave);
        for (const auto& entry : fs::directory_iterator(data)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

TEST(DataFolderFaults, AReadOnlyFolderStartsOnDefaultsPlaysAndSaysOnceThatProgressIsNotKept) {
    testing::SmallDisk disk(kSmallDiskBytes);
    testing::TempFolder scripts;
    const fs::path data = disk.Path();
    if (!disk.IsMounted() && geteuid() != 0) {
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);  // enough for anyone but root
    } else if (!disk.MakeReadOnly()) {
        GTEST_SKIP() << "root writes through permission bits, and " << disk.WhyNotMounted();
    }
    const auto before = Snapshot(data);
    WriteText(scripts / "play.txt", "pref first_tutorial 1\n" + ReadText(kScenarios / "new_game_board.txt"));

    const auto run = Play(data, scripts / "play.txt");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountLines(run.err, "progress cannot be kept"), 1) << run.err;
    EXPECT_NE(run.err.find("The data folder " + data.string() + " cannot be written (Read-only file system)"),
              std::string::npos) << run.err;
    EXPECT_EQ(CountLines(run.err, "Game data"), 0) << run.err;  // no save is tried, so none fails
    EXPECT_EQ(CountLines(run.err, "Preferences"), 0) << run.err;
    EXPECT_EQ(Snapshot(data), before);
    if (!disk.IsMounted()) fs::permissions(data, fs::perms::owner_all);
}

// The folder's owner writes a level-4 save and the preferences of a finished tutorial; another
// user then plays on it. Root writes whatever the permission bits say, so as root the game runs as
// nobody, in a folder that only root may write.
class OtherUsersFolder {
public:
    OtherUsersFolder() {
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(data);
        const auto written = testing::RunProgram("save write " + Quoted(data / "SaveData.dat"),
                                                 ReadText(kScenarios / "battle_lost.save.json"));
        EXPECT_EQ(written.exitCode, 0) << written.err;
        WriteText(folder / "owner.txt", "pref first_tutorial 1\npref sound 0\nframes 1\n");
        const auto owner = Play(data, folder / "owner.txt");
        EXPECT_EQ(owner.exitCode, 0) << owner.err;
        for (const auto& entry : fs::directory_iterator(data)) {
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                              fs::perms::others_read);
        }
    }
    // From here on the player may read the folder but not write it.
    void ShareReadOnly() {
        if (geteuid() != 0) fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        else fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    }
    testing::ProgramResult PlayAsReader(const std::string& script) {
        WriteText(folder / "play.txt", script);
        fs::permissions(folder / "play.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        return PlayAsOther(data, folder / "play.txt");
    }
    ~OtherUsersFolder() { fs::permissions(data, fs::perms::owner_all); }

    static testing::ProgramResult PlayAsOther(const fs::path& data, const fs::path& script) {
        const std::string asOther = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        return testing::RunProgram(std::vector<std::string>{
            "/bin/sh", "-c", asOther + "'" + EMBER_BINARY + "' --headless --seed 3 --data-dir " + Quoted(data) +
                                 " --script " + Quoted(script)});
    }

    testing::TempFolder folder;
    fs::path data = folder / "data";
};

TEST(DataFolderFaults, AFolderThatCannotBeWrittenPlaysTheSavedGameTellsThePlayerOnceAndWritesNothing) {
    if (geteuid() == 0 && !testing::IsOnPath("setpriv")) GTEST_SKIP() << "root needs setpriv to play as another user";
    OtherUsersFolder shared;
    shared.ShareReadOnly();
    const auto before = Snapshot(shared.data);

    const auto run = shared.PlayAsReader(R"(frames 1
expect level == 4
expect money == 600
expect board.5 == "DragonLVL1"
expect tutorialStep == -1
expect settings.sound == 0
expect progressNotice == "Progress cannot be kept: the game's data folder cannot be written (Permission denied). You can play, but nothing will be saved."
tap buyDragonBtn
wait 1
expect board.0 == "DragonLVL1"
wait 8
expect progressNotice == null
)");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(CountLines(run.err, "progress cannot be kept"), 1) << run.err;
    EXPECT_EQ(CountLines(run.err, "Game data"), 1) << run.err;  // "loaded!", and no save is tried
    EXPECT_EQ(CountLines(run.err, "could not be written"), 0) << run.err;  // nor any other write
    EXPECT_TRUE(Snapshot(shared.data) == before) << "the folder changed";
}

TEST(DataFolderFaults, ASaveTheGameCannotReadIsNeverWrittenOverAndThePlayerIsTold) {
    if (geteuid() == 0 && !testing::IsOnPath("setpriv")) GTEST_SKIP() << "root needs setpriv to play as another user";
    testing::TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    const fs::path data = folder / "data";
    fs::create_directory(data);
    fs::permissions(data, fs::perms::all);  // the player may write here, only the save is not theirs to read
    WriteTwoDragonsSave(data / "SaveData.dat");
    fs::permissions(data / "SaveData.dat", geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
    const std::string saved = ReadText(data / "SaveData.dat");
    WriteText(folder / "play.txt", R"(pref first_tutorial 1
frames 1
expect board.1 == "MonsterLVL1"
tap buyDragonBtn
wait 1
expect board.2 == "DragonLVL1"
state
)");
    fs::permissions(folder / "play.txt", fs::perms::all);

    const auto run = OtherUsersFolder::PlayAsOther(data, folder / "play.txt");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    fs::permissions(data / "SaveData.dat", fs::perms::owner_all);
    EXPECT_EQ(ReadText(data / "SaveData.dat"), saved);
    EXPECT_EQ(CountLines(run.err, "Game data saved"), 0) << run.err;
    EXPECT_NE(run.out.find(R"("progressNotice":"Your save could not be read (cannot open )"), std::string::npos) << run.out;
}

TEST(DataFolderFaults, ADamagedSaveIsKeptAsideAndThePlayerIsToldItsNameOnce) {
    testing::TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directory(data);
    WriteText(data / "SaveData.dat", "not a save");
    WriteText(folder / "play.txt", "pref first_tutorial 1\nframes 1\nexpect level == 1\nstate\nwait 6\n"
                                   "expect progressNotice != null\nwait 3\nexpect progressNotice == null\n");

    const auto run = Play(data, folder / "play.txt");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("SaveData.dat.corrupt-")) kept.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(data / kept[0]), "not a save");
    const std::string notice = "Your save was damaged and could not be read. A copy was kept as " + kept[0] +
                               ", and a new game starts.";
    EXPECT_NE(run.out.find("\"progressNotice\":\"" + notice + "\""), std::string::npos) << run.out;
}

// A folder the player may not read hides their progress: the game must not start as if new.
TEST(DataFolderFaults, AFolderThatCannotBeReadStopsTheGameWithStatus2NamingIt) {
    if (geteuid() == 0 && !testing::IsOnPath("setpriv")) GTEST_SKIP() << "root needs setpriv to play as another user";
    OtherUsersFolder shared;
    fs::permissions(shared.data, fs::perms::owner_write);  // neither listed nor opened by anyone but root
    const auto before = Snapshot(shared.data);

    const auto run = shared.PlayAsReader("frames 1\n");

    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("Cannot use the data folder " + shared.data.string() + ": Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(CountLines(run.err, "Game data"), 0) << run.err;
    EXPECT_TRUE(Snapshot(shared.data) == before) << "the folder changed";
}

}  // namespace
}  // namespace ember::app
