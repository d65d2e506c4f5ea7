#pragma once
// One game per data folder. Two games writing the same save file take turns silently, and the
// last writer wins: progress made in the other is lost. So the first game holds an exclusive
// flock() on a lock file in the folder for as long as it runs, and a second one sees it is held.
//
// The lock belongs to the open file description: it goes when the holder exits or is killed, so a
// crash never leaves a stale lock behind (the file itself stays, empty, and is reused). It is an
// advisory lock: only programs that ask for it are kept out.
#include <filesystem>
#include <string>
#include <variant>

namespace ember::files {

/// Another process holds the folder's lock.
struct FolderBusy {};

/// The lock could not be taken for another reason (no lock file can be opened or made, or the
/// file system has no flock); the game may go on without it.
struct FolderLockError {
    std::string reason;  // a sentence naming the lock file
};

class FolderLock {
public:
    /// Opens `lockFile` (created empty when missing; opened for reading when it exists but cannot
    /// be written) and takes its lock without waiting.
    static std::variant<FolderLock, FolderBusy, FolderLockError> Acquire(const std::filesystem::path& lockFile);

    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;  // closing it releases the lock
};

}  // namespace ember::files
