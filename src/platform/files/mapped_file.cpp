#include "platform/files/mapped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

#include <cerrno>
#include <system_error>
#include <utility>

namespace ember::files {
namespace {

std::string Why(int error) { return std::generic_category().message(error); }

// Closes the descriptor when the opening is done with it: a mapping outlives its descriptor.
struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

#ifdef __EMSCRIPTEN__
// Reads exactly `size` bytes; returns 0 or the errno (EIO when the file ends early).
int ReadExactly(int fd, std::size_t size, std::vector<std::uint8_t>& out) {
    out.resize(size);
    for (std::size_t at = 0; at < size;) {
        const ssize_t count = read(fd, out.data() + at, size - at);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        if (count == 0) return EIO;
        at += static_cast<std::size_t>(count);
    }
    return 0;
}
#endif

}  // namespace

std::variant<MappedFile, MapError> MappedFile::Open(const std::filesystem::path& path) {
    OpenFile file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};  // a pipe is refused, not waited on
    if (file.fd < 0) return MapError{"cannot be opened (" + Why(errno) + ")"};
    struct stat info {};
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return MapError{"is not a regular file"};
    MappedFile mapped;
    mapped.size_ = static_cast<std::size_t>(info.st_size);
    if (mapped.size_ == 0) return mapped;  // nothing to map: mmap refuses a length of 0
#ifdef __EMSCRIPTEN__
    if (const int error = ReadExactly(file.fd, mapped.size_, mapped.read_); error != 0) return MapError{"cannot be read (" + Why(error) + ")"};
    mapped.data_ = mapped.read_.data();
#else
    void* at = mmap(nullptr, mapped.size_, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (at == MAP_FAILED) return MapError{"cannot be mapped (" + Why(errno) + ")"};
    mapped.data_ = static_cast<const std::uint8_t*>(at);
    mapped.isMapped_ = true;
#endif
    return mapped;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      isMapped_(std::exchange(other.isMapped_, false)), read_(std::move(other.read_)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        isMapped_ = std::exchange(other.isMapped_, false);
        read_ = std::move(other.read_);  // a vector's move keeps its buffer, so data_ stays valid
    }
    return *this;
}

MappedFile::~MappedFile() { Release(); }

void MappedFile::Release() {
#ifndef __EMSCRIPTEN__
    if (isMapped_) munmap(const_cast<std::uint8_t*>(data_), size_);
#endif
    data_ = nullptr;
    size_ = 0;
    isMapped_ = false;
    read_.clear();
}

}  // namespace ember::files
