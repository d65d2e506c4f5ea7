/*
 * Checks that sprite pixels survive encoding and decoding unchanged, that the encoded form stays
 * small, and that a stream which does not match the pixel count is refused. Pixels builds each
 * picture from a colour rule, EncodeSpritePixels packs it, and DecodeSpritePixels writes it into a
 * buffer sized beforehand. The caller passes the pixel count to both calls.
 */
#include "platform/render/sprite_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/random.h"

namespace ember::render {
namespace {

using Rgba = std::vector<std::uint8_t>;

constexpr std::size_t kFraming = 14 + 8;  // the stream's header and its end

// Calls the rule once per pixel in index order, which matters to a rule with state of its own,
// such as the noise. Each channel keeps only its low 8 bits, so 256 would become 0.
Rgba Pixels(std::size_t count, const std::function<std::array<int, 4>(std::size_t)>& colour) {
    Rgba rgba;
    for (std::size_t i = 0; i < count; ++i) {
        for (int channel : colour(i)) rgba.push_back(static_cast<std::uint8_t>(channel));
    }
    return rgba;
}

// Every kind of pixel code, alone and mixed: runs longer than one code holds, colours that come
// back, steps of each size in either direction (and across 255 to 0), new alpha, noise.
TEST(SpriteCodec, EveryPictureComesBackExactly) {
    Random random(7);
    struct Case {
        std::string name;
        Rgba rgba;
    };
    // The lengths and steps aim at the edges. For instance, 129 pixels split at 64 give runs of 64
    // and 65, and in the steps across 255 to 0 the blue channel goes 1, 0, 255, down by one each
    // time.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"one clear pixel", Pixels(1, [](std::size_t) { return std::array{0, 0, 0, 0}; })},
        {"one white pixel", Pixels(1, [](std::size_t) { return std::array{255, 255, 255, 255}; })},
        {"a clear run of 200", Pixels(200, [](std::size_t) { return std::array{0, 0, 0, 0}; })},
        {"runs of 64 and 65 of a colour", Pixels(129, [](std::size_t i) { return i < 64 ? std::array{9, 8, 7, 255} : std::array{1, 2, 3, 255}; })},
        {"small steps both ways", Pixels(300, [](std::size_t i) { return std::array{int(i % 4), int(255 - i % 3), int(i / 2 % 256), 255}; })},
        {"green-led steps", Pixels(300, [](std::size_t i) { return std::array{int(i * 23 % 256), int(i * 20 % 256), int(i * 17 % 256), 200}; })},
        {"steps across 255 to 0", Pixels(40, [](std::size_t i) { return std::array{int((250 + i) % 256), int((254 + 2 * i) % 256), int((1 + 255 * i) % 256), 255}; })},
        {"colours that come back", Pixels(500, [](std::size_t i) { return std::array{int(i % 5 * 60), int(i % 7 * 30), 90, int(i % 3 * 100)}; })},
        {"alpha ramp", Pixels(256, [](std::size_t i) { return std::array{int(i), int(i / 2), 0, int(i)}; })},
        {"noise", Pixels(1000, [&random](std::size_t) { return std::array{random.Range(0, 256), random.Range(0, 256), random.Range(0, 256), random.Range(0, 256)}; })},
    };
    for (const Case& c : cases) {
        const std::size_t count = c.rgba.size() / 4;
        const std::vector<std::uint8_t> encoded = EncodeSpritePixels(c.rgba.data(), count);
        // Filled with 0xAB so that a pixel the decoder skips shows up as a difference and not as a
        // lucky zero.
        Rgba decoded(c.rgba.size(), 0xAB);
        EXPECT_TRUE(DecodeSpritePixels(encoded, decoded.data(), count)) << c.name;
        EXPECT_EQ(decoded, c.rgba) << c.name;
        // At worst 5 bytes a pixel plus 22 of framing: 27 for one pixel, 5022 for the 1000 of
        // noise.
        EXPECT_LE(encoded.size(), count * 5 + kFraming) << c.name << ": never much more than the pixels";
    }
}

// A sprite as the game paints them: clear around a shaded shape. It shrinks to a small share.
TEST(SpriteCodec, AShadedShapeOnAClearBackgroundTakesAFractionOfItsPixels) {
    constexpr int kSize = 128;
    const Rgba rgba = Pixels(kSize * kSize, [](std::size_t i) {
        const int x = static_cast<int>(i % kSize) - kSize / 2, y = static_cast<int>(i / kSize) - kSize / 2;
        // The disc of radius 40 covers about 5000 of the 16384 pixels. Inside it x and y stay
        // within 40 of zero, so the colour channels lie between 60 and 240 and none wraps.
        if (x * x + y * y > 40 * 40) return std::array{0, 0, 0, 0};
        return std::array{120 + x, 80 + y / 2, 200 - y, 255};
    });
    const std::vector<std::uint8_t> encoded = EncodeSpritePixels(rgba.data(), kSize * kSize);
    EXPECT_LT(encoded.size() * 4, rgba.size());
}

TEST(SpriteCodec, AnEncodingThatEndsEarlyOrRunsOnIsRefused) {
    const Rgba rgba = Pixels(50, [](std::size_t i) { return std::array{int(i * 40 % 256), 3, 200, 255}; });
    std::vector<std::uint8_t> encoded = EncodeSpritePixels(rgba.data(), 50);
    Rgba decoded(rgba.size());
    // The right count has to work first, or the refusals below would prove nothing.
    ASSERT_TRUE(DecodeSpritePixels(encoded, decoded.data(), 50));
    EXPECT_FALSE(DecodeSpritePixels(encoded, decoded.data(), 51)) << "one pixel short";
    EXPECT_FALSE(DecodeSpritePixels(encoded, decoded.data(), 49)) << "bytes left over";
    encoded.pop_back();
    EXPECT_FALSE(DecodeSpritePixels(encoded, decoded.data(), 50)) << "cut inside a code";
    EXPECT_FALSE(DecodeSpritePixels({0x3F}, decoded.data(), 10)) << "a run past the end";
}

}  // namespace
}  // namespace ember::render
