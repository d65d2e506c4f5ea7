/*
 * Checks a lock file that lets one holder at a time use a folder. Acquiring gives a lock, a busy
 * answer or an error, and the lock lasts as long as the object that owns it. One test uses a
 * second process, because a holder that is killed runs no destructor and the lock must end all the
 * same.
 */
#include "platform/files/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace ember::files {
namespace {

using testing::TempFolder;

// If the lock is free, this takes it, but the temporary result dies with the statement and lets it
// go again.
bool IsBusy(const std::filesystem::path& lockFile) {
    return std::holds_alternative<FolderBusy>(FolderLock::Acquire(lockFile));
}

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    const auto lockFile = folder / "emberclash.lock";
    {
        auto first = FolderLock::Acquire(lockFile);
        ASSERT_TRUE(std::holds_alternative<FolderLock>(first));
        EXPECT_TRUE(IsBusy(lockFile));
        FolderLock moved = std::get<FolderLock>(std::move(first));  // the lock travels with the object
        EXPECT_TRUE(IsBusy(lockFile));
    }
    EXPECT_TRUE(std::holds_alternative<FolderLock>(FolderLock::Acquire(lockFile)));
}

TEST(FolderLock, AKilledHolderLeavesNoStaleLock) {
    TempFolder folder;
    const auto lockFile = folder / "emberclash.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto lock = FolderLock::Acquire(lockFile);
        const char held = std::holds_alternative<FolderLock>(lock) ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();  // holds the lock until killed
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of hanging.
    close(ready[1]);
    char held = 0;
    // The byte arrives only after the child has tried to lock, so the check for busy cannot come
    // too early.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(IsBusy(lockFile));
    kill(child, SIGKILL);
    // Waiting makes sure the child is gone, and its open files with it, before the lock is tried
    // again.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(std::holds_alternative<FolderLock>(FolderLock::Acquire(lockFile)));
}

TEST(FolderLock, AMissingFolderIsAnErrorNamingTheLockFile) {
    TempFolder folder;
    const auto lockFile = folder / "gone" / "emberclash.lock";
    // Acquire does not create the missing folder.
    const auto lock = FolderLock::Acquire(lockFile);
    const auto* error = std::get_if<FolderLockError>(&lock);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->reason.find(lockFile.string()), std::string::npos) << error->reason;
}

}  // namespace
}  // namespace ember::files
