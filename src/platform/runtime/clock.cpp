#include "platform/runtime/clock.h"

#include <algorithm>

namespace ember {

void Clock::BeginFrame(float realSeconds) {
    unscaledDelta_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    frameTime_ += delta_;
    ++frameCount_;
}

bool Clock::TakePhysicsStep() {
    // A small tolerance so 0.02 s of accumulated float frames is not lost to rounding.
    constexpr double kEpsilon = 1e-9;
    if (physicsTime_ + kPhysicsStep > frameTime_ + kEpsilon) {
        inPhysicsStep_ = false;
        return false;
    }
    physicsTime_ += kPhysicsStep;
    inPhysicsStep_ = true;
    return true;
}

}  // namespace ember
