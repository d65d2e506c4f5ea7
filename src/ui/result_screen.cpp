#include "ui/result_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "ads/internet_connection.h"
#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "core/audio_manager.h"
#include "platform/ui/ui_state_animator.h"
#include "ui/ad_offer_button.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

constexpr float kLevelOneWindowLow = 50.0f;   // degrees: strictly inside the x5 sector
constexpr float kLevelOneWindowHigh = 80.0f;
constexpr float kLevelOneWheelDelaySeconds = 1.0f;
constexpr float kNoAdInfoSeconds = 2.0f;  // s the no-advertisement note stays
constexpr std::int32_t kLevelOne = 1;
constexpr std::int32_t kFirstLevelWithInterstitials = 2;

struct WheelBound {
    float below;  // exclusive upper end of the sector, degrees
    std::int32_t multiplier;
};
// Sector ends counter-clockwise from 0; the first sector continues from 334.9 across 0.
constexpr WheelBound kWheelBounds[] = {{10.0f, 3},   {46.5f, 2},  {82.4f, 5},  {118.0f, 2}, {154.0f, 3},
                                       {190.2f, 2},  {225.8f, 2}, {262.1f, 3}, {297.7f, 2}, {334.9f, 3},
                                       {360.0f, 3}};

void Show(Text* label, std::int64_t amount) {
    if (label != nullptr) label->text = std::to_string(amount);
}

std::int64_t MultipliedEarnings(const ResultScreen& screens) {
    return static_cast<std::int64_t>(arena::GameController::Instante->wallet.Earned()) * screens.GetWheelMultiplier();
}

// A battle that earned nothing has nothing for the wheel to multiply: no advertisement is offered.
bool EarnedAnything() { return arena::GameController::Instante->wallet.Earned() > 0; }

bool IsLevelOne() { return arena::LevelController::Instante->currentLevel == kLevelOne; }

// The screen point of an element's pivot.
glm::vec3 ScreenPointOf(const GameObject* object) {
    const auto* rect = object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return glm::vec3(0.0f);
    const glm::vec3 point = rect->Resolve().toScreen * glm::vec3(0.0f, 0.0f, 1.0f);
    return {point.x, point.y, 0.0f};
}

}  // namespace

std::int32_t WheelMultiplierAt(float degrees) {
    if (degrees <= 0.0f || degrees >= 360.0f) return 2;
    float above = 0.0f;
    for (const WheelBound& bound : kWheelBounds) {
        if (degrees > above && degrees < bound.below) return bound.multiplier;
        above = bound.below;
    }
    return 2;  // exactly on a bound
}

bool SweptInto(float from, float arc, float low, float high, float& inside) {
    // A pointer that did not turn in this frame was tested when it got where it stands.
    if (arc <= 0.0f) return false;
    if (arc >= 360.0f) {
        inside = (low + high) * 0.5f;
        return true;
    }
    const float to = from + arc;
    // The window and its copy one turn on, so an arc across 360 is caught too.
    for (const float turn : {0.0f, 360.0f}) {
        const float windowLow = low + turn;
        const float windowHigh = high + turn;
        if (to <= windowLow || from >= windowHigh) continue;
        // Where the arc ends if it ends inside, else the middle of the part it crossed.
        const float stop = to < windowHigh ? to : (std::max(from, windowLow) + windowHigh) * 0.5f;
        inside = stop - turn;
        return true;
    }
    return false;
}

// --- Showing the result ---------------------------------------------------------------------------

void ResultScreen::WinScreen() {
    Show(wheelWinMoneyText, arena::GameController::Instante->wallet.Earned());
    SetShown(resultWinTitle, true);
    SetShown(resultLoseTitle, false);
    core::AudioManager::Play(core::sounds::kWin);
    ShowResultWheel();
    screens_.DisableAllCoinInScreen();
    SetShown(screens_.battleHud.inGamePanel, false);
    if (IsLevelOne()) {
        SpinMultiplyWheel();
        SetShown(wheelNoThanksBtn, false);
    }
}

