#pragma once
// The sprites an on-demand sheet keeps while it has no texture, held small and lossless: 8-bit
// premultiplied RGBA in the QOI format (mostly clear background and smooth shading, which it
// stores in a fraction of the pixels' bytes, several times faster both ways than PNG's deflate).
// Kept in memory only, never written to a file.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember::render {

/// `pixelCount` RGBA8 pixels from `rgba`, encoded; none for no pixels.
std::vector<std::uint8_t> EncodeSpritePixels(const std::uint8_t* rgba, std::size_t pixelCount);
/// Decodes exactly `pixelCount` pixels into `rgba` (4 × pixelCount bytes). False, with `rgba`
/// untouched, when `encoded` does not hold that many pixels.
bool DecodeSpritePixels(const std::vector<std::uint8_t>& encoded, std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace ember::render
