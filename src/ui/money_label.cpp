/*
 * Rolls the displayed balance towards a target at constant speed, rewriting the label on each
 * frame that changes it.
 */
#include "ui/money_label.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {

void MoneyLabel::OnCreate() { text_ = Object().GetComponent<Text>(); }

void MoneyLabel::ShowAmount(std::int32_t amount) {
    target_ = amount;
    if (!hasAmount_) {
        hasAmount_ = true;
        shown_ = amount;
        Write();
        return;
    }
    // The speed comes from the remaining gap, so a new amount during a count again takes the full
    // time from the value on show.
    speed_ = std::abs(static_cast<double>(amount) - shown_) / kMoneyRollSeconds;
}

void MoneyLabel::OnFrame() {
    if (static_cast<double>(target_) == shown_) return;
    const double step = speed_ * GetRuntime().GetClock().UnscaledDeltaTime();
    const double gap = static_cast<double>(target_) - shown_;
    // Going from 100 to 200 runs at 200 per second, so a 0.1 s frame adds 20; the last step lands
    // exactly on the target.
    shown_ = std::abs(gap) <= step ? static_cast<double>(target_) : shown_ + std::copysign(step, gap);
    Write();
}

void MoneyLabel::Write() {
    if (text_ != nullptr) text_->text = std::to_string(static_cast<std::int64_t>(std::trunc(shown_)));
}

}  // namespace ember::ui
