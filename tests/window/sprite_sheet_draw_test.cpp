// Under a display: a sprite of an on-demand sheet shows its own pixels in the first frame that
// draws it, again in the first frame after its texture was dropped, and never the placeholder.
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

// Pixels of the placeholder's magenta, and pixels that differ from the clear colour.
struct Census {
    std::size_t magenta = 0, painted = 0;
};

Census CountPixels(const std::vector<std::uint8_t>& rgba, const render::FrameDraw& frame) {
    const glm::ivec3 clear(glm::round(frame.camera.clearColour * 255.0f));
    Census census;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const glm::ivec3 pixel(rgba[i], rgba[i + 1], rgba[i + 2]);
        census.magenta += pixel.r > 200 && pixel.g < 60 && pixel.b > 200;
        census.painted += glm::any(glm::greaterThan(glm::abs(pixel - clear), glm::ivec3(8)));
    }
    return census;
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
    const Census census = CountPixels(first, withPicture);
    EXPECT_EQ(census.magenta, 0u) << "the picture, not the placeholder";
    EXPECT_GT(census.painted, 2u * 300u * 300u / 4u) << "the coin and the dragon both show";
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
