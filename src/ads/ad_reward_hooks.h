#pragma once
// The screens' operations a rewarded advertisement ends in: what it calls when it pays, and the
// two failure paths (an advertisement closed, or never displayed, without its reward). Each screen
// sets the hooks of the operations it owns when it is built; an unset hook is skipped with a log
// line, so a missing screen never receives a payout it cannot show.
#include <functional>

namespace ember::ads {

struct AdRewardHooks {
    // Paid.
    std::function<void()> WheelTakeMoney;      // MoneyWheel: the result wheel pays its multiple
    std::function<void()> BuyDragon;           // BuyDragon: called twice, one level-1 dragon each
    std::function<void()> BuyMonster;          // BuyMonster: called twice, one level-1 monster each
    std::function<void()> ConfirmGetMultiply;  // OpenChest: the chest panel pays three times
    std::function<void()> ConfirmResurrect;    // Resurrect: the army stands up again
    // Not paid.
    std::function<void()> ReleaseWheel;   // MoneyWheel: the wheel's pointer sweeps again (wheelIsSpining = false)
    std::function<void()> FailResurrect;  // Resurrect: the offer's countdown goes on
};

}  // namespace ember::ads
