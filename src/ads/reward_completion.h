#pragma once
// What one rewarded advertisement ends in. The screen that asks for an advertisement gives its
// own with the request (AdsControllerReward::ShowAdReward), so a payout lands only where it was
// asked for.
#include <functional>

namespace ember::ads {

struct RewardCompletion {
    std::function<void()> onRewarded{};     // watched to the end: called at most once
    std::function<void()> onNotRewarded{};  // closed early or never displayed; may be empty
};

}  // namespace ember::ads
