/*
 * Exercises the image measures on pictures painted in memory, where the right answer can be worked
 * out by hand. Flat fills and gradients serve as backgrounds, rectangles are painted over them,
 * and the shares or counts are compared with the painted areas. Only the last test touches the
 * disk, writing a PNG and loading it back.
 */
#include "image_check.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image_write.h>

namespace ember::testing {
namespace {

Image Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i) image.rgb.insert(image.rgb.end(), {r, g, b});
    return image;
}

// Nothing is clipped here: the region must lie inside the image and give its real size, since a
// width or height of -1 paints nothing.
void Paint(Image& image, Region region, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 3;
            p[0] = r, p[1] = g, p[2] = b;
        }
    }
}

// A smooth two-way gradient: thousands of colours, none common.
Image Gradient(int width, int height) {
    Image image = Filled(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            // Dividing by width - 1 makes the last column reach 255, so both sides must be at
            // least 2.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = 128;
        }
    }
    return image;
}

TEST(ImageCheck, TellsADrawnFrameFromABlankOrMostlyFlatOne) {
    Image mostlyFlat = Gradient(256, 256);
    Paint(mostlyFlat, {0, 0, 256, 200}, 10, 10, 20);  // 78 % one colour, the rest a gradient
    struct Case {
        const char* what;
        Image image;
        bool looksDrawn;
    };
    const Case kCases[] = {
        {"a cleared frame", Filled(64, 64, 13, 10, 20), false},
        {"a gradient", Gradient(256, 256), true},
        {"mostly one colour", mostlyFlat, false},
        {"no pixels", Image{}, false},
    };
    for (const Case& c : kCases) EXPECT_EQ(LooksDrawn(Summarize(c.image)), c.looksDrawn) << c.what;
    // The flat part alone is blank; the gradient part alone is drawn.
    EXPECT_FALSE(LooksDrawn(Summarize(mostlyFlat, {0, 0, 256, 200})));
    // Rows 200 to 255 hold 32 red steps and 7 green ones once the low bits are dropped: 224
    // colours, just over the default minimum of 200.
    EXPECT_TRUE(LooksDrawn(Summarize(mostlyFlat, {0, 200, 256, 56})));
}

TEST(ImageCheck, RegionsAreClippedToTheImage) {
    const Image image = Filled(10, 8, 1, 2, 3);
    struct Case {
        Region region;
        std::size_t pixels;
    };
    // {8, 6, 10, 10} keeps columns 8 and 9 of rows 6 and 7. An x of 20 clamps both ends to 10,
    // leaving nothing, and a width of 0 is empty rather than "to the edge".
    const Case kCases[] = {{{}, 80}, {{2, 3, 4, 2}, 8}, {{8, 6, 10, 10}, 4}, {{-5, -5, 7, 7}, 4}, {{20, 0, 5, 5}, 0}, {{0, 0, 0, 5}, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(Summarize(image, c.region).pixels, c.pixels) << c.region.x << "," << c.region.y << " " << c.region.width << "x" << c.region.height;
    }
}

TEST(ImageCheck, ChangedShareCountsOnlyTheRegionAndIgnoresNoise) {
    const Image before = Gradient(100, 100);
    Image after = before;
    Paint(after, {10, 10, 20, 20}, 255, 0, 0);  // a unit moved onto a cell
    // A step of 97 is no multiple of 3, so the noise reaches all three channels in turn. Adding 3
    // stays below the default tolerance of 8, and the min stops bytes near 255 from wrapping to
    // dark values.
    for (std::size_t i = 0; i < after.rgb.size(); i += 97) after.rgb[i] = static_cast<std::uint8_t>(std::min(255, after.rgb[i] + 3));  // dithering
    EXPECT_NEAR(*ChangedShare(before, after, {10, 10, 20, 20}), 1.0, 1e-9);
    EXPECT_NEAR(*ChangedShare(before, after, {50, 50, 40, 40}), 0.0, 1e-9);  // the rest of the board stood still
    // The 20 by 20 painted square lies wholly inside this 40 by 40 region, so a quarter of it
    // changed.
    EXPECT_NEAR(*ChangedShare(before, after, {0, 0, 40, 40}), 400.0 / 1600.0, 1e-9);
    EXPECT_FALSE(ChangedShare(before, Filled(100, 99, 0, 0, 0)).has_value());  // another window size
    EXPECT_FALSE(ChangedShare(before, after, {200, 200, 5, 5}).has_value());
}

TEST(ImageCheck, CountsPixelsWhereOneChannelStandsOut) {
    Image image = Filled(100, 50, 90, 200, 90);  // grass
    Paint(image, {70, 10, 20, 20}, 230, 30, 30);
    Paint(image, {5, 10, 10, 10}, 30, 40, 240);
    Paint(image, {40, 40, 10, 10}, 200, 200, 60);  // yellow: red and green together stand out from nothing
    const Region left{0, 0, 50, 50}, right{50, 0, 50, 50};
    EXPECT_EQ(CountDominant(image, right, Channel::Red), 400u);
    EXPECT_EQ(CountDominant(image, left, Channel::Red), 0u);
    EXPECT_EQ(CountDominant(image, left, Channel::Blue), 100u);
    // The left half has 50 * 50 pixels; the blue and yellow patches take 100 each. Yellow fails
    // because its green of 200 does not exceed its red of 200.
    EXPECT_EQ(CountDominant(image, left, Channel::Green), 2500u - 100u - 100u);
    // Grass leads by 200 - 90 = 110, which passes the default margin of 60 but not 150.
    EXPECT_EQ(CountDominant(image, left, Channel::Green, 150), 0u);  // grass is not that green
}

TEST(ImageCheck, ReadsWhatThePngWriterWrote) {
    const Image image = Gradient(37, 21);  // odd sizes: rows are not padded in the file
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("ember-image-check-" + std::to_string(::getpid()) + ".png");
    ASSERT_NE(stbi_write_png(path.string().c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3), 0);
    const std::optional<Image> read = LoadPng(path);
    // Removed before the assertions, so a failed one leaves no file behind, and the last check can
    // use the same path as a missing file.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 37);
    EXPECT_EQ(read->height, 21);
    EXPECT_EQ(read->rgb, image.rgb);
    EXPECT_FALSE(LoadPng(path).has_value());
}

}  // namespace
}  // namespace ember::testing
