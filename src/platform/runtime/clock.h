#pragma once
// The game's clocks: frame time (real time, clamped, times the time scale) and the fixed physics
// step fed from an accumulator. Nothing in the game reads a wall clock.
#include <cstdint>

namespace ember {

inline constexpr float kPhysicsStep = 0.02f;   // s; fixed, so trigger order and fights repeat
inline constexpr float kMaxFrameTime = 0.1f;   // s; after a hitch, run at most five steps
inline constexpr int kDefaultTargetFrameRate = 60;

/// Why game time stands still. Each reason is held and released on its own: time runs again, at
/// the scale last set, only once none holds, so closing a menu while the app is in the background
/// does not wake the game behind the player's back.
enum class PauseReason : std::uint8_t {
    Menu = 1u << 0,        // a panel that stops the game while it is open
    Background = 1u << 1,  // the window or app is away (minimised, focus lost)
    Overlay = 1u << 2,     // an outside service's screen covers the game
};

class Clock {
public:
    /// Starts a frame that took `realSeconds` of real time (negative counts as 0).
    void BeginFrame(float realSeconds);
    /// True while another physics step is due in this frame; advances the physics clock.
    bool TakePhysicsStep();
    void EndPhysicsSteps() { inPhysicsStep_ = false; }

    /// Game seconds since start; inside a physics step, the time of that step.
    [[nodiscard]] double Time() const { return inPhysicsStep_ ? physicsTime_ : frameTime_; }
    /// The scaled length of this frame, or the physics step length inside a physics step.
    [[nodiscard]] float DeltaTime() const { return inPhysicsStep_ ? kPhysicsStep : delta_; }
    [[nodiscard]] float UnscaledDeltaTime() const { return unscaledDelta_; }
    [[nodiscard]] double UnscaledTime() const { return unscaledTime_; }
    [[nodiscard]] bool InPhysicsStep() const { return inPhysicsStep_; }

    /// The scale time runs at: 0 while any pause reason holds, else the one last set.
    [[nodiscard]] float TimeScale() const { return pauses_ != 0 ? 0.0f : timeScale_; }
    /// 0 freezes physics steps, physics-step waits and timed waits; negative counts as 0. A pause
    /// reason still holding keeps time still until it is released.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    /// Holds or releases one reason to stand still; holding one twice is holding it once.
    void SetPaused(PauseReason reason, bool isPaused);
    [[nodiscard]] bool IsPausedBy(PauseReason reason) const { return (pauses_ & static_cast<std::uint8_t>(reason)) != 0; }
    [[nodiscard]] bool IsPaused() const { return pauses_ != 0; }

    [[nodiscard]] std::int64_t FrameCount() const { return frameCount_; }
    [[nodiscard]] int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    double frameTime_ = 0.0;
    double physicsTime_ = 0.0;
    double unscaledTime_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;    // as last set; TimeScale() reads 0 over it while paused
    std::uint8_t pauses_ = 0;   // the PauseReason bits held
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    bool inPhysicsStep_ = false;
};

}  // namespace ember
