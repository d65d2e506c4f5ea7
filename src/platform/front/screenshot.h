#pragma once
// Reads the frame just drawn (before it is presented) and writes it as a PNG.
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

namespace ember::front {

/// Writes the current back buffer, `size` drawable pixels, to `path` (folders are created).
/// Returns an empty string on success, else the reason, naming the path.
std::string SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size);

}  // namespace ember::front
