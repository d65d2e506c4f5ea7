#pragma once
// Start-up and frame-time figures of a window run, for the benchmark: written as JSON when the
// program is asked to (--frame-stats FILE). Times are wall-clock milliseconds from main() unless
// named CPU, which is this thread's CPU time (the game's update, building the frame from the
// scenes, and handing it to GL; the software rasteriser's own threads are not in it).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ember::app {

/// This thread's CPU time so far, ms.
double ThreadCpuMs();

class FrameStats {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    explicit FrameStats(TimePoint mainStart) : mainStart_(mainStart) {}

    struct Frame {
        double intervalMs = 0;   // from the previous frame's start: what the player sees
        double busyMs = 0;       // events, update, drawing and present, before the wait for the next frame
        double gameCpuMs = 0;    // the frame's update without the drawing
        double buildCpuMs = 0;   // the scenes turned into a frame to draw
        double submitCpuMs = 0;  // the renderer's GL calls
        bool isDrawn = true;     // drawn and presented; a still screen skips some (render/draw_pacer.h)
    };

    void WindowOpened(TimePoint at) { windowOpenedMs_ = Since(at); }
    void AssetsReady(TimePoint at) { assetsReadyMs_ = Since(at); }
    void FirstFrameDrawn(TimePoint at) {
        if (!firstFrameMs_) firstFrameMs_ = Since(at);
    }
    /// The first frame each scene was drawn in (a later return is not a new entry).
    void SceneShown(std::string_view scene, TimePoint at);
    void AddFrame(std::string_view scene, const Frame& frame);

    [[nodiscard]] std::optional<double> FirstFrameMs() const { return firstFrameMs_; }
    /// Writes the figures; an empty string on success, else the reason naming the file.
    [[nodiscard]] std::string Write(const std::filesystem::path& file, std::string_view renderer, int msaaSamples) const;

private:
    [[nodiscard]] double Since(TimePoint at) const { return std::chrono::duration<double, std::milli>(at - mainStart_).count(); }

    struct SceneFrames {
        std::string scene;
        double shownMs = 0;
        std::vector<Frame> frames;
    };
    SceneFrames& For(std::string_view scene);

    TimePoint mainStart_;
    std::optional<double> windowOpenedMs_, assetsReadyMs_, firstFrameMs_;
    std::vector<SceneFrames> scenes_;
};

/// How long the process ran before main(), from the kernel's record of its start (10 ms steps);
/// nothing where that cannot be read.
std::optional<double> ProcessAgeAtMainMs(std::chrono::steady_clock::time_point mainStart);

}  // namespace ember::app
