#include "app/window_runner.h"

#include <ctime>
#ifndef __EMSCRIPTEN__
#include <malloc.h>
#endif
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_stats.h"
#include "app/game_host.h"
#include "app/scenario_runner.h"
#include "content/art/game_art.h"
#include "content/art/game_sounds.h"
#include "content/loading_scene.h"
#include "platform/front/audio_out.h"
#include "platform/front/audio_sources.h"
#include "platform/front/haptics_out.h"
#include "platform/front/renderer.h"
#include "platform/front/screenshot.h"
#include "platform/front/window.h"
#include "platform/log/log.h"
#include "platform/render/draw_pacer.h"
#include "platform/render/frame_change.h"
#include "platform/render/render_assets.h"
#include "platform/render/scene_frame.h"
#include "platform/runtime/background_launch.h"
#include "platform/runtime/background_pause.h"
#include "platform/runtime/game_object.h"
#include "platform/host/platform_host.h"
#include "platform/ui/ui_elements.h"
#include "platform/video/video_player.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "app/web/page_probe.h"
#endif

namespace ember::app {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr float kMaxAmplitude = 255.0f;  // the haptics wrapper's strongest pulse
// Opening the sound device and the rumble can take a noticeable while (a sound server that does
// not answer): after the first frame, so the loading screen is already up.
constexpr std::int64_t kOpenDevicesAtFrame = 1;
// Frames per second while minimised: nothing is drawn and the game is paused, but the sound's
// fades and the window's events still want a frame now and then.
constexpr int kMinimisedFps = 10;

double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Loading paints sprites, builds models and compiles shaders in large scratch blocks. By default
// glibc raises its threshold for mapping a block on its own each time such a block is freed, so
// later ones land in the heap and stay resident once freed (17 MB of the window's peak). A fixed
// threshold hands every block over 256 KB back to the system when it is freed; the frame's own
// buffers keep their capacity from frame to frame, so nothing per frame pays for it.
void KeepLargeBlocksApart() {
#ifndef __EMSCRIPTEN__  // the page's one heap maps nothing of its own
    constexpr int kOwnMappingBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

// The sprites were painted on helper threads, and glibc keeps what each one freed in its own
// arena, among the few blocks that stay: pages resident for the rest of the run (about 0.7 MB).
// Once the assets are on the GPU nothing of that painting is needed again.
void ReturnFreedPainting() {
#ifndef __EMSCRIPTEN__
    malloc_trim(0);
#endif
}

std::filesystem::path NextScreenshotPath(const files::DataFolder& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder.ScreenshotsFolder() / fmt::format("emberclash-{}.png", stamp);
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder.ScreenshotsFolder() / fmt::format("emberclash-{}-{}.png", stamp, n);
    return path;
}

// The loading screen is worth a picture once its intro clip has faded in fully.
bool IsIntroShown(Runtime& runtime) {
    if (runtime.ActiveScene().Name() != content::kLoadingSceneName) return false;
    bool isShown = false;
    runtime.ActiveScene().ForEachObject([&](GameObject& object) {
        const auto* player = object.GetComponent<VideoPlayer>();
        isShown |= player != nullptr && player->IsActiveAndEnabled() && player->targetCameraAlpha >= 1.0f;
    });
    return isShown;
}

class WindowGame : public ScenarioDriver {
public:
    WindowGame(front::Window& window, render::RenderAssets& assets, GameHost& host, const WindowRunDesc& desc, FrameStats& stats)
        : window_(window), assets_(assets), host_(host), desc_(desc), stats_(stats),
          renderer_(assets.models, assets.registries.poses, *assets.sprites, assets.glyphs, window.IsGlEs()), pause_(host.Background()),
          isScripted_(desc.script != nullptr), bootScreenshot_(desc.options.bootScreenshot) {
        assets_.sprites->ReleasePixels();  // on the GPU now; the game's one renderer never reads them again
        ReturnFreedPainting();
        host_.GetRuntime().SetScreenSize(window_.DrawableSize());
        host_.GetHaptics().SetOutput([this](const HapticPulse& pulse) {
            if (haptics_) haptics_->Pulse(pulse.milliseconds, static_cast<float>(pulse.amplitude) / kMaxAmplitude);
        });
    }
    ~WindowGame() override { host_.GetHaptics().SetOutput({}); }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    [[nodiscard]] bool IsReady() const { return renderer_.IsReady(); }

    /// Until the window closes or the game asks to stop.
    int Play() {
#ifdef __EMSCRIPTEN__
        // The browser owns the loop: it asks for a frame per display refresh. This call never
        // returns, and the callers' locals stay alive for the page's life.
        browserPrevious_ = SteadyClock::now();
        emscripten_set_main_loop_arg([](void* game) { static_cast<WindowGame*>(game)->BrowserFrame(); }, this, 0, true);
#endif
        auto previous = SteadyClock::now();
        while (!isClosed_ && !host_.GetRuntime().QuitStatus()) {
            const auto now = SteadyClock::now();
            Frame(std::chrono::duration<float>(now - previous).count());
            previous = now;
        }
        return host_.GetRuntime().QuitStatus().value_or(0);
    }

    bool StepFrame() override {
        Frame(kHeadlessFrameTime);
        return !isClosed_;
    }

    std::string Screenshot(const std::filesystem::path& file) override {
        // The frame on screen is gone from the back buffer once presented: draw the latest one
        // again, unshown (the last frame built may not have been drawn).
        if (!hasDrawn_) render::BuildSceneFrame(host_.GetRuntime(), assets_.models, assets_.registries, built_);
        renderer_.Draw(isBuiltNewer_ || !hasDrawn_ ? built_ : frame_);
        isBackBufferCurrent_ = false;  // it holds the picture read back now, not the one on screen
        const std::string error = front::SaveScreenshot(file, frame_.camera.viewport);
        if (error.empty()) log::Linef("screenshot {}", file.string());
        return error;
    }

private:
#ifdef __EMSCRIPTEN__
    void BrowserFrame() {
        const auto now = SteadyClock::now();
        Frame(std::chrono::duration<float>(now - browserPrevious_).count());
        browserPrevious_ = now;
        if (isClosed_ || host_.GetRuntime().QuitStatus()) emscripten_cancel_main_loop();
    }
    SteadyClock::time_point browserPrevious_;
#endif

    void Frame(float gameSeconds) {
        const auto start = SteadyClock::now();
        const double realSeconds = hasFrameStart_ ? std::chrono::duration<double>(start - frameStart_).count() : 0.0;
        HandleEvents();
        if (isClosed_) return;
        Runtime& runtime = host_.GetRuntime();
        window_.SetTargetFps(isMinimised_ ? kMinimisedFps : runtime.GetClock().TargetFrameRate());
        const double cpuStart = ThreadCpuMs();
        buildCpuMs_ = submitCpuMs_ = 0.0;
        isDrawnThisFrame_ = false;
        if (HasPendingInput()) pacer_.Wake();
        host_.RunFrame(gameSeconds, [this] { Draw(); });
        renderer_.AdvanceFrame();  // drawn or not: a still screen also lets unseen sprite sheets go
        host_.Input().DropUnclaimedBack();
        const double gameCpuMs = ThreadCpuMs() - cpuStart - buildCpuMs_ - submitCpuMs_;
        PlaySound(static_cast<float>(realSeconds));
        if (isDrawnThisFrame_) window_.Present();
        OpenDevicesWhenDue(runtime.GetClock().FrameCount());
        const auto presented = SteadyClock::now();
        if (hasFrameStart_) {
            stats_.AddFrame(shownScene_, {.intervalMs = realSeconds * 1000.0, .busyMs = Ms(presented - start), .gameCpuMs = gameCpuMs,
                                          .buildCpuMs = buildCpuMs_, .submitCpuMs = submitCpuMs_, .isDrawn = isDrawnThisFrame_});
        }
        frameStart_ = start;
        hasFrameStart_ = true;
        window_.WaitForNextFrame();
    }

    void HandleEvents() {
        Runtime& runtime = host_.GetRuntime();
        const bool wasPaused = pause_.IsPaused();
        for (const front::InputEvent& event : window_.PollEvents()) {
            using front::InputKind;
            switch (event.kind) {
                case InputKind::Quit: isClosed_ = true; break;
                case InputKind::Resized:
                    runtime.SetScreenSize(event.size);
                    RedrawInFull();
                    break;
                case InputKind::Exposed: RedrawInFull(); break;
                case InputKind::Screenshot: isScreenshotAsked_ = true; break;
                case InputKind::ToggleFullscreen: break;  // the window has switched; a Resized follows
                case InputKind::Minimised:
                    isMinimised_ = true;
                    if (!isScripted_) pause_.Minimised();
                    break;
                case InputKind::Restored:
                    isMinimised_ = false;
                    RedrawInFull();
                    if (!isScripted_) pause_.Restored();
                    break;
                default:
                    if (!isScripted_) HandlePlayerInput(event);
                    break;
            }
        }
        if (pause_.IsPaused() != wasPaused) log::Line(pause_.IsPaused() ? "window in the background: game paused" : "window back in front: game running");
    }

    // The window's picture or its buffers may be gone (uncovered, resized, back from the
    // background): the next frame is drawn, and drawn whole.
    void RedrawInFull() {
        pacer_.Invalidate();
        isBackBufferCurrent_ = false;
    }

    void HandlePlayerInput(const front::InputEvent& event) {
        using front::InputKind;
        InputQueue& input = host_.Input();
        switch (event.kind) {
            case InputKind::PointerDown: input.Push({PointerPhase::Press, event.position}); break;
            case InputKind::PointerMove: input.Push({PointerPhase::Move, event.position}); break;
            case InputKind::PointerUp: input.Push({PointerPhase::Release, event.position}); break;
            case InputKind::Joystick: input.SetKeyAxes(event.axes); break;
            case InputKind::Back: input.RequestBack(); break;
            case InputKind::TextTyped: input.PushText({TextPhase::Typed, event.text}); break;
            case InputKind::DeleteBack: input.PushText({TextPhase::DeleteBack, {}}); break;
            case InputKind::SubmitText: input.PushText({TextPhase::Submit, {}}); break;
            case InputKind::FocusLost: pause_.FocusLost(); break;
            case InputKind::FocusGained: pause_.FocusGained(); break;
            default: break;
        }
    }

    // Whether anything reached the game since the last frame: the window's pointer, keys and text,
    // or a script's, which push into the same queue.
    bool HasPendingInput() {
        const InputQueue& input = host_.Input();
        return !input.IsEmpty() || !input.PendingText().empty() || input.IsBackRequested() || input.HeldAxes() != glm::vec2(0.0f) ||
               input.KeyAxes() != glm::vec2(0.0f);
    }

    void Draw() {
        if (isMinimised_) return;
        Runtime& runtime = host_.GetRuntime();
        const double buildStart = ThreadCpuMs();
        render::BuildSceneFrame(runtime, assets_.models, assets_.registries, built_);
        const double submitStart = ThreadCpuMs();
        buildCpuMs_ = submitStart - buildStart;
        if (isScreenshotAsked_ || (bootScreenshot_ && IsIntroShown(runtime))) pacer_.Invalidate();  // the picture is read back below
        const render::FrameChange change = hasDrawn_ ? render::ChangeBetween(frame_, built_, &assets_.models, &assets_.registries.poses) : render::FrameChange::Other;
        if (!pacer_.ShouldDraw(change)) {
            isBuiltNewer_ = true;
            return;
        }
        // A kept back buffer still shows the frame drawn last: only the breathing units need drawing.
        std::optional<front::PixelBox> only;
        if (change == render::FrameChange::PosesOnly && isBackBufferCurrent_ && window_.KeepsBackBuffer()) {
            only = renderer_.PosedRegion(frame_, built_);
        }
        std::swap(frame_, built_);
        isBuiltNewer_ = false;
        isDrawnThisFrame_ = true;
        renderer_.Draw(frame_, only);
        isBackBufferCurrent_ = true;
        submitCpuMs_ = ThreadCpuMs() - submitStart;
        NoteShown(runtime);
        if (isScreenshotAsked_) {
            isScreenshotAsked_ = false;
            const std::string error = front::SaveScreenshot(NextScreenshotPath(desc_.folder), frame_.camera.viewport);
            log::Line(error.empty() ? "screenshot saved in the data folder's screenshots/" : error);
        }
        if (bootScreenshot_ && IsIntroShown(runtime)) {
            const std::string error = front::SaveScreenshot(*bootScreenshot_, frame_.camera.viewport);
            log::Line(error.empty() ? fmt::format("loading screen written to {}", bootScreenshot_->string()) : error);
            bootScreenshot_.reset();
        }
    }

    void NoteShown(Runtime& runtime) {
        const auto now = SteadyClock::now();
        if (!hasDrawn_) {
            hasDrawn_ = true;
            stats_.FirstFrameDrawn(now);
            log::Linef("first frame drawn {:.0f} ms after start", *stats_.FirstFrameMs());
        }
        const std::string& scene = runtime.ActiveScene().Name();
        if (scene == shownScene_) return;
        shownScene_ = scene;
        stats_.SceneShown(scene, now);
        log::Linef("scene {} shown {:.0f} ms after start", scene, Ms(now - desc_.mainStart));
    }

    void PlaySound(float realSeconds) {
        if (!audio_) return;
        audio_->Apply(channels_.Gather(host_.GetRuntime(), pause_.Volume()), realSeconds);
    }

    void OpenDevicesWhenDue(std::int64_t frame) {
        if (frame != kOpenDevicesAtFrame || audio_) return;
        audio_ = front::AudioOut::Open({.makeClips = art::SynthesizeShortSounds, .makeClip = art::SynthesizeGameSound});
        haptics_ = front::HapticsOut::Open();
    }

    front::Window& window_;
    render::RenderAssets& assets_;
    GameHost& host_;
    const WindowRunDesc& desc_;
    FrameStats& stats_;
    front::Renderer renderer_;
    std::unique_ptr<front::AudioOut> audio_;
    std::unique_ptr<front::HapticsOut> haptics_;
    front::AudioSourceChannels channels_;
    BackgroundPause& pause_;  // borrowed: the host owns it, so a script's `background` lines share it
    render::FrameDraw frame_;  // the last frame drawn, kept for screenshots and to compare the next one with
    render::FrameDraw built_;  // this frame's, drawn or not
    render::DrawPacer pacer_;
    const bool isScripted_;
    std::optional<std::filesystem::path> bootScreenshot_;
    // The previous frame's start, to measure the interval. A time point and a flag rather than an
    // optional: g++ 12 at -O3 takes the optional's assignment from a local for a dangling pointer.
    SteadyClock::time_point frameStart_{};
    bool hasFrameStart_ = false;
    std::string shownScene_;
    double buildCpuMs_ = 0.0, submitCpuMs_ = 0.0;
    bool hasDrawn_ = false;
    bool isDrawnThisFrame_ = false;
    bool isBackBufferCurrent_ = false;  // the back buffer holds frame_ in full
    bool isBuiltNewer_ = false;  // the last frame built was not drawn: built_ is newer than frame_
    bool isClosed_ = false;
    bool isMinimised_ = false;
    bool isScreenshotAsked_ = false;
};

// What one run in the window owns, destroyed in the reverse order of making, as locals are.
// In the browser the frame loop outlives RunInWindow (the page unwinds the stack under it), so
// there the run's objects, and copies of what the caller lent, are kept for the page's life.
class RunObjects {
public:
    RunObjects() = default;
    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;
    ~RunObjects() {
        while (!objects_.empty()) objects_.pop_back();
    }

    template <typename T, typename... Args>
    T& Make(Args&&... args) {
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        T& made = *object;
        objects_.push_back(std::move(object));
        return made;
    }

private:
    std::vector<std::shared_ptr<void>> objects_;
};

using BuiltAssets = std::variant<render::RenderAssets, render::FontError>;
using AssetsFuture = std::future<BuiltAssets>;

// The rest of a run once the window is open, the game has booted and the render assets are
// built: the game's frames (or the scenario's).
int PlayWithAssets(RunObjects& objects, const WindowRunDesc& desc, FrameStats& stats, front::Window& window,
                   GameHost& host, BuiltAssets& built) {
    if (auto* error = std::get_if<render::FontError>(&built)) {
        log::Line(error->Message());
        return kNoWindow;
    }
    stats.AssetsReady(SteadyClock::now());
    render::RenderAssets& assets = std::get<render::RenderAssets>(built);
    int status = 0;
    WindowGame& game = objects.Make<WindowGame>(window, assets, host, desc, stats);
    if (!game.IsReady()) return kNoWindow;  // the log has the driver's message
    if (desc.script != nullptr) {
        ScenarioRunner runner(host, game, std::cout);
        status = runner.Run(*desc.script);
    } else {
        status = game.Play();
    }
    if (desc.options.frameStats) {
        const std::string error = stats.Write(*desc.options.frameStats, window.RendererName(), window.MsaaSamples());
        if (!error.empty()) log::Line(error);
    }
    return status;
}

#ifdef __EMSCRIPTEN__
// The page has one thread, and a task that holds it long keeps the page from painting and
// answering: the assets build a few steps per browser frame, within a budget, with the window's
// colour up. The game starts in the frame after the last step.
constexpr double kAssetStepBudgetMs = 6.0;

struct SteppedAssets {
    BuiltAssets* built = nullptr;
    render::LoadSteps steps;
    std::function<void()> play;
};

void BuildAssetsOverFrames(SteppedAssets& stepped) {
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto& load = *static_cast<SteppedAssets*>(arg);
            const double start = emscripten_get_now();
            if (!load.steps.IsDone()) {
                load.steps.RunWhile([start] { return emscripten_get_now() - start < kAssetStepBudgetMs; });
                return;
            }
            emscripten_cancel_main_loop();
            load.play();
        },
        &stepped, 0, true);
}
#endif

}  // namespace

