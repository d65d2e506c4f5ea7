#pragma once
// A small lossless codec for the sprites an on-demand sheet keeps while it has no texture: 8-bit
// premultiplied RGBA, where a sprite is mostly clear background (long runs) and smooth shading
// (small steps from the pixel before). Each pixel is one of: a run of the pixel before, a recent
// colour from a 64-entry table, a small step in red, green and blue, a larger step led by green,
// or the colour itself. About five times smaller than the raw pixels on the unit pictures, and
// several times faster both ways than PNG's deflate, so a load that encodes thirty pictures and a
// frame that decodes them stay short. Kept in memory only: the format may change with the code.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember::render {

/// `pixelCount` RGBA8 pixels from `rgba`, encoded.
std::vector<std::uint8_t> EncodeSpritePixels(const std::uint8_t* rgba, std::size_t pixelCount);
/// Decodes exactly `pixelCount` pixels into `rgba` (4 × pixelCount bytes). False, with `rgba`
/// partly written, when `encoded` ends early or holds more than that.
bool DecodeSpritePixels(const std::vector<std::uint8_t>& encoded, std::uint8_t* rgba, std::size_t pixelCount);

}  // namespace ember::render