void ResultScreen::LoseScreen() {
    Show(wheelWinMoneyText, arena::GameController::Instante->wallet.Earned());
    SetShown(resultWinTitle, false);
    SetShown(resultLoseTitle, true);
    screens_.DisableAllCoinInScreen();
    SetShown(screens_.battleHud.inGamePanel, false);
    // The resurrect offer comes first, once per battle; its end comes back here for the result.
    if (screens_.OfferResurrect()) return;
    core::AudioManager::Play(core::sounds::kLose);  // once the result shows: the offer comes back here when it ends
    ShowResultWheel();
    if (IsLevelOne()) {
        SpinMultiplyWheel();
        SetShown(wheelNoThanksBtn, false);
    }
}

void ResultScreen::ShowResultWheel() {
    wheelIsSpining = false;
    SetShown(resultScreenPanel, true);
    SetWheelAngle(0.0f);
    wheelSweepFrom_ = 0.0f;
    wheelSweptArc_ = 0.0f;
    SetShown(wheelNoThanksBtn, true);
    SetShown(wheelNextLevelBtn, false);
    SetShown(wheelReplayBtn, false);
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, true);
    if (!EarnedAnything()) OfferNoMultiplier();
    // A first-level wheel asked for while the screen was hidden runs from here, on this pointer.
    if (isLevelOneWheelPending_) StartLevelOneWheel();
}

void ResultScreen::OfferNoMultiplier() {
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, false);
    SetShown(wheelNoThanksBtn, false);
    SetShown(IsShownInHierarchy(resultWinTitle) ? wheelNextLevelBtn : wheelReplayBtn, true);
}

bool ResultScreen::IsResultShown() const { return IsShownInHierarchy(resultScreenPanel); }

void ResultScreen::SetWheelAngle(float degrees) {
    wheelAngle = std::fmod(degrees, 360.0f);
    if (wheelAngle < 0.0f) wheelAngle += 360.0f;
    if (auto* rect = wheelStopper != nullptr ? wheelStopper->GetComponent<RectTransform>() : nullptr) {
        rect->desc.rotationDegrees = wheelAngle;
    }
}

void ResultScreen::OnFrame() {
    wheelSweptArc_ = 0.0f;
    if (!wheelIsSpining && IsResultShown()) {
        wheelSweepFrom_ = wheelAngle;
        wheelSweptArc_ = screens_.GetRuntime().GetClock().DeltaTime() * kWheelDegreesPerSecond;
        SetWheelAngle(wheelAngle + wheelSweptArc_);
        Show(wheelWinMoneyText, MultipliedEarnings(*this));
        Show(wheelClaimBtnText, MultipliedEarnings(*this));
    }
    if (wheelClaimBtn != nullptr && wheelClaimBtn->Object().ActiveSelf()) {
        const bool canClaim = AdOfferButton(wheelClaimBtn, claimButtonSprites).Refresh(screens_);
        if (wheelClaimBtnAnimation != nullptr) wheelClaimBtnAnimation->SetState(canClaim ? kClaimActiveState : kClaimUnactiveState);
    }
}

std::int32_t ResultScreen::GetWheelMultiplier() const { return WheelMultiplierAt(wheelAngle); }

bool ResultScreen::CheckClaimButton() { return AdOfferButton::IsOnOffer(screens_); }

// --- The wheel ------------------------------------------------------------------------------------

void ResultScreen::SpinMultiplyWheel() {
    if (wheelIsSpining) return;
    if (!IsLevelOne()) {
        wheelIsSpining = true;
        screens_.StartRoutine(EvaluateWheel(false));
        return;
    }
    // The first level's wheel must watch the pointer the player sees sweep: while the screen is
    // hidden (the resurrect offer is up) it waits for ShowResultWheel.
    if (IsResultShown()) {
        StartLevelOneWheel();
    } else {
        isLevelOneWheelPending_ = true;
    }
}

void ResultScreen::StartLevelOneWheel() {
    isLevelOneWheelPending_ = false;
    if (levelOneWheel_ != RoutineHandle{}) screens_.StopRoutine(levelOneWheel_);  // one payout per result
    levelOneWheel_ = screens_.StartRoutine(LevelOneWheel());
}

Routine ResultScreen::LevelOneWheel() {
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, false);
    co_await WaitGameTime{kLevelOneWheelDelaySeconds};
    co_await EndOfFrame{};
    for (;;) {
        // The arc the pointer swept in this frame, so a long frame cannot carry it over the window.
        float inside = 0.0f;
        if (!wheelIsSpining && SweptInto(wheelSweepFrom_, wheelSweptArc_, kLevelOneWindowLow, kLevelOneWindowHigh, inside)) {
            SetWheelAngle(inside);
            wheelIsSpining = true;
            break;
        }
        co_await EndOfFrame{};
    }
    co_await NextFrame{};
    co_await EvaluateWheel(true);
    levelOneWheel_ = {};
}

