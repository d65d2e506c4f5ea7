/*
 * Collects timings per scene while the program runs and writes them as one JSON file of medians,
 * 95th percentiles and maxima. SceneShown and AddFrame both reach a scene's entry through For,
 * which creates it on first use, so SceneShown has to come before the scene's first frame for its
 * time to be kept. Write reduces the raw frames at the end and changes nothing, leaving startup
 * times that were not measured as null.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <time.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ember::app {
namespace {

// Frames left out of the summaries at the start of each scene: the first uploads models and
// glyphs, and the driver compiles shaders on first use.
constexpr std::size_t kWarmUpFrames = 10;

// Nearest rank, without interpolation: adding 0.5 before the cut to an integer rounds the
// position. Four values at p = 0.5 give 1.5 + 0.5, index 2, the upper of the middle two. `p` must
// lie in 0 … 1. The vector is taken by value because it is sorted here.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

nlohmann::json Summary(const std::vector<FrameStats::Frame>& frames, double FrameStats::Frame::*field) {
    std::vector<double> values;
    // A short scene gives up at most half its frames: 6 frames skip 3, 200 skip 10, and a single
    // frame is kept.
    for (std::size_t i = std::min(kWarmUpFrames, frames.size() / 2); i < frames.size(); ++i) values.push_back(frames[i].*field);
    return {{"median", Percentile(values, 0.5)}, {"p95", Percentile(values, 0.95)}, {"max", values.empty() ? 0.0 : *std::max_element(values.begin(), values.end())}};
}

double SecondsOf(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

}  // namespace

// Counts the calling thread's processor time, not time spent waiting, so only differences between
// readings on the same thread mean anything.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return SecondsOf(t) * 1000.0;
}

std::optional<double> ProcessAgeAtMainMs(std::chrono::steady_clock::time_point mainStart) {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // Field 22, counted after the command name's closing parenthesis (the name may hold spaces).
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // Skips the parenthesis and the space after it, so the stream begins at field 3.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Reads fields 3 to 21 and leaves field 22, the start time in clock ticks since boot, as the
    // next one. The index is tested first so that the last pass does not swallow it.
    for (int i = 3; i < 22 && fields >> field; ++i) {}
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = SecondsOf(boot) * 1000.0;
    const double startMs = static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double sinceMainMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStart).count();
    // The age now, less the time since main began, so it does not matter how late this is called.
    // A start 500000 ms after boot, a clock at 500450 and 400 ms in main give 50 ms. Ticks are
    // coarse and the clocks are read one after the other, hence the floor at zero.
    return std::max(0.0, nowMs - startMs - sinceMainMs);
}

FrameStats::SceneFrames& FrameStats::For(std::string_view scene) {
    const auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneFrames& s) { return s.scene == scene; });
    if (found != scenes_.end()) return *found;
    scenes_.push_back({std::string(scene), 0.0, {}});
    return scenes_.back();
}

void FrameStats::SceneShown(std::string_view scene, TimePoint at) {
    const bool isNew = std::none_of(scenes_.begin(), scenes_.end(), [&](const SceneFrames& s) { return s.scene == scene; });
    // Showing a scene again keeps its first time.
    if (isNew) For(scene).shownMs = Since(at);
}

void FrameStats::AddFrame(std::string_view scene, const Frame& frame) { For(scene).frames.push_back(frame); }

std::string FrameStats::Write(const std::filesystem::path& file, std::string_view renderer, int msaaSamples) const {
    nlohmann::json out;
    // Gives both branches one JSON type, with null for a time that was never set.
    auto optional = [](const std::optional<double>& value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); };
    out["renderer"] = renderer;
    out["msaaSamples"] = msaaSamples;
    out["processStartToMainMs"] = optional(ProcessAgeAtMainMs(mainStart_));
    out["windowOpenedMs"] = optional(windowOpenedMs_);
    out["assetsReadyMs"] = optional(assetsReadyMs_);
    out["firstFrameDrawnMs"] = optional(firstFrameMs_);
    for (const SceneFrames& scene : scenes_) {
        out["scenes"][scene.scene] = {
            {"shownMs", scene.shownMs},
            {"frames", scene.frames.size()},
            {"framesDrawn", std::count_if(scene.frames.begin(), scene.frames.end(), [](const Frame& frame) { return frame.isDrawn; })},
            {"intervalMs", Summary(scene.frames, &Frame::intervalMs)},
            {"busyMs", Summary(scene.frames, &Frame::busyMs)},
            {"gameCpuMs", Summary(scene.frames, &Frame::gameCpuMs)},
            {"buildCpuMs", Summary(scene.frames, &Frame::buildCpuMs)},
            {"submitCpuMs", Summary(scene.frames, &Frame::submitCpuMs)},
        };
    }
    std::ofstream stream(file);
    stream << out.dump(2) << '\n';
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows
    // in the test below. An empty string means success.
    stream.close();
    if (!stream) return fmt::format("frame stats {}: cannot be written", file.string());
    return {};
}

}  // namespace ember::app
