/*
 * Mounts a size-limited tmpfs on a folder inside a temporary one, and can fill it or make it
 * read-only. A refused mount is kept as text instead of thrown, and `mounted_` then tells the
 * destructor and MakeReadOnly whether there is a mount to act on.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

namespace ember::testing {

SmallDisk::SmallDisk(std::size_t bytes) : holder_("emberclash-disk"), root_(holder_ / "disk") {
    std::filesystem::create_directory(root_);
    const std::string options = fmt::format("size={},mode=0755", bytes);
    if (mount("tmpfs", root_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        whyNot_ = std::string("mount refused: ") + std::strerror(errno);
    }
}

SmallDisk::~SmallDisk() {
    // Runs before `holder_` is destroyed and removes the folder. MNT_DETACH takes the mount out of
    // the tree even while files on it are open.
    if (mounted_) umount2(root_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
    const int fd = open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {  // the last bytes of a page
    }
    close(fd);
}

bool SmallDisk::MakeReadOnly() {
    if (!mounted_) return false;
    if (mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0) return true;
    whyNot_ = std::string("remount refused: ") + std::strerror(errno);
    return false;
}

}  // namespace ember::testing
