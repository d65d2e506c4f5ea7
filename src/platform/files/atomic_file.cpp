#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <variant>

#include <fmt/format.h>

#include "platform/files/browser_storage.h"

namespace ember::files {

namespace {

constexpr int kTempNameAttempts = 100;  // names left behind by crashed runs are stepped over
constexpr mode_t kNewFileMode = 0666;   // the umask takes away what the user does not want

std::string Why(int error) { return std::generic_category().message(error); }

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    const auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Opens a temporary file next to `target`, named after it so that a leftover is recognisable.
// Returns the descriptor, or -1 with `error` set.
int CreateTempFile(const std::filesystem::path& target, std::filesystem::path& temp, int& error) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = FolderOf(target) / TempFileName(target.filename().string(), getpid(), attempt);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// Returns 0, or the errno of the failed write.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return ENOSPC;  // no progress and no reason: the disk takes no more
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

// Writes, flushes and closes the temporary file. Returns the error text, or nothing.
std::optional<std::string> FillTempFile(int fd, const std::filesystem::path& temp, std::span<const std::uint8_t> bytes) {
    if (const int error = WriteAll(fd, bytes); error != 0) {
        close(fd);
        return fmt::format("cannot write {}: {}", temp.string(), Why(error));
    }
    if (fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        return fmt::format("cannot flush {} to the disk: {}", temp.string(), Why(error));
    }
    // close() reports late write errors on some file systems; the descriptor is gone either way.
    if (close(fd) != 0) return fmt::format("cannot close {}: {}", temp.string(), Why(errno));
    return std::nullopt;
}

// Some file systems cannot flush a folder and say so with EINVAL: nothing more can be done there.
std::optional<std::string> FlushFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fmt::format("the file is replaced, but its folder {} cannot be opened to flush it: {}", folder.string(), Why(errno));
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    if (result != 0 && error != EINVAL) {
        return fmt::format("the file is replaced, but its folder {} cannot be flushed: {}", folder.string(), Why(error));
    }
    return std::nullopt;
}

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit for a path

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The file that a write to `path` really replaces: `path` itself, or the end of the chain of
// symbolic links starting there, so that the link stays and its target is replaced in its own
// folder. Anything at the end that is not a regular file is refused: a rename over it would
// swap a device, a pipe or a folder for a plain file.
std::variant<std::filesystem::path, std::string> Destination(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0) return current;  // missing, or the rename will say why
        if (S_ISREG(info.st_mode)) return current;
        if (!S_ISLNK(info.st_mode)) {
            const std::string where =
                current == path ? path.string() : fmt::format("{} (the target of {})", current.string(), path.string());
            return fmt::format("{} is {}: it is left as it is", where, KindOf(info.st_mode));
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) return fmt::format("cannot read the link {}: {}", current.string(), error.message());
        current = target.is_absolute() ? target : FolderOf(current) / target;
    }
    return fmt::format("{} leads through more than {} symbolic links", path.string(), kMaxLinkHops);
}

}  // namespace

std::string TempFileName(const std::string& targetName, long pid, int attempt) {
    return fmt::format(".{}.tmp-{}-{}", targetName, pid, attempt);
}

std::optional<std::string> WriteFileDurably(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes) {
    const auto destination = Destination(requested);
    if (const auto* refusal = std::get_if<std::string>(&destination)) return *refusal;
    const std::filesystem::path& path = std::get<std::filesystem::path>(destination);
    std::filesystem::path temp;
    int error = 0;
    const int fd = CreateTempFile(path, temp, error);
    if (fd < 0) return fmt::format("cannot create a temporary file in {}: {}", FolderOf(path).string(), Why(error));
    if (auto failure = FillTempFile(fd, temp, bytes)) {
        unlink(temp.c_str());
        return failure;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        unlink(temp.c_str());
        return fmt::format("cannot replace {}: {}", path.string(), Why(error));
    }
    auto flushError = FlushFolder(FolderOf(path));
    PersistToBrowserStorage();
    return flushError;
}

}  // namespace ember::files
