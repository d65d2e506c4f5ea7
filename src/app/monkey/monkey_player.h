#pragma once
// Random play for soak runs: a player who never stops and never waits for an animation. Each
// gesture takes one or more frames and goes through the input a person uses: pointer samples on
// the input queue (taps on whatever controls are visible, drags between board cells, taps
// anywhere), the stick's held axes, and the background pause a window's focus events drive.
//
// Every draw comes from its own Random, seeded from the run's seed, so the game's own draws stay
// what they would be without the monkey and a seed repeats the whole run.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/input_queue.h"
#include "platform/runtime/background_pause.h"
#include "platform/runtime/random.h"

namespace ember {
class Runtime;
}

namespace ember::app {

/// The monkey's stream, apart from the game's: neighbouring run seeds give unrelated streams.
[[nodiscard]] std::uint64_t MonkeyStreamSeed(std::uint64_t runSeed);

/// Screen centres of the controls a press would reach now: active, interactable selectables
/// whose centre no other graphic covers, in scene order.
[[nodiscard]] std::vector<glm::vec2> VisibleControlCentres(Runtime& runtime);

class MonkeyPlayer {
public:
    MonkeyPlayer(Runtime& runtime, InputQueue& input, BackgroundPause& background, std::uint64_t runSeed);

    /// Feeds this frame's input: the next step of the gesture under way, or the first of a new one.
    void Act();
    /// The gesture under way, in words ("drag 3 -> 7"), for a report.
    [[nodiscard]] const std::string& Gesture() const { return gesture_; }

private:
    // What one frame of a gesture feeds.
    struct FrameInput {
        std::vector<PointerInput> pointer{};
        std::optional<glm::vec2> axes{};
        enum class Away { Unchanged, Leave, Return } away = Away::Unchanged;
        bool isMinimise = false;  // leave or return by minimising, else by focus
        int chasedBot = kNoBot;   // a bot zone's index: the stick points at it this frame
    };
    static constexpr int kNoBot = -1;

    void Plan();
    void PlanTap(glm::vec2 at);
    void PlanTapOnControl();
    void PlanTapAnywhere();
    void PlanDrag();
    void PlanJoystick();
    void PlanChase();
    [[nodiscard]] std::optional<glm::vec2> AxesTowards(int bot) const;
    void PlanBackground();
    void PlanIdle();
    [[nodiscard]] glm::vec2 AnyScreenPoint();
    void Feed(const FrameInput& frame);

    Runtime& runtime_;
    InputQueue& input_;
    BackgroundPause& background_;
    Random random_;
    std::deque<FrameInput> planned_;
    std::string gesture_;
};

}  // namespace ember::app
