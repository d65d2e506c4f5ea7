// Under a display: a frame drawn over the one before it only inside the region its breathing units
// reach (Renderer::PosedRegion) must come out as the same pixels as the frame drawn whole.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "content/art/game_art.h"
#include "platform/front/renderer.h"
#include "platform/front/window.h"
#include "platform/render/frame_change.h"
#include "platform/render/render_assets.h"
#include "samples/sample_frames.h"
#include "gl_target.h"

namespace ember::front {
namespace {

constexpr glm::ivec2 kSize{720, 1280};

TEST(PartialDraw, BreathingUnitsRedrawnInTheirRegionMatchTheWholeFrame) {
    auto built = render::BuildRenderAssets({.fonts = {}, .addArt = [](render::RenderAssets& assets) { art::AddGameArtFrom(assets, EMBER_CONTENT_DIR); }});
    ASSERT_TRUE(std::holds_alternative<render::RenderAssets>(built));
    render::RenderAssets& assets = std::get<render::RenderAssets>(built);
    auto opened = Window::Open({.isHidden = true, .hasVsync = false});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Window>>(opened)) << std::get<WindowError>(opened).reason;
    Window& window = *std::get<std::unique_ptr<Window>>(opened);
    Renderer renderer(assets.models, assets.registries.poses, *assets.sprites, assets.glyphs, window.IsGlEs());
    ASSERT_TRUE(renderer.IsReady());

    // The board as drawn, and a moment later with two of its units in a new pose, all else held.
    const render::FrameDraw drawn = render::BuildBoardSample(assets.models, kSize, 0.0f);
    const render::FrameDraw later = render::BuildBoardSample(assets.models, kSize, 0.45f);
    render::FrameDraw next = drawn;
    int posed = 0;
    for (std::size_t i = 0; i < next.meshes.size() && posed < 2; ++i) {
        if (next.meshes[i].pose == later.meshes[i].pose) continue;
        next.meshes[i].pose = later.meshes[i].pose;
        ++posed;
    }
    ASSERT_EQ(posed, 2);
    ASSERT_EQ(render::ChangeBetween(drawn, next, &assets.models), render::FrameChange::PosesOnly);
    const std::optional<PixelBox> region = renderer.PosedRegion(drawn, next);
    ASSERT_TRUE(region.has_value());
    EXPECT_LT(region->size.x * region->size.y, kSize.x * kSize.y / 4) << "two units take a small part of the screen";

    GlTarget partial(kSize), whole(kSize);
    // Drawn over the earlier frame inside the region only ...
    partial.Bind();
    renderer.Draw(drawn);
    renderer.Draw(next, region);
    const std::vector<std::uint8_t> fromRegion = partial.Pixels();
    // ... and drawn whole.
    whole.Bind();
    renderer.Draw(next);
    const std::vector<std::uint8_t> fromWhole = whole.Pixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    std::size_t differing = 0;
    for (std::size_t i = 0; i < fromWhole.size(); ++i) differing += fromRegion[i] != fromWhole[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // The region did matter: the earlier frame differs from the later one inside it.
    whole.Bind();
    renderer.Draw(drawn);
    EXPECT_NE(whole.Pixels(), fromWhole);
}

}  // namespace
}  // namespace ember::front
