// Render benchmark: run under a display (xvfb-run -a -s "-screen 0 720x1280x24" build/bench/render_bench).
// Prints, for the sample board (16 units) and the arena (7 zones of 16 units) at 720 x 1280:
// the median and 95th-percentile frame time (build + submit + finish on the GPU), the CPU time
// to build and submit a frame, and the time from starting the demo program to its first frame.
// The "world" line is a running scene (a board of 16 animated units, a fire, a HUD) taken through
// a runtime frame and the scene frame, as the game's window does: its CPU figure is game update +
// scene-to-frame + submission.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "content/art/game_art.h"
#include "platform/front/renderer.h"
#include "platform/front/window.h"
#include "platform/host/platform_host.h"
#include "platform/render/render_assets.h"
#include "samples/sample_frames.h"
#include "samples/sample_scene.h"
#include "platform/render/scene_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
// These frames are drawn in full but left out of the figures, so one-time costs of the first draws
// do not skew them.
constexpr int kWarmUpFrames = 10;
// With 150 samples the median is the 75th smallest value (index 74) and the 95th percentile the
// 142nd (index 141).
constexpr int kMeasuredFrames = 150;
constexpr int kStartupRuns = 5;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its own copy, so sorting leaves the caller's samples in order. The index is cut down to a
// whole number with no interpolation: five values at p = 0.5 give index 2, the middle one. The
// list must not be empty, since size() - 1 is unsigned and would wrap.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// Two clock readings split each frame: the CPU figure stops once Draw returns, the frame figure
// once glFinish does. Present comes after both, so showing the picture is never counted.
void MeasureScene(const char* name, bool isArena, ember::front::Window& window, ember::front::Renderer& renderer,
                  const ember::render::ModelLibrary& models) {
    std::vector<double> frame, cpu;
    for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
        window.PollEvents();
        const auto start = Clock::now();
        // Scene time follows the frame number and not the clock, so a slow machine draws the same
        // pictures as a fast one; the last frame, 159, is at 2.65 s.
        const float seconds = static_cast<float>(i) / 60.0f;
        const auto draw = isArena ? ember::render::BuildArenaSample(models, window.DrawableSize(), seconds)
                                  : ember::render::BuildBoardSample(models, window.DrawableSize(), seconds);
        renderer.Draw(draw);
        const auto submitted = Clock::now();
        glFinish();  // software GL: the frame is drawn when this returns
        const auto finished = Clock::now();
        window.Present();
        if (i < kWarmUpFrames) continue;
        cpu.push_back(Ms(submitted - start));
        frame.push_back(Ms(finished - start));
    }
    // Read after the loop, so the counts describe the last frame drawn and are not averages.
    const auto& stats = renderer.LastStats();
    std::printf("%-6s frame median %6.2f ms  p95 %6.2f ms | build+submit median %5.2f ms  p95 %5.2f ms | %d meshes, %d culled, %d draw calls, %lld triangles\n",
                name, Percentile(frame, 0.5), Percentile(frame, 0.95), Percentile(cpu, 0.5), Percentile(cpu, 0.95), stats.meshesDrawn,
                stats.meshesCulled, stats.drawCalls, static_cast<long long>(stats.triangles));
}

void MeasureWorld(ember::front::Window& window, ember::front::Renderer& renderer, const ember::render::RenderAssets& assets) {
    ember::PlatformHost platform;
    ember::Runtime& runtime = platform.GetRuntime();
    runtime.LoadScene({"World", {ember::render::BuildSampleScene}});
    runtime.SetScreenSize(window.DrawableSize());
    // Kept outside the loop because each frame fills the same object again and the closing line
    // reports the last frame's counts from it.
    ember::render::FrameDraw draw;
    std::vector<double> frame, cpu, build;
    for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
        window.PollEvents();
        const auto start = Clock::now();
        Clock::duration building{};
        // The frame is built and drawn inside the callback, so the time until RunFrame returns
        // covers update, build and submission together.
        runtime.RunFrame(1.0f / 60.0f, [&] {
            const auto buildStart = Clock::now();
            ember::render::BuildSceneFrame(runtime, assets.models, assets.registries, draw);
            // Taken before Draw, so this share holds the scene-to-frame work without the
            // submission.
            building = Clock::now() - buildStart;
            renderer.Draw(draw);
        });
        const auto submitted = Clock::now();
        glFinish();
        const auto finished = Clock::now();
        window.Present();
        if (i < kWarmUpFrames) continue;
        cpu.push_back(Ms(submitted - start));
        build.push_back(Ms(building));
        frame.push_back(Ms(finished - start));
    }
    std::printf("%-6s frame median %6.2f ms  p95 %6.2f ms | update+build+submit median %5.2f ms  p95 %5.2f ms (scene to frame %.3f ms) | %zu meshes, %zu puffs, %zu UI items\n",
                "world", Percentile(frame, 0.5), Percentile(frame, 0.95), Percentile(cpu, 0.5), Percentile(cpu, 0.95), Percentile(build, 0.5),
                draw.meshes.size(), draw.particles.size(), draw.ui.size());
}

