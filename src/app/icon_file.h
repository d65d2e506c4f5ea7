#pragma once
// Writes the program's icon as a PNG file; the build uses it to make the desktop entry's icon.
#include <filesystem>
#include <string>

namespace ember::app {

/// Returns an empty string on success, else the reason, naming the file.
std::string WriteIconFile(const std::filesystem::path& file);

}  // namespace ember::app
