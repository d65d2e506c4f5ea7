/*
 * Packs a sprite's RGBA pixels into a QOI stream in memory and unpacks them again. Both ways treat
 * the pixels as a single row, so the caller must keep the sprite's real width and height and pass
 * the same pixel count back. Failure shows as an empty vector from the encoder and as false from
 * the decoder.
 */
#include "platform/render/sprite_codec.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#define QOI_IMPLEMENTATION
#define QOI_NO_STDIO
#include <qoi.h>

namespace ember::render {
namespace {

// QOI allocates its result with malloc by default, so it goes back through free, not delete.
struct FreeQoi {
    void operator()(void* bytes) const { std::free(bytes); }
};
using QoiBytes = std::unique_ptr<void, FreeQoi>;

// The codec counts in ints and wants a picture: the pixels make one row of it.
bool FitsOneRow(std::size_t pixelCount) {
    return pixelCount > 0 && pixelCount < QOI_PIXELS_MAX && pixelCount <= std::numeric_limits<unsigned>::max();
}

// The decoder fills whatever a cut-off stream lacks with the last pixel: a whole one ends so.
constexpr std::array<std::uint8_t, 8> kStreamEnd{0, 0, 0, 0, 0, 0, 0, 1};

// The size test comes first, as stepping back eight bytes from the end of a shorter vector is
// undefined.
bool EndsWhole(const std::vector<std::uint8_t>& encoded) {
    return encoded.size() >= kStreamEnd.size() && std::equal(kStreamEnd.begin(), kStreamEnd.end(), encoded.end() - kStreamEnd.size());
}

qoi_desc RowOf(std::size_t pixelCount) {
    return {.width = static_cast<unsigned>(pixelCount), .height = 1, .channels = 4, .colorspace = QOI_SRGB};
}

}  // namespace

std::vector<std::uint8_t> EncodeSpritePixels(const std::uint8_t* rgba, std::size_t pixelCount) {
    if (!FitsOneRow(pixelCount)) return {};
    const qoi_desc desc = RowOf(pixelCount);
    int length = 0;
    const QoiBytes encoded(qoi_encode(rgba, &desc, &length));
    if (encoded == nullptr) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(encoded.get());
    return {bytes, bytes + length};
}

bool DecodeSpritePixels(const std::vector<std::uint8_t>& encoded, std::uint8_t* rgba, std::size_t pixelCount) {
    if (pixelCount == 0) return encoded.empty();
    if (!FitsOneRow(pixelCount) || !EndsWhole(encoded) || encoded.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    qoi_desc desc{};
    // Asking for 4 channels fixes the output at four bytes a pixel, which the copy below relies
    // on.
    const QoiBytes decoded(qoi_decode(encoded.data(), static_cast<int>(encoded.size()), &desc, 4));
    if (decoded == nullptr || desc.width != pixelCount || desc.height != 1) return false;
    std::memcpy(rgba, decoded.get(), pixelCount * 4);
    return true;
}

}  // namespace ember::render