int RunInWindow(const WindowRunDesc& lent) {
    KeepLargeBlocksApart();
#ifdef __EMSCRIPTEN__
    RunObjects& objects = *new RunObjects;  // never freed: the page's loop uses them to the end
    const script::Script* script = lent.script != nullptr ? &objects.Make<script::Script>(*lent.script) : nullptr;
    const WindowRunDesc& desc = objects.Make<WindowRunDesc>(WindowRunDesc{
        .options = objects.Make<Options>(lent.options), .folder = objects.Make<files::DataFolder>(lent.folder),
        .script = script, .mainStart = lent.mainStart});
#else
    RunObjects objects;
    const WindowRunDesc& desc = lent;
#endif
    FrameStats& stats = objects.Make<FrameStats>(desc.mainStart);
#ifdef __EMSCRIPTEN__
    // The fonts load here; the models and sprites build in the page's frames once it shows.
    auto& stepped = objects.Make<SteppedAssets>();
    stepped.built = &objects.Make<BuiltAssets>(render::BuildRenderAssets());
    if (auto* assets = std::get_if<render::RenderAssets>(stepped.built)) art::QueueGameArtFrom(*assets, desc.options.contentDir, stepped.steps);
#else
    // Models, glyphs and sprites build while SDL opens the window and the game boots.
    auto addArt = [contentFolder = desc.options.contentDir](render::RenderAssets& assets) { art::AddGameArtFrom(assets, contentFolder); };
    AssetsFuture assetsFuture =
        std::async(kBackgroundLaunch, [addArt] { return render::BuildRenderAssets({.fonts = {}, .addArt = addArt}); });
#endif
    auto& opened = objects.Make<decltype(front::Window::Open())>(front::Window::Open());
    if (auto* error = std::get_if<front::WindowError>(&opened)) {
        log::Linef("no window: {} (run with --headless --script FILE to play a scenario without one)", error->reason);
#ifndef __EMSCRIPTEN__
        assetsFuture.wait();
#endif
        return kNoWindow;
    }
    front::Window& window = *std::get<std::unique_ptr<front::Window>>(opened);
    stats.WindowOpened(SteadyClock::now());
    window.ShowColour(render::kNoCameraClearColour);  // not garbage while the assets finish

    GameHost& host = objects.Make<GameHost>(desc.options, desc.folder);
    if (desc.script != nullptr) ScenarioRunner::ApplySetupPrefs(*desc.script, host.Prefs());
    host.Boot();
#ifdef __EMSCRIPTEN__
    ShowToPage(host.GetRuntime());
    stepped.play = [&objects, &desc, &stats, &window, &host, &stepped] {
        PlayWithAssets(objects, desc, stats, window, host, *stepped.built);
    };
    log::Linef("window shown {:.0f} ms after start", Ms(SteadyClock::now() - desc.mainStart));
    BuildAssetsOverFrames(stepped);  // does not return
    return 0;
#else
    BuiltAssets& built = objects.Make<BuiltAssets>(assetsFuture.get());
    return PlayWithAssets(objects, desc, stats, window, host, built);
#endif
}

}  // namespace ember::app
