#include "app/icon_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/format.h>
// Debian's libstb carries the writer's implementation, so only the declarations are included here.
#include <stb_image_write.h>

#include "content/art/icon_art.h"

namespace ember::app {

std::string WriteIconFile(const std::filesystem::path& file, int size) {
    const render::Bitmap icon = art::PaintIcon(size);
    // The bitmap holds premultiplied colour; a PNG holds straight colour.
    std::vector<std::uint8_t> pixels = icon.Pixels();
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        if (alpha == 0) continue;
        for (std::size_t c = i; c < i + 3; ++c) {
            pixels[c] = static_cast<std::uint8_t>(std::min(255, (pixels[c] * 255 + alpha / 2) / alpha));
        }
    }
    if (stbi_write_png(file.string().c_str(), icon.Width(), icon.Height(), 4, pixels.data(), icon.Width() * 4) == 0) {
        return fmt::format("icon {}: cannot be written", file.string());
    }
    return {};
}

}  // namespace ember::app
