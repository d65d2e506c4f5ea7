// Opens the front end's demo in a real window, writes a screenshot of each sample scene, and checks
// that the pictures hold a drawn scene: many colours, none covering nearly everything.
#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "image_check.h"
#include "platform/front/message_window.h"

namespace ember::testing {
namespace {

std::filesystem::path Shoot(const std::string& scene) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("ember-window-{}", ::getpid());
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / fmt::format("{}.png", scene);
    const std::string command = fmt::format("'{}' --scene {} --frames 3 --screenshot '{}'", EMBER_FRONT_DEMO, scene, shot.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return shot;
}

class FrontDemoWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontDemoWindow, DrawsASceneWithManyColours) {
    const std::filesystem::path shot = Shoot(GetParam());
    const std::optional<Image> image = LoadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(image.has_value()) << shot;
    EXPECT_EQ(image->width, 720);
    EXPECT_EQ(image->height, 1280);
    // A flat clear colour, or a blank frame, has one colour; a drawn board has thousands.
    const ColourSummary summary = Summarize(*image);
    EXPECT_TRUE(LooksDrawn(summary)) << shot << ": " << summary.distinctColours << " colours, largest " << summary.largestShare;
}

INSTANTIATE_TEST_SUITE_P(SampleScenes, FrontDemoWindow, ::testing::Values("board", "arena", "world"));

TEST(FrontDemo, TheGameCameraShowsWorldPlusXOnTheRightAndTheGroundFromAbove) {
    // The world sample is a running scene drawn as the game draws: a red rock on +X, a blue one on −X.
    const std::filesystem::path shot = Shoot("world");
    const std::optional<Image> image = LoadPng(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(image.has_value());
    // The rocks float over grass beyond the board, between the progress bar and the far units
    // (some of which are red or blue themselves: the band leaves them out).
    constexpr int kBandTop = 220, kBandHeight = 160;
    const Region left{0, kBandTop, image->width / 2, kBandHeight}, right{image->width / 2, kBandTop, image->width / 2, kBandHeight};
    const std::size_t redRight = CountDominant(*image, right, Channel::Red), redLeft = CountDominant(*image, left, Channel::Red);
    const std::size_t blueLeft = CountDominant(*image, left, Channel::Blue), blueRight = CountDominant(*image, right, Channel::Blue);
    EXPECT_GT(redRight, 2000u);
    EXPECT_LT(redLeft * 10, redRight);
    EXPECT_GT(blueLeft, 2000u);
    EXPECT_LT(blueRight * 10, blueLeft);
    // The ground has one side: with the front faces mistaken (the game's view is mirrored), it
    // vanishes and the sky shows through where the grass should be.
    const Region band{0, kBandTop, image->width, kBandHeight};
    EXPECT_GT(CountDominant(*image, band, Channel::Green), static_cast<std::size_t>(image->width * kBandHeight / 2));
}

// Where the desktop's message box fails, the message is drawn in a window of our own: light text
// on a dark ground, the long message wrapped over several lines, and the line on closing it.
TEST(MessageWindow, DrawsTheWrappedTextReadably) {
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / fmt::format("ember-message-{}.png", ::getpid());
    const std::string text = "Cannot use the data folder /home/player/.local/share/emberclash: Permission denied";
    ASSERT_TRUE(front::ShowMessageWindow({.title = "Emberclash", .text = text, .screenshot = shot}));
    const std::optional<Image> image = LoadPng(shot);
    ASSERT_TRUE(image.has_value());
    const auto lightRows = [&](int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::uint8_t* pixel = &image->rgb[static_cast<std::size_t>((y * image->width + x) * 3)];
                if (pixel[0] > 160 && pixel[1] > 160 && pixel[2] > 160) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    };
    // Mostly the dark ground; the message takes more rows than one line of its font would.
    EXPECT_GT(Summarize(*image).largestShare, 0.6);
    EXPECT_GT(lightRows(0, image->height * 3 / 4), 2 * 30);
    EXPECT_GT(lightRows(image->height * 3 / 4, image->height), 5) << "the line on closing it";
    if (!HasFailure()) std::filesystem::remove(shot);  // else kept for a look
}

}  // namespace
}  // namespace ember::testing
