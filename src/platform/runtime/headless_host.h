#pragma once
// Drives the runtime without a window: fixed frames of 1/60 s on a 720 x 1280 screen.
#include "platform/runtime/runtime.h"

namespace ember {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;  // s

class HeadlessHost {
public:
    explicit HeadlessHost(const RuntimeDesc& desc = {}) : runtime_(desc) {}

    [[nodiscard]] Runtime& GetRuntime() { return runtime_; }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) runtime_.RunFrame(kHeadlessFrameTime);
    }
    /// Runs frames until `seconds` of real (unscaled) time have passed; never hangs at time scale 0.
    void Seconds(double seconds) {
        const double end = runtime_.GetClock().UnscaledTime() + seconds - 1e-6;
        while (runtime_.GetClock().UnscaledTime() < end) runtime_.RunFrame(kHeadlessFrameTime);
    }

private:
    Runtime runtime_;
};

}  // namespace ember
