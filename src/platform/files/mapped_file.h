#pragma once
// A whole file's bytes, read-only, for as long as the MappedFile lives. On the desktop the file is
// mapped, so only the pages a reader touches become resident and the system may drop them again
// under pressure; the page has no mapping worth the name (its files live in memory already), so
// there the bytes are read once into a buffer of the file's exact size.
//
// The mapping is private and read-only: a reader never sees its own writes, and none are allowed.
// A file truncated in place while mapped would fault on the lost pages; the files mapped here (the
// system's fonts) are replaced by rename when they change, which leaves the mapping whole.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace ember::files {

struct MapError {
    std::string reason;  // without the path: "cannot be opened (No such file or directory)"
};

class MappedFile {
public:
    /// The regular file at `path`, whole. An empty file gives no bytes (and no mapping).
    static std::variant<MappedFile, MapError> Open(const std::filesystem::path& path);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    MappedFile() = default;
    void Release();

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool isMapped_ = false;               // data_ is a mapping of size_ bytes, else it points into read_
    std::vector<std::uint8_t> read_;      // the bytes where nothing is mapped
};

}  // namespace ember::files