void MeasureStartup(const char* self) {
    // Looks next to the folder this program was started from: build/bench/render_bench gives
    // build/bench/../ember_front_demo.
    const std::string demo = (std::string(self).substr(0, std::string(self).rfind('/')) + "/../ember_front_demo");
    std::vector<double> wall;
    for (int i = 0; i < kStartupRuns; ++i) {
        const auto start = Clock::now();
        // The quotes keep a path with spaces in one piece. Each run overwrites the log, so the
        // line printed at the end comes from the last run.
        const std::string command = fmt::format("'{}' --frames 1 2>/tmp/ember_render_bench_startup.log", demo);
        if (std::system(command.c_str()) != 0) {
            std::printf("startup: %s failed\n", demo.c_str());
            return;
        }
        // The time includes starting the shell and the demo's own shutdown, so it is longer than
        // the time to the first frame.
        wall.push_back(Ms(Clock::now() - start));
    }
    std::printf("startup: whole demo run with one frame (process start to exit) median %.0f ms; the demo's own log line:\n", Percentile(wall, 0.5));
    // grep writes to the same output directly; without the flush its line could come out ahead of
    // the heading still held in this program's buffer.
    std::fflush(stdout);
    std::system("grep 'first frame' /tmp/ember_render_bench_startup.log");
}

}  // namespace

int main(int, char** argv) {
    const auto assetsStart = Clock::now();
    auto built = ember::render::BuildRenderAssets(
        {.fonts = {}, .addArt = [](ember::render::RenderAssets& assets) { ember::art::AddGameArtFrom(assets, EMBER_CONTENT_DIR); }});
    if (auto* error = std::get_if<ember::render::FontError>(&built)) {
        std::printf("%s\n", error->Message().c_str());
        return 1;
    }
    auto& assets = std::get<ember::render::RenderAssets>(built);
    const glm::ivec2 mainSheet = assets.sprites->SheetSize(ember::render::kMainSheet);
    std::printf("assets (models, glyphs, sprites) built in %.1f ms; the main sprite sheet is %d x %d\n", Ms(Clock::now() - assetsStart),
                mainSheet.x, mainSheet.y);
    // Each pass opens its own window and renderer, and the renderer, declared later, is destroyed
    // before the window it draws to. The assets are built once and shared by both passes.
    for (int samples : {4, 0}) {
        // With vsync on, waiting for the display could leak into the timings.
        auto opened = ember::front::Window::Open({.hasVsync = false, .msaaSamples = samples, .dropsMsaaOnSoftwareGl = false});
        if (auto* error = std::get_if<ember::front::WindowError>(&opened)) {
            std::printf("no window: %s\n", error->reason.c_str());
            return 1;
        }
        auto& window = *std::get<std::unique_ptr<ember::front::Window>>(opened);
        ember::front::Renderer renderer(assets.models, assets.registries.poses, *assets.sprites, assets.glyphs, window.IsGlEs());
        std::printf("-- %d x MSAA\n", samples);
        MeasureScene("board", false, window, renderer, assets.models);
        MeasureScene("arena", true, window, renderer, assets.models);
        MeasureWorld(window, renderer, assets);
    }
    // Runs after the loop, when both windows are closed, so the demo does not start beside an open
    // one.
    MeasureStartup(argv[0]);
    return 0;
}
