#include "platform/files/leftover_temp_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/atomic_file.h"
#include "platform/log/log.h"
#include "platform/files/temp_folder.h"

namespace ember::files {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// A pid that ran and ended: its child exited and was reaped.
long EndedPid() {
    // Reaping matters: until waitpid, an ended child still occupies its pid and would look alive
    // to a check by signal.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LeftoverTempFiles, OnlyOurNamingOfEndedRunsIsRemovedWithALogLine) {
    TempFolder folder;
    const fs::path save = folder / "SaveData.dat";
    const long ended = EndedPid();
    const long alive = getppid();  // whoever started the tests runs until they end
    const std::string endedName = TempFileName("SaveData.dat", ended, 0);
    // The pid is in use, but by this very process, so it does not protect the file.
    const std::string ownName = TempFileName("SaveData.dat", getpid(), 3);  // an earlier run with our pid
    // Near misses of the name form: a suffix, a leading zero, a plus sign, no final number and pid
    // 0. A lenient number parser would accept some of them.
    const std::vector<std::string> kept = {
        TempFileName("SaveData.dat", alive, 0),         // a game that may still be saving
        TempFileName("prefs.sqlite3", ended, 0),        // another file's
        fmt::format(".SaveData.dat.tmp-{}-0.old", ended),
        fmt::format(".SaveData.dat.tmp-0{}-0", ended),  // not a name we write
        fmt::format(".SaveData.dat.tmp-+{}-0", ended),
        fmt::format(".SaveData.dat.tmp-{}-", ended),
        ".SaveData.dat.tmp-0-0",
        "SaveData.dat",
        "SaveData.dat.corrupt-20260101-000000",
    };
    for (const auto& name : kept) testing::WriteFile(folder / name, "kept");
    testing::WriteFile(folder / endedName, "half a save");
    testing::WriteFile(folder / ownName, "half a save");
    const std::string endedFolder = TempFileName("SaveData.dat", ended, 1);  // ours is never a folder
    fs::create_directory(folder / endedFolder);
    const std::string endedLink = TempFileName("SaveData.dat", ended, 2);  // nor a link
    // The link leads to a regular file, so a check that follows links would take it for one of
    // ours.
    fs::create_symlink(folder / "SaveData.dat", folder / endedLink);

    // Capturing has to start before the call whose lines it collects.
    log::LogCapture capture;
    const auto removed = RemoveLeftoverTempFiles(save);

    std::vector<std::string> removedNames;
    for (const auto& path : removed) removedNames.push_back(path.filename().string());
    // Both lists are sorted, so the order of removal does not matter.
    std::sort(removedNames.begin(), removedNames.end());
    std::vector<std::string> wantRemoved = {endedName, ownName};
    std::sort(wantRemoved.begin(), wantRemoved.end());
    EXPECT_EQ(removedNames, wantRemoved);
    std::vector<std::string> wantLeft = kept;
    wantLeft.push_back(endedFolder);
    wantLeft.push_back(endedLink);
    std::sort(wantLeft.begin(), wantLeft.end());
    EXPECT_EQ(Names(folder.Path()), wantLeft);
    // Exactly one line for each removed file; what is kept is passed over without a word.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("Removed " + (folder / endedName).string() + ", left by an earlier run"));
}

}  // namespace
// kill() answers EPERM for a live process this user may not signal: a game run by another user
// on a shared folder is still saving, so its file stays. As root (who may signal anyone) the
// check runs in a child that has given up root, against this test's own root process.
TEST(LeftoverTempFiles, AWriterRunningAsAnotherUserIsStillAliveAndItsFileStays) {
    TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::all);
    const bool isRoot = geteuid() == 0;
    const long otherUsers = isRoot ? static_cast<long>(getpid()) : 1;
    if (!isRoot && (kill(1, 0) == 0 || errno != EPERM)) GTEST_SKIP() << "no process of another user to test against";
    const std::string name = TempFileName("SaveData.dat", otherUsers, 0);
    testing::WriteFile(folder / name, "being written");
    if (isRoot) {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(RemoveLeftoverTempFiles(folder / "SaveData.dat").empty() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << "could not give up root";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "it removed a live writer's file";
    } else {
        EXPECT_TRUE(RemoveLeftoverTempFiles(folder / "SaveData.dat").empty());
    }
    EXPECT_TRUE(fs::exists(folder / name));
}

}  // namespace ember::files
