#pragma once
// The result screen after a battle and its reward wheel: the titles, the pointer that sweeps,
// the claim button that plays a rewarded advertisement for the multiple under it, the no-thanks,
// next-level and replay buttons. Owned by the screen controller, which forwards the result's
// names here and runs the wheel's routines; the money it pays flies as the controller's coin
// shower, and leaving the result is the game controller's.
#include <array>
#include <cstdint>
#include <string>

#include "ads/reward_completion.h"
#include "platform/runtime/routine.h"

namespace ember {
class GameObject;
}  // namespace ember

namespace ember::ui {

class Image;
class Text;
class UIController;
class UiStateAnimator;

inline constexpr float kWheelDegreesPerSecond = 450.0f;
inline constexpr const char* kClaimActiveState = "Active";      // the claim button can offer an advertisement
inline constexpr const char* kClaimUnactiveState = "Unactive";  // it cannot
/// The multiplier of the wheel's sector under a pointer turned `degrees` (in [0, 360)); exactly on
/// a bound, 2.
[[nodiscard]] std::int32_t WheelMultiplierAt(float degrees);
/// Whether a pointer that turned `arc` degrees from `from` passed strictly inside (low, high), and
/// where inside it stopped or passed; the angles are taken round the circle. A still pointer
/// (`arc` 0) never counts: it was tested in the frame it arrived.
[[nodiscard]] bool SweptInto(float from, float arc, float low, float high, float& inside);

class ResultScreen {
public:
    /// `screens` runs the wheel's routines and holds the screens the result takes over from.
    explicit ResultScreen(UIController& screens) : screens_(screens) {}

    // Scene objects set by the scene; shown means open. Any may be missing in a partial scene.
    GameObject* resultScreenPanel = nullptr;
    GameObject* resultWinTitle = nullptr;
    GameObject* resultLoseTitle = nullptr;
    GameObject* wheelNextLevelBtn = nullptr;
    GameObject* wheelReplayBtn = nullptr;
    // The wheel: its scene objects and run-time state.
    float wheelAngle = 0.0f;         // the pointer's turn in degrees, in [0, 360)
    bool wheelIsSpining = false;     // false: the pointer sweeps while the result screen shows
    std::int32_t wheelWinMoney = 0;  // the extra money the wheel pays
    GameObject* wheelStopper = nullptr;           // the pointer; turns about the screen normal
    Image* wheelClaimBtn = nullptr;               // the claim button's picture
    std::array<std::string, 2> claimButtonSprites{};  // 0: an advertisement can be offered, 1: it cannot
    UiStateAnimator* wheelClaimBtnAnimation = nullptr;  // "Active" or "Unactive", as the sprite
    Text* wheelClaimBtnText = nullptr;
    Text* wheelWinMoneyText = nullptr;
    GameObject* wheelNoThanksBtn = nullptr;
    GameObject* wheelParticle = nullptr;
    GameObject* resultCoins = nullptr;            // where the wheel's coins appear
    bool showResultInterstitial = false;

    /// The result of a won or lost battle, 2.5 s after the deciding fight.
    void WinScreen();
    void LoseScreen();
    /// Opens the result screen with the pointer sweeping from 0; also where the resurrect offer
    /// ends when it is declined.
    void ShowResultWheel();
    /// Stops the pointer and evaluates the wheel; on the first level the pointer runs on until
    /// it reaches the x5 sector and the wheel pays by itself.
    void SpinMultiplyWheel();
    void WheelClaimWin();      // the claim button: a rewarded advertisement pays the multiple
    void WheelDontClaimWin();  // the no-thanks button
    void WheelNextLevel();
    void WheelReplayLevel();
    /// Pays the extra money under the pointer and sends it to the balance as a coin shower.
    void WheelTakeMoney();
    /// What the claim button's advertisement ends in: WheelTakeMoney, or the pointer sweeping again.
    [[nodiscard]] ads::RewardCompletion WheelAdCompletion();
    [[nodiscard]] std::int32_t GetWheelMultiplier() const;
    /// Whether a wheel advertisement can be offered: network and a ready advertisement.
    [[nodiscard]] bool CheckClaimButton();
    void GameResultInterstitials();
    /// The pointer's sweep and the claim button's look, once a frame.
    void OnFrame();

private:
    void LeaveResult(bool toNextLevel);
    /// Nothing was earned: no claim, the way on at once.
    void OfferNoMultiplier();
    void StartLevelOneWheel();
    Routine LevelOneWheel();
    Routine EvaluateWheel(bool isLevelOne);
    [[nodiscard]] bool IsResultShown() const;
    void SetWheelAngle(float degrees);

    UIController& screens_;
    RoutineHandle levelOneWheel_{};
    bool isLevelOneWheelPending_ = false;  // asked for while the result screen was not shown
    float wheelSweepFrom_ = 0.0f;          // the pointer's angle before this frame's turn
    float wheelSweptArc_ = 0.0f;           // degrees turned in this frame
};

}  // namespace ember::ui
