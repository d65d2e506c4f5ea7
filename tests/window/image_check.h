#pragma once
// Checks on screenshots: is a picture a drawn scene (many colours, none covering nearly all of
// it), and how much of a region changed between two pictures (a board before and after a drag).
// Regions are in file pixels, origin at the top-left as PNG rows run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace ember::testing {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes a pixel
};

/// The PNG's pixels, or nothing when it cannot be read.
std::optional<Image> LoadPng(const std::filesystem::path& path);

struct Region {
    int x = 0, y = 0;
    int width = -1, height = -1;  // −1: to the image's edge
};

struct ColourSummary {
    std::size_t pixels = 0;
    std::size_t distinctColours = 0;  // after dropping the low 3 bits of each channel
    double largestShare = 1.0;        // of the most common colour, 0..1
};

/// Over the region, clipped to the image (an empty region has no pixels and a share of 1).
ColourSummary Summarize(const Image& image, Region region = {});

/// A drawn frame, not a cleared or blank one: at least `minColours` colours, none covering more
/// than `maxShare` of the pixels.
bool LooksDrawn(const ColourSummary& summary, std::size_t minColours = 200, double maxShare = 0.6);

/// Share 0..1 of the region's pixels that differ by more than `tolerance` in some channel between
/// two pictures of the same size; nothing when the sizes differ or the region holds no pixels.
std::optional<double> ChangedShare(const Image& before, const Image& after, Region region = {}, int tolerance = 8);

enum class Channel { Red = 0, Green = 1, Blue = 2 };

/// Pixels of the region whose `channel` exceeds both others by more than `margin`: red rocks,
/// green grass, blue sky.
std::size_t CountDominant(const Image& image, Region region, Channel channel, int margin = 60);

}  // namespace ember::testing
