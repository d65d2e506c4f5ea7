#include "ui/start_fight_button.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/buy_entity_button.h"

namespace ember::ui {
namespace {

constexpr float kBlinkDimmest = 0.7f;  // brightness at the dim end of a blink

}  // namespace

void StartFightButton::OnCreate() { image_ = Object().GetComponent<Image>(); }

void StartFightButton::OnPhysicsStep() {
    const auto* game = core::GameController::Instante;
    if (game == nullptr) return;
    trigger_ = game->moneyCount < kEntityPrice ? kFightBlinkTrigger : kFightIdleTrigger;
}

void StartFightButton::OnFrame() {
    if (image_ == nullptr) return;
    if (trigger_ != kFightBlinkTrigger) {
        blinkClock_ = 0.0f;
        image_->color = glm::vec4(1.0f);
        return;
    }
    blinkClock_ = std::fmod(blinkClock_ + GetRuntime().GetClock().DeltaTime(), kFightBlinkSeconds);
    const float wave = 0.5f + 0.5f * std::cos(blinkClock_ / kFightBlinkSeconds * 6.2831853f);
    const float brightness = kBlinkDimmest + (1.0f - kBlinkDimmest) * wave;
    image_->color = glm::vec4(brightness, brightness, brightness, 1.0f);
}

}  // namespace ember::ui
