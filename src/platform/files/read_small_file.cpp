#include "platform/files/read_small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace ember::files {

namespace {

std::string Why(int error) { return std::generic_category().message(error); }

// Reads up to `limit` bytes; returns 0 or the errno.
int ReadUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& out) {
    constexpr std::size_t kChunk = 64 * 1024;
    for (;;) {
        const std::size_t at = out.size();
        if (at >= limit) return 0;
        out.resize(at + std::min(kChunk, limit - at));
        const ssize_t count = read(fd, out.data() + at, out.size() - at);
        if (count < 0 && errno == EINTR) {
            out.resize(at);
            continue;
        }
        if (count < 0) return errno;
        out.resize(at + static_cast<std::size_t>(count));
        if (count == 0) return 0;
    }
}

}  // namespace

SmallFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that a pipe at the path is refused below instead of waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return FileMissing{};  // ENOTDIR: a file where a folder should be
        return FileReadError{fmt::format("cannot open {}: {}", path.string(), Why(errno))};
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return FileReadError{fmt::format("{} is not a regular file", path.string())};
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        return FileReadError{fmt::format("{} holds {} bytes, more than the {} expected", path.string(), info.st_size, maxBytes), true};
    }
    std::vector<std::uint8_t> bytes;
    const int error = ReadUpTo(fd, maxBytes + 1, bytes);  // one more, to notice a file that grew
    close(fd);
    if (error != 0) return FileReadError{fmt::format("cannot read {}: {}", path.string(), Why(error))};
    if (bytes.size() > maxBytes) return FileReadError{fmt::format("{} holds more than the {} bytes expected", path.string(), maxBytes), true};
    return bytes;
}

}  // namespace ember::files
