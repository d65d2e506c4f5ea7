#pragma once
// The fight button's call for attention: it blinks while the player cannot pay for a unit, so the
// battle is the way on, and stands idle otherwise.
#include <string_view>

#include "platform/runtime/component.h"

namespace ember::ui {

class Image;

inline constexpr std::string_view kFightBlinkTrigger = "Blink";
inline constexpr std::string_view kFightIdleTrigger = "Idle";
inline constexpr float kFightBlinkSeconds = 0.8f;  // s per bright-dim cycle

class StartFightButton : public Behaviour {
public:
    using Behaviour::Behaviour;

    /// The trigger the last physics step set.
    [[nodiscard]] std::string_view Trigger() const { return trigger_; }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    Image* image_ = nullptr;
    std::string_view trigger_ = kFightIdleTrigger;
    float blinkClock_ = 0.0f;
};

}  // namespace ember::ui
