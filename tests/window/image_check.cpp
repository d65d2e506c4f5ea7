/*
 * Loads PNGs as packed RGB rows and measures regions of them: how many colours there are, how far
 * one colour dominates, what changed and which channel stands out. Each measure first turns its
 * region into a clipped half-open rectangle, then walks it row by row and reads pixels through
 * unchecked pointers, so the clipping is what keeps the reads in bounds. LooksDrawn sees no
 * pixels, only the summary made beforehand. No state is kept between calls.
 */
#include "image_check.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include <stb_image.h>

namespace ember::testing {
namespace {

struct Clipped {
    int x0, y0, x1, y1;  // [x0, x1) × [y0, y1)
    // Negative sides become 0 before the cast, which would otherwise wrap them to huge counts.
    [[nodiscard]] std::size_t Pixels() const { return static_cast<std::size_t>(std::max(0, x1 - x0)) * static_cast<std::size_t>(std::max(0, y1 - y0)); }
};

Clipped Clip(const Image& image, Region region) {
    // Any negative width runs to the edge. The end is computed from the unclamped x, so x = -5
    // with width 7 keeps columns 0 and 1, not seven columns.
    const int x1 = region.width < 0 ? image.width : region.x + region.width;
    const int y1 = region.height < 0 ? image.height : region.y + region.height;
    return {std::clamp(region.x, 0, image.width), std::clamp(region.y, 0, image.height), std::clamp(x1, 0, image.width), std::clamp(y1, 0, image.height)};
}

// Unchecked: x and y must lie inside the image. In a 10-wide image, (2, 1) starts at byte (10 + 2)
// * 3 = 36.
const std::uint8_t* At(const Image& image, int x, int y) {
    return image.rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
}

template <typename Test>
std::size_t Count(const Image& image, Region region, Test test) {
    const Clipped c = Clip(image, region);
    std::size_t count = 0;
    for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) count += test(At(image, x, y)) ? 1 : 0;
    }
    return count;
}

}  // namespace

std::optional<Image> LoadPng(const std::filesystem::path& path) {
    Image image;
    int channels = 0;
    // The final 3 makes stb convert to RGB whatever the file holds.
    unsigned char* pixels = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 3);
    if (pixels == nullptr) return std::nullopt;
    image.rgb.assign(pixels, pixels + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(pixels);
    return image;
}

ColourSummary Summarize(const Image& image, Region region) {
    const Clipped c = Clip(image, region);
    ColourSummary summary;
    summary.pixels = c.Pixels();
    // Leaves before the division below; the defaults of no colours and share 1 remain.
    if (summary.pixels == 0) return summary;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
            const std::uint8_t* p = At(image, x, y);
            // Packs the top five bits of each channel into one key: (13, 10, 20) becomes 1, 1, 2,
            // so 1024 + 32 + 2 = 1058.
            ++counts[(static_cast<std::uint32_t>(p[0] >> 3) << 10) | (static_cast<std::uint32_t>(p[1] >> 3) << 5) | (p[2] >> 3)];
        }
    }
    std::size_t largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    summary.distinctColours = counts.size();
    summary.largestShare = static_cast<double>(largest) / static_cast<double>(summary.pixels);
    return summary;
}

bool LooksDrawn(const ColourSummary& summary, std::size_t minColours, double maxShare) {
    return summary.pixels > 0 && summary.distinctColours >= minColours && summary.largestShare <= maxShare;
}

std::optional<double> ChangedShare(const Image& before, const Image& after, Region region, int tolerance) {
    // The rectangle is clipped to the first image only, so equal sizes keep reads of the second in
    // bounds.
    if (before.width != after.width || before.height != after.height) return std::nullopt;
    const Clipped c = Clip(before, region);
    if (c.Pixels() == 0) return std::nullopt;
    std::size_t changed = 0;
    for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
            const std::uint8_t* a = At(before, x, y);
            const std::uint8_t* b = At(after, x, y);
            bool differs = false;
            // Strictly greater: a difference of exactly the tolerance counts as unchanged.
            for (int k = 0; k < 3; ++k) differs |= std::abs(static_cast<int>(a[k]) - static_cast<int>(b[k])) > tolerance;
            changed += differs ? 1 : 0;
        }
    }
    return static_cast<double>(changed) / static_cast<double>(c.Pixels());
}

std::size_t CountDominant(const Image& image, Region region, Channel channel, int margin) {
    const int c = static_cast<int>(channel);
    return Count(image, region, [c, margin](const std::uint8_t* p) {
        // The modulo picks the other two channels; the sums are int, so 255 + margin cannot wrap.
        return p[c] > p[(c + 1) % 3] + margin && p[c] > p[(c + 2) % 3] + margin;
    });
}

}  // namespace ember::testing
