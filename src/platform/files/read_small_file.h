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
struct FileReadError {
    std::string reason;  // a sentence naming the file
    bool isTooLarge = false;  // it holds more than the bytes expected
};

using SmallFileRead = std::variant<std::vector<std::uint8_t>, FileMissing, FileReadError>;

/// Reads the regular file at `path` whole. FileMissing when nothing is at the path (nor can be:
/// a file stands where a folder of it should be); an error when it cannot be read, is not a
/// regular file (a folder, a pipe: never waited on) or holds more than `maxBytes` (nothing
/// larger is read into memory).
[[nodiscard]] SmallFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace ember::files
