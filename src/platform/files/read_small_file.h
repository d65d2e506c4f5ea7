#pragma once
// Reading a whole small file, such as the save file, with a bound on its size.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace ember::files {

struct FileMissing {};
/// The file is there but cannot be read: no permission, not a regular file, an I/O error.
struct FileReadError {
    std::string reason;  // a sentence naming the file
};
/// The file was read, but holds more than the caller expects of it.
struct FileTooLarge {
    std::string reason;  // a sentence naming the file
};

using SmallFileRead = std::variant<std::vector<std::uint8_t>, FileMissing, FileReadError, FileTooLarge>;

/// Reads the regular file at `path` whole. FileMissing when nothing is at the path; FileReadError
/// when it cannot be read or is not a regular file (a folder, a pipe: never waited on);
/// FileTooLarge when it holds more than `maxBytes` (nothing larger is read into memory).
[[nodiscard]] SmallFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace ember::files
