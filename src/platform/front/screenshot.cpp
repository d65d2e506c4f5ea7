#include "platform/front/screenshot.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>
// Debian's libstb carries the writer's implementation, so only the declarations are included here.
#include <stb_image_write.h>

namespace ember::front {

std::string SaveScreenshot(const std::filesystem::path& path, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return fmt::format("screenshot {}: empty frame {}x{}", path.string(), size.x, size.y);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom, PNG's at the top; and the window's alpha is meaningless in a file.
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int row = 0; row < size.y; ++row) {
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - row) * stride), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * stride));
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) return fmt::format("screenshot {}: cannot create its folder: {}", path.string(), error.message());
    if (stbi_write_png(path.string().c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(stride)) == 0) {
        return fmt::format("screenshot {}: cannot be written", path.string());
    }
    return {};
}

}  // namespace ember::front
