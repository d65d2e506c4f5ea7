/*
 * Ties an exclusive flock() to the lifetime of an object. Acquire opens the file and tries the
 * lock without blocking, then either hands the descriptor to a FolderLock or closes it and reports
 * why. Moving passes the descriptor on, so only one object closes it.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace ember::files {
namespace {

constexpr mode_t kLockFileMode = 0666;  // the umask takes away what the user does not want

int OpenLockFile(const std::filesystem::path& lockFile) {
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    // Any other failure returns at once with errno intact, since Acquire builds its message from
    // it.
    if (fd >= 0 || (errno != EROFS && errno != EACCES)) return fd;
    // flock() needs no write access: a folder that cannot be written is still guarded.
    return open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

std::variant<FolderLock, FolderBusy, FolderLockError> FolderLock::Acquire(const std::filesystem::path& lockFile) {
    const int fd = OpenLockFile(lockFile);
    if (fd < 0) {
        return FolderLockError{fmt::format("cannot open the lock file {}: {}", lockFile.string(),
                                           std::generic_category().message(errno))};
    }
    int result = 0;
    // Only an interrupting signal causes a retry; a lock held elsewhere ends the loop with
    // EWOULDBLOCK.
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return FolderLock(fd);
    // Saved first, because close() may overwrite errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return FolderBusy{};
    return FolderLockError{fmt::format("cannot lock {}: {}", lockFile.string(), std::generic_category().message(error))};
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

// The -1 left in `other` keeps its destructor from closing the descriptor moved here.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Overwriting fd_ without this would leak the old descriptor and keep its lock held.
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

}  // namespace ember::files
