#pragma once
// Writes the program's icon as a PNG file; the build uses it to make the desktop entry's icon,
// and the web page its home-screen icons.
#include <filesystem>
#include <string>

namespace ember::app {

/// Returns an empty string on success, else the reason, naming the file.
std::string WriteIconFile(const std::filesystem::path& file, int size);

}  // namespace ember::app
