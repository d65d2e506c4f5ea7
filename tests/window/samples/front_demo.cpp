/*
 * Opens a window and shows one of three samples in a loop until it is closed or a frame count runs
 * out. The options are parsed first, then assets build on a second thread while the window opens,
 * and both results are joined before the renderer is made. Each pass polls input, updates sound,
 * builds a FrameDraw for the chosen sample, draws it and presents it. The board and arena are
 * rebuilt from elapsed time, while the world sample steps a runtime whose scene is turned into the
 * same kind of FrameDraw.
 */
#include "samples/front_demo.h"

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "platform/front/audio_out.h"
#include "platform/front/renderer.h"
#include "platform/front/screenshot.h"
#include "platform/front/window.h"
#include "platform/host/platform_host.h"
#include "platform/log/log.h"
#include "platform/render/render_assets.h"
#include "samples/sample_frames.h"
#include "samples/sample_scene.h"
#include "platform/render/scene_frame.h"

namespace ember::front {
namespace {

enum class DemoScene { Board, Arena, World };

// An empty screenshot path means no file is written. A path takes effect together with a positive
// frame count, because the run loop saves on the last counted frame.
struct DemoOptions {
    DemoScene scene = DemoScene::Board;
    long frames = -1;  // −1: until closed
    std::string screenshot;
};

// Returns nullopt after logging the bad value, which RunFrontDemo turns into exit code 2. When an
// option is repeated the last value wins.
std::optional<DemoOptions> ParseOptions(int argc, char** argv) {
    DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--scene" && hasValue) {
            const std::string_view scene = argv[++i];
            if (scene == "board") options.scene = DemoScene::Board;
            else if (scene == "arena") options.scene = DemoScene::Arena;
            else if (scene == "world") options.scene = DemoScene::World;
            else {
                log::Linef("--scene takes board, arena or world, not {}", scene);
                return std::nullopt;
            }
        } else if (arg == "--frames" && hasValue) {
            // std::stol throws on text that is not a number and on one out of range; both become
            // 0, so the check below rejects them with the same message as 0 or −5. The index has
            // already moved on, so argv[i] names the bad value.
            try {
                options.frames = std::stol(argv[++i]);
            } catch (const std::exception&) {
                options.frames = 0;
            }
            if (options.frames < 1) {
                log::Linef("--frames takes a positive count, not {}", argv[i]);
                return std::nullopt;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        }
        // Other options belong to the rest of the program.
    }
    return options;
}

}  // namespace

int RunFrontDemo(int argc, char** argv, const DemoArt& art) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<DemoOptions> options = ParseOptions(argc, argv);
    if (!options) return 2;
    // Models, glyphs and sprites build while SDL opens the window and the driver makes a context.
    auto assetsFuture = std::async(std::launch::async, [&art] { return render::BuildRenderAssets({.fonts = {}, .addArt = art.addArt}); });
    auto opened = Window::Open();
    // Both results are collected before either is checked, so a failed window still waits for the
    // build, and the window error is the one reported if both fail.
    auto built = assetsFuture.get();
    if (auto* error = std::get_if<WindowError>(&opened)) {
        log::Linef("no window: {}", error->reason);
        return 1;
    }
    if (auto* error = std::get_if<render::FontError>(&built)) {
        log::Line(error->Message());
        return 1;
    }
    Window& window = *std::get<std::unique_ptr<Window>>(opened);
    render::RenderAssets& assets = std::get<render::RenderAssets>(built);
    // Declared after the window and the assets, so on return the renderer is destroyed before
    // them.
    Renderer renderer(assets.models, assets.registries.poses, *assets.sprites, assets.glyphs, window.IsGlEs());
    if (!renderer.IsReady()) return 1;

    // The location's music bed, faded in: it also shows that a machine without sound runs on.
    // Opened after the first frame: looking for a sound device can take a noticeable while.
    std::unique_ptr<AudioOut> audio;
    const std::vector<AudioSourceState> music = {{.clip = options->scene == DemoScene::Arena ? "music_grassland" : "music_orchard", .isPlaying = true, .volume = 0.6f, .loops = true}};
    // The world sample runs as the game does: a runtime whose scene is drawn through the scene frame.
    PlatformHost platform;
    Runtime& runtime = platform.GetRuntime();
    if (options->scene == DemoScene::World) runtime.LoadScene({"World", {render::BuildSampleScene}});
    render::FrameDraw draw;
    auto previous = std::chrono::steady_clock::now();
    bool isRunning = true;
    // With --frames 3 the passes are 0, 1 and 2: sound opens on pass 1 and pass 2 counts as the
    // last.
    for (long frame = 0; isRunning && (options->frames < 0 || frame < options->frames); ++frame) {
        for (const InputEvent& event : window.PollEvents()) {
            // Quitting ends the loop after this pass, so the current frame is still drawn and
            // presented.
            if (event.kind == InputKind::Quit || event.kind == InputKind::Back) isRunning = false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (frame == 1) audio = AudioOut::Open({.makeClips = art.makeClips, .makeClip = art.makeClip});
        // A null audio skips the sound and the loop goes on. The step is the time since the
        // previous pass began.
        if (audio) audio->Apply(music, std::chrono::duration<float>(now - previous).count());
        previous = now;
        const float seconds = std::chrono::duration<float>(now - start).count();
        const glm::ivec2 size = window.DrawableSize();
        switch (options->scene) {
            case DemoScene::Board: draw = render::BuildBoardSample(assets.models, size, seconds); break;
            case DemoScene::Arena: draw = render::BuildArenaSample(assets.models, size, seconds); break;
            case DemoScene::World:
                runtime.SetScreenSize(size);
                // The world gets a fixed step of 1/60 s instead of measured time, so its progress
                // depends on the number of frames; the other samples follow the clock.
                runtime.RunFrame(1.0f / 60.0f, [&] { render::BuildSceneFrame(runtime, assets.models, assets.registries, draw); });
                break;
        }
        renderer.Draw(draw);
        if (frame == 0) {
            log::Linef("first frame drawn {} ms after the demo started",
                       std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        }
        const bool isLast = options->frames > 0 && frame + 1 == options->frames;
        if (isLast && !options->screenshot.empty()) {
            // Saved between Draw and Present, because GL leaves the back buffer's contents
            // undefined after a swap. An empty string means success.
            const std::string error = SaveScreenshot(options->screenshot, size);
            if (!error.empty()) {
                log::Line(error);
                return 1;
            }
        }
        window.Present();
        if (!isLast) window.WaitForNextFrame();
    }
    return 0;
}

}  // namespace ember::front
