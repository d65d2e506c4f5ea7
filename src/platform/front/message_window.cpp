/*
 * Draws a text and a closing hint in a small fixed-size window and blocks until the player
 * dismisses it. ShowMessageWindow builds the assets, opens the window and makes the renderer, in
 * that order, and returns false if a step fails. Its loop then polls events through IsClosing and
 * draws a fresh MessageFrame each pass.
 */
#include "platform/front/message_window.h"

#include "platform/front/renderer.h"
#include "platform/front/screenshot.h"
#include "platform/front/window.h"
#include "platform/log/log.h"
#include "platform/render/render_assets.h"

namespace ember::front {
namespace {

constexpr glm::ivec2 kWindowSize{640, 400};  // window points: a dialog's size, not the game's
constexpr glm::vec3 kBackground{0.12f, 0.11f, 0.17f};
constexpr float kMarginPx = 40.0f;
constexpr float kTextPx = 30.0f;
constexpr float kHintPx = 22.0f;
constexpr const char* kCloseHint = "Click, or press Enter, to close";

// A click counts at its release, not its press. Moves, focus changes and resizes leave the window
// open.
bool IsClosing(const InputEvent& event) {
    return event.kind == InputKind::Quit || event.kind == InputKind::PointerUp || event.kind == InputKind::Back ||
           event.kind == InputKind::SubmitText || event.kind == InputKind::TextTyped;
}

render::FrameDraw MessageFrame(const std::string& text, glm::ivec2 size) {
    render::FrameDraw frame;
    frame.camera.viewport = size;
    frame.camera.clearColour = kBackground;
    // Sizes are set for a 400-pixel height and grow with the drawable: at 1280 × 800 the scale is
    // 2, so the margin is 80 px and the text 60 px. The message spans 25% to 95% of the height,
    // above the hint.
    const float scale = static_cast<float>(size.y) / static_cast<float>(kWindowSize.y);  // a high-density screen
    const glm::vec2 box{static_cast<float>(size.x) - 2.0f * kMarginPx * scale, static_cast<float>(size.y) * 0.7f};
    render::UiText message{.text = text, .position = {kMarginPx * scale, static_cast<float>(size.y) * 0.25f},
                           .size = box, .fontSizePx = kTextPx * scale, .align = render::TextAlign::Centre,
                           .verticalAlign = render::TextVAlign::Middle, .wraps = true};
    render::UiText hint{.text = kCloseHint, .position = {0.0f, kMarginPx * 0.5f * scale},
                        .size = {static_cast<float>(size.x), kHintPx * 2.0f * scale}, .fontSizePx = kHintPx * scale,
                        .colour = {0.75f, 0.75f, 0.8f, 1.0f}, .align = render::TextAlign::Centre};
    frame.ui.emplace_back(std::move(message));
    frame.ui.emplace_back(std::move(hint));
    return frame;
}

}  // namespace

bool ShowMessageWindow(const MessageWindowDesc& desc) {
#ifdef __EMSCRIPTEN__
    return false;  // the page's one thread must go back to the browser: a waiting loop would hang it
#endif
    auto assets = render::BuildRenderAssets();
    if (auto* error = std::get_if<render::FontError>(&assets)) {
        log::Line(error->Message());
        return false;
    }
    auto opened = Window::Open({.title = desc.title, .size = kWindowSize, .isResizable = false, .msaaSamples = 0});
    if (auto* error = std::get_if<WindowError>(&opened)) {
        log::Linef("no window for the message: {}", error->reason);
        return false;
    }
    Window& window = *std::get<std::unique_ptr<Window>>(opened);
    render::RenderAssets& art = std::get<render::RenderAssets>(assets);
    // Needs the window's GL context. Declared after the window and the assets, so it is destroyed
    // first, while both still exist.
    Renderer renderer(art.models, art.registries.poses, *art.sprites, art.glyphs, window.IsGlEs());
    if (!renderer.IsReady()) return false;
    for (bool isOpen = true; isOpen;) {
        // Once an event closes the window, later ones in the batch cannot reopen it; the frame
        // below is still drawn once more.
        for (const InputEvent& event : window.PollEvents()) isOpen = isOpen && !IsClosing(event);
        renderer.Draw(MessageFrame(desc.text, window.DrawableSize()));
        // Saved before Present, since a buffer swap can leave the back buffer undefined. This path
        // returns on the first pass, without waiting for the player.
        if (!desc.screenshot.empty()) {
            const std::string error = SaveScreenshot(desc.screenshot, window.DrawableSize());
            if (!error.empty()) log::Line(error);
            return error.empty();
        }
        window.Present();
        window.WaitForNextFrame();
    }
    return true;
}

}  // namespace ember::front
