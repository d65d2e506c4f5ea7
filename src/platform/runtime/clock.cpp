#include "platform/runtime/clock.h"

#include <algorithm>

namespace ember {

void Clock::BeginFrame(float realSeconds) {
    unscaledDelta_ = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
    delta_ = unscaledDelta_ * TimeScale();
    unscaledTime_ += unscaledDelta_;
    frameTime_ += delta_;
    ++frameCount_;
}

void Clock::SetPaused(PauseReason reason, bool isPaused) {
    const auto bit = static_cast<std::uint8_t>(reason);
    pauses_ = static_cast<std::uint8_t>(isPaused ? pauses_ | bit : pauses_ & ~bit);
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
