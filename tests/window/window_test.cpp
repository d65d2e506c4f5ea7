// Opens the front end's demo in a real window, writes a screenshot of each sample scene, and checks
// that the pictures hold a drawn scene: many colours, none covering nearly everything.
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_map>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stb_image.h>

namespace {

struct ImageSummary {
    int width = 0, height = 0;
    std::size_t distinctColours = 0;  // after dropping the low 3 bits of each channel
    double largestShare = 1.0;        // of the most common colour
};

ImageSummary Summarize(const std::filesystem::path& path) {
    ImageSummary summary;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &summary.width, &summary.height, &channels, 3);
    if (pixels == nullptr) return summary;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    const std::size_t total = static_cast<std::size_t>(summary.width) * static_cast<std::size_t>(summary.height);
    for (std::size_t i = 0; i < total; ++i) {
        const unsigned char* p = pixels + i * 3;
        ++counts[(static_cast<std::uint32_t>(p[0] >> 3) << 10) | (static_cast<std::uint32_t>(p[1] >> 3) << 5) | (p[2] >> 3)];
    }
    stbi_image_free(pixels);
    std::size_t largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    summary.distinctColours = counts.size();
    summary.largestShare = static_cast<double>(largest) / static_cast<double>(total);
    return summary;
}

class FrontDemoWindow : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontDemoWindow, DrawsASceneWithManyColours) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("ember-window-{}", ::getpid());
    std::filesystem::create_directories(folder);
    const std::filesystem::path shot = folder / fmt::format("{}.png", GetParam());
    const std::string command = fmt::format("'{}' --scene {} --frames 3 --screenshot '{}'", EMBER_FRONT_DEMO, GetParam(), shot.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const ImageSummary image = Summarize(shot);
    EXPECT_EQ(image.width, 720);
    EXPECT_EQ(image.height, 1280);
    // A flat clear colour, or a blank frame, has one colour; a drawn board has thousands.
    EXPECT_GT(image.distinctColours, 200u) << shot;
    EXPECT_LT(image.largestShare, 0.6) << shot;
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(SampleScenes, FrontDemoWindow, ::testing::Values("board", "arena"));

}  // namespace
