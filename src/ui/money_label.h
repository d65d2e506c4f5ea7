#pragma once
// The top panel's balance: it counts to a new amount over a short moment instead of jumping, so
// a purchase or a payout reads as money going out or coming in.
#include <cstdint>

#include "platform/runtime/component.h"

namespace ember::ui {

class Text;

// s to count from the old amount to the new one: a balance that jumps is easy to miss, one that
// counts up shows the player that something was paid.
inline constexpr float kMoneyRollSeconds = 0.5f;

class MoneyLabel : public Behaviour {
public:
    using Behaviour::Behaviour;

    /// Counts towards `amount` from what the label shows now. The first amount is shown at once.
    void ShowAmount(std::int32_t amount);
    [[nodiscard]] std::int32_t Shown() const { return static_cast<std::int32_t>(shown_); }
    [[nodiscard]] std::int32_t Target() const { return target_; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Write();

    Text* text_ = nullptr;
    double shown_ = 0.0;
    std::int32_t target_ = 0;
    double speed_ = 0.0;  // money per second for the count in progress
    bool hasAmount_ = false;
};

}  // namespace ember::ui
