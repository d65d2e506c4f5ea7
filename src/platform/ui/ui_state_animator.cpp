/*
 * Animates an element's scale, alpha and brightness by named states. Each state swings between two
 * poses, and a change of state blends from the pose last shown into the new swing. OnCreate
 * records the element's own scale and colour, and Apply multiplies the pose onto those each frame.
 */
#include "platform/ui/ui_state_animator.h"

#include <algorithm>
#include <cmath>

#include "platform/debug/assert.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

constexpr float kTwoPi = 6.2831853f;

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

UiPose Mix(const UiPose& a, const UiPose& b, float t) {
    return {a.scale + (b.scale - a.scale) * t, a.alpha + (b.alpha - a.alpha) * t,
            a.brightness + (b.brightness - a.brightness) * t};
}

UiPose PoseAt(const UiAnimState& state, float seconds) {
    if (state.periodSeconds <= 0.0f) return state.from;
    const float phase = std::fmod(std::max(seconds, 0.0f), state.periodSeconds) / state.periodSeconds;
    // The cosine starts and ends at `from` without a jump: with a 2 s period the mix is 0.5 at 0.5
    // s, 1 at 1 s and 0 again at 2 s.
    return Mix(state.from, state.to, 0.5f - 0.5f * std::cos(phase * kTwoPi));
}

UiStateAnimator::UiStateAnimator(GameObject& object, std::shared_ptr<const UiStateAnimatorDesc> desc)
    : Behaviour(object), desc_(std::move(desc)) {
    EMBER_ASSERT(desc_ != nullptr && !desc_->states.empty());
    pose_ = blendFrom_ = desc_->states.front().from;
}

void UiStateAnimator::OnCreate() {
    rect_ = Object().GetComponent<RectTransform>();
    image_ = Object().GetComponent<Image>();
    if (rect_ != nullptr) baseScale_ = rect_->desc.scale;
    if (image_ != nullptr) baseColour_ = image_->color;
    Apply();
}

bool UiStateAnimator::SetState(std::string_view name) {
    const auto& states = desc_->states;
    const auto found = std::find_if(states.begin(), states.end(), [&](const UiAnimState& s) { return s.name == name; });
    if (found == states.end()) return false;
    const auto index = static_cast<std::size_t>(found - states.begin());
    // Asking for the current state again leaves its clock running, so callers may repeat the
    // request every frame.
    if (index == state_) return true;
    state_ = index;
    clock_ = 0.0f;
    // Starts from the pose on show, even halfway through another blend, so the element does not
    // jump.
    blendFrom_ = pose_;
    return true;
}

void UiStateAnimator::OnFrame() {
    clock_ += GetRuntime().GetClock().DeltaTime();
    const UiPose target = PoseAt(desc_->states[state_], clock_);
    // Shares the clock with the swing; a quarter of the way through the blend the weight is about
    // 0.16.
    const float blend = desc_->blendSeconds > 0.0f ? SmoothStep(clock_ / desc_->blendSeconds) : 1.0f;
    pose_ = Mix(blendFrom_, target, blend);
    Apply();
}

void UiStateAnimator::Apply() {
    // Built from the recorded base rather than the current value, otherwise the factors would
    // compound every frame.
    if (rect_ != nullptr) rect_->desc.scale = baseScale_ * pose_.scale;
    if (image_ != nullptr) {
        image_->color = glm::vec4(glm::vec3(baseColour_) * pose_.brightness, baseColour_.a * pose_.alpha);
    }
}

}  // namespace ember::ui
