#pragma once
// The loaders read files, so a fuzz input goes to a file in memory (a memfd), rewritten for every
// input; the loader opens it by its /proc path like any other file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ember::fuzz {

/// The path of the one memory file named `name`, holding exactly `data`.
inline const std::filesystem::path& MemoryFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create(name, MFD_CLOEXEC);
    static const std::filesystem::path file = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t written = 0; written < size;) {
        const ssize_t count = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (count <= 0) std::abort();
        written += static_cast<std::size_t>(count);
    }
    return file;
}

}  // namespace ember::fuzz