Routine ResultScreen::EvaluateWheel(bool isLevelOne) {
    if (!isLevelOne) co_await NextFrame{};
    core::AudioManager::Play(core::sounds::kWheel);
    const std::int64_t multiplied = MultipliedEarnings(*this);
    Show(wheelWinMoneyText, multiplied);
    Show(wheelClaimBtnText, multiplied);
    wheelWinMoney = core::ExtraMoney(multiplied, arena::GameController::Instante->wallet.Earned());
    SetShown(wheelParticle, true);
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, true);
    SetShown(wheelNoThanksBtn, true);
    if (isLevelOne) {
        WheelTakeMoney();
    } else if (!EarnedAnything()) {
        OfferNoMultiplier();
    }
}

void ResultScreen::WheelClaimWin() {
    if (!CheckClaimButton()) {
        SetShown(screens_.noAdInfo, true);
        screens_.CallLater(kNoAdInfoSeconds, [this] { SetShown(screens_.noAdInfo, false); });
        return;
    }
    wheelIsSpining = true;
    ads::AdsControllerReward::Instante->ShowAdReward("wheel_reward", ads::AdRewardType::MoneyWheel, WheelAdCompletion());
}

ads::RewardCompletion ResultScreen::WheelAdCompletion() {
    // Without the reward the pointer sweeps again.
    return {.onRewarded = [this] { WheelTakeMoney(); }, .onNotRewarded = [this] { wheelIsSpining = false; }};
}

void ResultScreen::WheelTakeMoney() {
    arena::GameController& game = *arena::GameController::Instante;
    showResultInterstitial = false;
    wheelIsSpining = true;
    wheelWinMoney = core::ExtraMoney(MultipliedEarnings(*this), game.wallet.Earned());
    Show(wheelWinMoneyText, MultipliedEarnings(*this));  // stays while the coins fly: what was won
    SetShown(wheelNoThanksBtn, false);
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, false);
    if (IsShownInHierarchy(resultWinTitle)) {
        SetShown(wheelNextLevelBtn, true);
    } else if (IsShownInHierarchy(resultLoseTitle)) {
        SetShown(wheelReplayBtn, true);
    }
    game.CollectWheelMoney(wheelWinMoney);
    screens_.StartRoutine(screens_.SpawnCoins(wheelWinMoney, kWheelCoinCount, ScreenPointOf(resultCoins)));
}

void ResultScreen::WheelDontClaimWin() {
    SetShown(wheelClaimBtn != nullptr ? &wheelClaimBtn->Object() : nullptr, false);
    SetShown(wheelNoThanksBtn, false);
    if (IsShownInHierarchy(resultWinTitle)) {
        WheelNextLevel();
    } else if (IsShownInHierarchy(resultLoseTitle)) {
        WheelReplayLevel();
    }
}

void ResultScreen::WheelNextLevel() { LeaveResult(true); }

void ResultScreen::WheelReplayLevel() { LeaveResult(false); }

void ResultScreen::LeaveResult(bool toNextLevel) {
    GameResultInterstitials();
    if (levelOneWheel_ != RoutineHandle{}) screens_.StopRoutine(levelOneWheel_);
    levelOneWheel_ = {};
    isLevelOneWheelPending_ = false;
    SetShown(wheelParticle, false);
    wheelIsSpining = false;
    SetShown(screens_.battleHud.inGamePanel, false);
    SetShown(resultScreenPanel, false);
    arena::GameController::Instante->LeaveBattle(toNextLevel);
    SetShown(screens_.lobbyPanel, true);
}

void ResultScreen::GameResultInterstitials() {
    if (arena::LevelController::Instante->currentLevel < kFirstLevelWithInterstitials || !showResultInterstitial) return;
    const char* placement = IsShownInHierarchy(resultWinTitle) ? "Win_Level" : IsShownInHierarchy(resultLoseTitle) ? "Lose_Level" : nullptr;
    if (placement == nullptr || ads::AdsControllerInterstitial::Instante == nullptr) return;
    ads::AdsControllerInterstitial::Instante->ShowAdInterstitials(placement);
}

}  // namespace ember::ui
