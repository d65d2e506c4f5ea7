/*
 * Swings a rectangle between its rest position and a far point by turning the time within the
 * current period into an offset. Activation restarts that time and puts the rectangle back at
 * rest.
 */
#include "ui/hand_motion.h"

#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

HandMotion::HandMotion(GameObject& object, RectTransform& rect, glm::vec2 motion, float period)
    : Behaviour(object), rect_(rect), rest_(rect.desc.anchoredPosition), motion_(motion), period_(period) {}

void HandMotion::OnActivate() {
    elapsed_ = 0.0f;
    rect_.desc.anchoredPosition = rest_;
}

void HandMotion::OnFrame() {
    if (period_ <= 0.0f) return;
    elapsed_ = std::fmod(elapsed_ + GetRuntime().GetClock().DeltaTime(), period_);
    // For a period of 2 s, this gives 0.5 at 0.5 s, 1 at 1 s and 0.5 again at 1.5 s.
    const float out = 0.5f - 0.5f * std::cos(kTwoPi * elapsed_ / period_);  // 0 at rest, 1 at the far end
    rect_.desc.anchoredPosition = rest_ + motion_ * out;
}

}  // namespace ember::ui
