// Under a display: a sprite of an on-demand sheet shows its own pixels in the first frame that
// draws it, and the same again in the first frame after its texture was dropped.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/game_art.h"
#include "platform/front/renderer.h"
#include "platform/front/window.h"
#include "platform/render/render_assets.h"
#include "platform/render/sheet_residency.h"
#include "samples/sample_frames.h"
#include "gl_target.h"

namespace ember::front {
namespace {

constexpr glm::ivec2 kSize{720, 1280};
constexpr const char* kPicture = "unit_DragonLVL5";

render::FrameDraw FrameWith(std::vector<const char*> sprites) {
    render::FrameDraw frame;
    frame.camera.viewport = kSize;
    float x = 20.0f;
    for (const char* sprite : sprites) {
        frame.ui.push_back(render::RectQuad({x, 400}, {300, 300}, sprite));
        x += 340.0f;
    }
    return frame;
}

// The picture's mean colour on screen, and the sprite's own over the clear colour: the quad shows
// the sprite, scaled, so the two agree unless it shows something else (another sheet's pixels, the
// placeholder, nothing).
glm::vec3 DrawnMean(const std::vector<std::uint8_t>& rgba, const render::UiQuad& picture) {
    const glm::ivec2 min(picture.corners[0]), max(picture.corners[2]);
    glm::dvec3 sum(0.0);
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + static_cast<std::size_t>(x)) * 4;
            sum += glm::dvec3(rgba[i], rgba[i + 1], rgba[i + 2]);
        }
    }
    return glm::vec3(sum / static_cast<double>((max.x - min.x) * (max.y - min.y)));
}

glm::vec3 SpriteMean(const render::SpriteAtlas& sprites, const char* name, glm::vec3 clearColour) {
    const render::SpriteRect rect = sprites.Find(name);
    const glm::ivec2 sheet = sprites.SheetSize(rect.sheet);
    const glm::ivec2 at(glm::round(rect.uvMin * glm::vec2(sheet) - 0.5f));
    const std::vector<std::uint8_t> pixels = sprites.SheetPixels(rect.sheet);
    glm::dvec3 sum(0.0);
    for (int y = at.y; y < at.y + rect.size.y; ++y) {
        for (int x = at.x; x < at.x + rect.size.x; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.x) + static_cast<std::size_t>(x)) * 4;
            const double alpha = pixels[i + 3] / 255.0;  // premultiplied
            sum += glm::dvec3(pixels[i], pixels[i + 1], pixels[i + 2]) + glm::dvec3(clearColour) * 255.0 * (1.0 - alpha);
        }
    }
    return glm::vec3(sum / static_cast<double>(rect.size.x * rect.size.y));
}

TEST(SpriteSheets, AnOnDemandSheetShowsItsSpritesInItsFirstFrameAndAgainAfterItWasDropped) {
    auto built = render::BuildRenderAssets({.fonts = {}, .addArt = [](render::RenderAssets& assets) { art::AddGameArtFrom(assets, EMBER_CONTENT_DIR); }});
    ASSERT_TRUE(std::holds_alternative<render::RenderAssets>(built));
    render::RenderAssets& assets = std::get<render::RenderAssets>(built);
    const std::size_t sheet = assets.sprites->Find(kPicture).sheet;
    ASSERT_TRUE(assets.sprites->IsOnDemand(sheet));
    auto opened = Window::Open({.isHidden = true, .hasVsync = false});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Window>>(opened)) << std::get<WindowError>(opened).reason;
    Window& window = *std::get<std::unique_ptr<Window>>(opened);
    Renderer renderer(assets.models, assets.registries.poses, *assets.sprites, assets.glyphs, window.IsGlEs());
    ASSERT_TRUE(renderer.IsReady());
    assets.sprites->ReleasePixels();  // as the window does: the main sheet lives on the GPU alone
    EXPECT_FALSE(renderer.IsSheetResident(sheet));

    const render::FrameDraw withPicture = FrameWith({"coin", kPicture}), withoutPicture = FrameWith({"coin"});
    GlTarget target(kSize);
    target.Bind();
    renderer.Draw(withPicture);
    EXPECT_EQ(renderer.LastStats().sheetsUploaded, 1);
    const std::vector<std::uint8_t> first = target.Pixels();
    const glm::vec3 drawn = DrawnMean(first, std::get<render::UiQuad>(withPicture.ui.back()));
    const glm::vec3 want = SpriteMean(*assets.sprites, kPicture, withPicture.camera.clearColour);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(drawn[channel], want[channel], 3.0f) << "channel " << channel;
    renderer.AdvanceFrame();

    for (std::int64_t frame = 1; frame < render::kSheetKeepFrames; ++frame) {
        renderer.Draw(withoutPicture);
        renderer.AdvanceFrame();
    }
    EXPECT_TRUE(renderer.IsSheetResident(sheet)) << "kept while the keep lasts";
    renderer.AdvanceFrame();  // a frame not drawn at all counts the same
    EXPECT_FALSE(renderer.IsSheetResident(sheet));

    renderer.Draw(withPicture);
    EXPECT_EQ(renderer.LastStats().sheetsUploaded, 1);
    EXPECT_EQ(target.Pixels(), first) << "the first frame back shows the same picture";
    renderer.Draw(withPicture);
    EXPECT_EQ(renderer.LastStats().sheetsUploaded, 0) << "resident now";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
}  // namespace ember::front
