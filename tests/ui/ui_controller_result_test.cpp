// The result screen and its reward wheel on the whole game scene: the sectors, the coin shower's
// shares, the first level's wheel that pays by itself, the claim button with and without an
// advertisement, the ways back to the board and the result interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <variant>

#include "ads/ads_controller_interstitial.h"
#include "ads/ads_controller_reward.h"
#include "arena/battle_world.h"
#include "core/save/save_file.h"
#include "platform/ads/ad_mediation.h"
#include "platform/net/network.h"
#include "platform/render/model_library.h"
#include "platform/render/scene_frame.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_state_animator.h"
#include "ui/fly_coin.h"
#include "ui/resurrect_panel.h"

namespace ember::ui {
namespace {

using arena::test::BattleWorld;

constexpr std::int32_t kEarned = 100;
// Tests that need an advertisement ready let this much time pass before they open the result.
constexpr double kAdLoadSeconds = 2.0;   // the simulated network fills a load well within this
constexpr double kAdWatchSeconds = 6.0;  // past the end of a rewarded advertisement (5 s)

bool IsShown(const GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
// The claim button is held as its image component, so the question goes to the object that carries
// it.
bool IsClaimShown(const UIController& screens) { return IsShown(&screens.result.wheelClaimBtn->Object()); }

// The battle on `level` has earned kEarned and is decided; the result screen opens.
// A loss shows the resurrect offer first; unless `keepResurrectOffer`, the army counts as
// resurrected already, so the result itself opens.
void OpenResult(BattleWorld& w, std::int32_t level, bool isWin, bool keepResurrectOffer = false,
                std::int32_t earned = kEarned) {
    // Level, earnings and freeze are set before the screen opens, because the screen chooses its
    // wheel and its figures from them.
    arena::LevelController::Instante->currentLevel = level;
    w.Game().wallet.SetEarned(earned);
    w.Game().SetArenaFrozen(true);
    // Has to come before LoseScreen, which decides by this flag between the resurrect offer and
    // the result.
    if (!isWin && !keepResurrectOffer) w.Game().isResurrected = true;
    isWin ? w.Screens().WinScreen() : w.Screens().LoseScreen();
}

// The balance in the save file: what a quit from here on would keep.
std::int32_t SavedMoney(const BattleWorld& w) {
    // Reads the file itself and not the wallet in memory, so a payout that was not yet written
    // shows up as a difference.
    const core::SaveFileRead read = core::ReadSaveFile(w.world.DataFolder() / "SaveData.dat");
    const auto* saved = std::get_if<core::SaveData>(&read);
    // Any outcome of the read other than save data gives -1, which cannot be mistaken for a
    // balance the tests expect.
    return saved != nullptr ? saved->money : -1;
}

// The sectors are open at both ends: an angle equal to a bound belongs to neither neighbour and
// falls to x2. So 9.99 gives 3, 10.01 gives 2, and 10.0 itself gives 2 as well; 46.5 gives 2
// although x5 begins right above it.
TEST(WheelMultiplierAt, EachSectorHasItsMultiplierAndEveryBoundGivesTwo) {
    struct Case {
        float degrees;
        std::int32_t multiplier;
    };
    constexpr Case kCases[] = {
        {0.01f, 3},  {9.99f, 3},  {10.01f, 2}, {46.4f, 2},   {46.6f, 5},   {65.0f, 5},   {82.3f, 5},
        {82.5f, 2},  {117.9f, 2}, {118.1f, 3}, {153.9f, 3},  {154.1f, 2},  {190.3f, 2},  {225.9f, 3},
        {262.0f, 3}, {262.2f, 2}, {297.8f, 3}, {334.8f, 3},  {335.0f, 3},  {359.99f, 3},
        // Exactly on a bound, or exactly 0.
        {0.0f, 2},   {10.0f, 2},  {46.5f, 2},  {82.4f, 2},   {118.0f, 2},  {154.0f, 2},  {190.2f, 2},
        {225.8f, 2}, {262.1f, 2}, {297.7f, 2}, {334.9f, 2},
    };
    // The angle is printed on failure, since the row cannot be told from the multiplier alone.
    for (const Case& c : kCases) EXPECT_EQ(WheelMultiplierAt(c.degrees), c.multiplier) << c.degrees;
}

TEST(CoinShares, TheShowerHandsOutATwentyFifthOfWhatIsLeftAndTheRestOnTheLastCoin) {
    // Each share is the remainder divided by 25, rounded down: 200 / 25 = 8 leaves 192, 192 / 25
    // gives 7 and leaves 185, and so on. The first 24 coins carry 117 together, so the last one
    // takes the other 83 and the sum stays 200.
    const std::vector<std::int32_t> kTwoHundred = {8, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 5,
                                                   4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 83};
    EXPECT_EQ(CoinShares(200, kWheelCoinCount), kTwoHundred);
    EXPECT_EQ(CoinShares(0, kWheelCoinCount), std::vector<std::int32_t>(kWheelCoinCount, 0));
    // The divisor stays 25 whatever the count; the last coin still closes the sum.
    EXPECT_EQ(CoinShares(1000, 3), (std::vector<std::int32_t>{40, 38, 922}));
    // A single coin is also the last one, so it takes the whole sum and no division happens.
    EXPECT_EQ(CoinShares(7, 1), std::vector<std::int32_t>{7});
}

// The window is 50 to 80 with both bounds left out, and the arc may run past 360. From 90 over 300
// degrees the pointer ends at 390, short of the next window at 410, so there is no hit; from 100
// over 400 degrees it ends at 500 and has crossed it.
TEST(SweptInto, AnArcThatEndsInsideOrCrossesTheWindowStopsStrictlyInsideIt) {
    struct Case {
        float from;
        float arc;
        bool isInside;
    };
    constexpr Case kCases[] = {
        {40.0f, 20.0f, true},   // ends inside
        {40.0f, 120.0f, true},  // jumps over it in one frame
        {330.0f, 100.0f, true}, // across 360 and over it
        {350.0f, 80.0f, true},  // across 360, ends inside
        {0.0f, 50.0f, false},   // ends on the low bound
        {80.0f, 200.0f, false}, // starts on the high bound
        {90.0f, 300.0f, false}, // all the way round to just before it
        {100.0f, 400.0f, true}, // more than a turn
        {60.0f, 0.0f, false},   // a still pointer is never tested again
    };
    for (const Case& c : kCases) {
        // Starts outside the window, so a hit that fails to write its angle is caught by the
        // bounds below. After a miss the value is not looked at.
        float inside = -1.0f;
        EXPECT_EQ(SweptInto(c.from, c.arc, 50.0f, 80.0f, inside), c.isInside) << c.from << " + " << c.arc;
        if (c.isInside) {
            EXPECT_GT(inside, 50.0f) << c.from << " + " << c.arc;
            EXPECT_LT(inside, 80.0f) << c.from << " + " << c.arc;
        }
    }
}

// Won or lost, level 1 needs no press: the pointer is stopped inside the x5 sector and the payout
// follows. The two rounds differ in the button that leads on, next level after a win and replay
// after a loss.
TEST(ResultWheel, TheFirstLevelsWheelStopsOnFiveAndPaysByItselfOnce) {
    for (const bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "won" : "lost");
        BattleWorld w;
        UIController& screens = w.Screens();
        const std::int32_t moneyBefore = w.Game().wallet.Balance();
        // The wallet keeps two figures: the balance, which takes the payout in one go, and the
        // shown balance, which catches up as the coins land.
        const std::int32_t shownBefore = w.Game().wallet.ShownBalance();
        OpenResult(w, 1, isWin);
        EXPECT_FALSE(IsShown(screens.result.wheelNoThanksBtn));
        EXPECT_FALSE(IsClaimShown(screens));
        // Mind the sense of wheelIsSpining: it is true while the pointer is held on its result and
        // false while it sweeps.
        ASSERT_TRUE(w.RunUntil([&] { return screens.result.wheelIsSpining; }, 3.0));
        w.world.Frames(2);
        // The same open window as in the SweptInto test, well inside the x5 sector from 46.5 to
        // 82.4.
        EXPECT_GT(screens.result.wheelAngle, 50.0f);
        EXPECT_LT(screens.result.wheelAngle, 80.0f);
        EXPECT_EQ(screens.GetWheelMultiplier(), 5);
        // The wheel adds the multiple less the earned sum itself: 100 at x5 adds 400, while the
        // text at the end of the test reads 500.
        EXPECT_EQ(screens.result.wheelWinMoney, 4 * kEarned);
        EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore + 4 * kEarned);
        EXPECT_EQ(SavedMoney(w), w.Game().wallet.Balance()) << "a quit on the result screen keeps the payout";
        EXPECT_FALSE(IsShown(screens.result.wheelNoThanksBtn));
        EXPECT_EQ(IsShown(screens.result.wheelNextLevelBtn), isWin);
        EXPECT_EQ(IsShown(screens.result.wheelReplayBtn), !isWin);
        EXPECT_FALSE(screens.result.showResultInterstitial);
        // The shower lands on the shown balance, and nothing is paid again.
        ASSERT_TRUE(w.RunUntil([&] { return w.Game().wallet.ShownBalance() == shownBefore + 4 * kEarned; }, 6.0));
        // Waits on after the shares have landed, so that a second payout or a late coin would have
        // time to show.
        w.world.Seconds(2.0);
        EXPECT_TRUE(screens.coinShower.allCoinsInScreen.empty());
        EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore + 4 * kEarned);
        EXPECT_EQ(w.Game().wallet.ShownBalance(), shownBefore + 4 * kEarned);
        EXPECT_EQ(screens.result.wheelWinMoneyText->text, std::to_string(5 * kEarned)) << "what was won, not 0";
    }
}

// With nothing earned each multiple is 0 too, so there is nothing to claim, and the button that
// leads on has to appear without a press. Level 1 with its automatic wheel and level 2 with its
// claim button must agree on this.
TEST(ResultWheel, ABattleThatEarnedNothingOffersNoAdvertisementAndGoesOnAtOnce) {
    for (const std::int32_t level : {1, 2}) {
        for (const bool isWin : {true, false}) {
            SCOPED_TRACE(std::string(isWin ? "won" : "lost") + " on level " + std::to_string(level));
            BattleWorld w;
            // Gives an advertisement time to load first, so the claim button's absence cannot be
            // put down to a missing one.
            w.world.Seconds(kAdLoadSeconds);
            UIController& screens = w.Screens();
            const std::int32_t moneyBefore = w.Game().wallet.Balance();
            OpenResult(w, level, isWin, false, 0);
            // Looks after each frame and not once at the end, so a button that flashes up for a
            // single frame is caught.
            for (int frame = 0; frame < 300; ++frame) {
                w.world.Frames(1);
                ASSERT_FALSE(IsClaimShown(screens)) << "frame " << frame;
                ASSERT_FALSE(IsShown(screens.result.wheelNoThanksBtn)) << "frame " << frame;
            }
            EXPECT_EQ(IsShown(screens.result.wheelNextLevelBtn), isWin);
            EXPECT_EQ(IsShown(screens.result.wheelReplayBtn), !isWin);
            EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore);
        }
    }
}

TEST(ResultWheel, TheWheelsCoinsFlyOverTheResultScreensShade) {
    BattleWorld w;
    UIController& screens = w.Screens();
    OpenResult(w, 1, true);
    // Waits for several coins, so the order is checked for more than the first one in the air.
    ASSERT_TRUE(w.RunUntil([&] { return screens.coinShower.allCoinsInScreen.size() >= 3; }, 6.0));
    // The flying coins marked by a colour nothing else has, to find them in the frame's drawing.
    constexpr glm::vec4 kMarked{1.0f, 0.0f, 1.0f, 1.0f};
    for (GameObject* coin : screens.coinShower.allCoinsInScreen) coin->GetComponent<Image>()->color = kMarked;
    const glm::vec4 shade = screens.result.resultScreenPanel->GetComponent<Image>()->color;
    // Empty libraries will do, since the test looks at nothing but the interface items of the
    // frame.
    const render::ModelLibrary noModels;
    const render::ArtRegistries noArt;
    render::FrameDraw frame;
    render::BuildSceneFrame(w.world.GetRuntime(), noModels, noArt, frame);
    bool isShadeDrawn = false;
    std::size_t coinsBeneath = 0, coinsOver = 0;
    // Items are taken in drawing order, a later one covering an earlier one. Coins met before the
    // first quad in the shade's colour count as beneath it, those after it as over it.
    for (const render::UiItem& item : frame.ui) {
        const auto* quad = std::get_if<render::UiQuad>(&item);
        if (quad == nullptr) continue;
        isShadeDrawn |= quad->colour == shade;
        if (quad->colour == kMarked) ++(isShadeDrawn ? coinsOver : coinsBeneath);
    }
    // If no quad had the shade's colour, the coins would all be counted as beneath; this tells
    // that case apart from a wrong order.
    ASSERT_TRUE(isShadeDrawn);
    EXPECT_EQ(coinsBeneath, 0u);
    // Comparing with the full number also catches coins that were left out of the drawing.
    EXPECT_EQ(coinsOver, screens.coinShower.allCoinsInScreen.size());
}

TEST(ResultWheel, AFirstLevelWheelAskedForBeforeTheScreenShowsWaitsAndPaysOnceFromZero) {
    BattleWorld w;
    UIController& screens = w.Screens();
    const std::int32_t moneyBefore = w.Game().wallet.Balance();
    arena::LevelController::Instante->currentLevel = 1;
    w.Game().wallet.SetEarned(kEarned);
    // A loss with the resurrect offer up: the wheel is asked for while the screen is hidden,
    // over a pointer left inside the x5 sector by an earlier result.
    screens.result.wheelAngle = 60.0f;
    // The request has to outlast the hidden screen without acting on the 60 degrees set above,
    // which already lie in the x5 window and would pay at once.
    screens.SpinMultiplyWheel();
    w.world.Seconds(2.0);
    EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore) << "nothing paid while the screen is hidden";
    EXPECT_FALSE(screens.result.wheelIsSpining);

    // The offer is declined: the screen opens, and the lose screen's own call comes again.
    screens.ShowResultWheel();
    // Showing the wheel puts the pointer back to 0, so the result comes from a fresh sweep.
    EXPECT_EQ(screens.result.wheelAngle, 0.0f);
    // Two requests have now been made for one result; they must not add up to two payouts.
    screens.SpinMultiplyWheel();
    w.world.Frames(1);
    EXPECT_FALSE(screens.result.wheelIsSpining) << "not stopped at once on the stale angle";
    ASSERT_TRUE(w.RunUntil([&] { return screens.result.wheelIsSpining; }, 3.0));
    // Leaves time for a second payout to happen before the balance is compared.
    w.world.Seconds(3.0);
    EXPECT_EQ(screens.GetWheelMultiplier(), 5);
    EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore + 4 * kEarned) << "paid exactly once";
}

// Were the pointer tested just where each frame ends, 0, 120 and 240 would miss the window from 50
// to 80 on each turn. The arc swept from 0 to 120 crosses it, so the wheel has to stop within the
// frame.
TEST(ResultWheel, SteadyLongFramesCannotCarryTheFirstLevelsPointerOverItsWindow) {
    BattleWorld w;
    UIController& screens = w.Screens();
    const std::int32_t moneyBefore = w.Game().wallet.Balance();
    OpenResult(w, 1, true);
    // 120 degrees a frame: from 0 the pointer's ends are 0, 120 and 240 for ever.
    constexpr float kLongFrame = 120.0f / kWheelDegreesPerSecond;
    // Runs frames of a chosen length directly on the runtime. The cap of 60 turns an endless sweep
    // into a failure at the assertion below.
    for (int frame = 0; frame < 60 && !screens.result.wheelIsSpining; ++frame) w.world.GetRuntime().RunFrame(kLongFrame);
    ASSERT_TRUE(screens.result.wheelIsSpining);
    w.world.Frames(2);
    EXPECT_EQ(screens.GetWheelMultiplier(), 5);
    EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore + 4 * kEarned);
}

// A claim needs a filled advertisement, a network and a view to the end. The first two decide
// whether it is offered at all; closing early comes after the offer, so the wheel has been held by
// then and must be let go.
TEST(ResultWheel, ClaimPaysTheMultipleOnlyWhenAnAdvertisementIsReadyAndWatched) {
    struct Case {
        const char* name;
        bool isFilled;
        bool isOnline;
        bool isClosedEarly;
        bool isPaid;
    };
    constexpr Case kCases[] = {
        {"watched", true, true, false, true},
        {"closed early", true, true, true, false},
        {"no fill", false, true, false, false},
        {"no network", true, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BattleWorld w;
        // Set before the loading time runs, so in the row without fill no advertisement can arrive
        // meanwhile.
        w.world.Ads().SetFillEnabled(c.isFilled);
        w.world.Seconds(kAdLoadSeconds);
        // The network goes after the loading time, so that row tests a lost connection and not a
        // load that did not come.
        w.world.Network().ForceReachable(c.isOnline);
        UIController& screens = w.Screens();
        const std::int32_t moneyBefore = w.Game().wallet.Balance();
        OpenResult(w, 2, true);
        EXPECT_TRUE(IsShown(screens.result.wheelNoThanksBtn));
        w.world.Frames(10);  // the pointer sweeps
        EXPECT_FALSE(screens.result.wheelIsSpining);
        // Sprite 0 is the look while an advertisement can pay, sprite 1 the look while it cannot.
        EXPECT_EQ(screens.result.wheelClaimBtn->sprite, screens.result.claimButtonSprites[c.isFilled && c.isOnline ? 0 : 1]);
        // Read straight before the claim with no frame between: the pointer sweeps, and a frame
        // later the multiplier could be another.
        const std::int32_t multiplier = screens.GetWheelMultiplier();
        EXPECT_EQ(screens.result.wheelClaimBtnText->text, std::to_string(kEarned * multiplier));

        screens.WheelClaimWin();
        const bool isOffered = c.isFilled && c.isOnline;
        EXPECT_EQ(screens.result.wheelIsSpining, isOffered);
        EXPECT_EQ(IsShown(screens.noAdInfo), !isOffered);
        // One second into a five-second advertisement, so it closes before the reward is due.
        if (c.isClosedEarly) {
            w.world.Seconds(1.0);
            w.world.Ads().CloseShowingAd();
        }
        w.world.Seconds(kAdWatchSeconds);
        EXPECT_FALSE(IsShown(screens.noAdInfo)) << "the note goes away by itself";
        if (c.isPaid) {
            // The button's text showed the whole multiple, but the wheel adds it less the earned
            // sum: at x3 the text says 300 and the balance rises by 200.
            EXPECT_EQ(screens.result.wheelWinMoney, kEarned * (multiplier - 1));
            EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore + kEarned * (multiplier - 1));
            EXPECT_EQ(SavedMoney(w), w.Game().wallet.Balance()) << "a quit on the result screen keeps the payout";
            EXPECT_TRUE(IsShown(screens.result.wheelNextLevelBtn));
            EXPECT_FALSE(IsShown(screens.result.wheelNoThanksBtn));
            EXPECT_FALSE(screens.result.showResultInterstitial);
        } else {
            EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore);
            // A claim without a reward hands the wheel back, so the player can try again or
            // decline.
            EXPECT_FALSE(screens.result.wheelIsSpining) << "the pointer sweeps again";
            EXPECT_TRUE(IsShown(screens.result.wheelNoThanksBtn));
            EXPECT_FALSE(IsShown(screens.result.wheelNextLevelBtn));
        }
    }
}

// The claim button's "Active" state breathes, its "Unactive" one stands smaller and faded, and it
// switches as an advertisement becomes ready or the network goes.
TEST(ResultWheel, TheClaimButtonPulsesWhileAnAdvertisementCanPayAndStandsFadedOtherwise) {
    BattleWorld w;
    w.world.Seconds(kAdLoadSeconds);
    UIController& screens = w.Screens();
    ASSERT_NE(screens.result.wheelClaimBtnAnimation, nullptr);
    const RectTransform& rect = *screens.result.wheelClaimBtn->Object().GetComponent<RectTransform>();
    OpenResult(w, 2, true);
    // Starts with lowest above and highest below the expected values, so the first sample replaces
    // both.
    struct Range { float lowest = 10.0f, highest = 0.0f; };
    // Collects the extremes over 150 frames, because a single frame could fall at any point of the
    // pulse.
    auto watch = [&](Range& scale, Range& alpha) {
        for (int frame = 0; frame < 150; ++frame) {
            w.world.Frames(1);
            scale.lowest = std::min(scale.lowest, rect.desc.scale.x);
            scale.highest = std::max(scale.highest, rect.desc.scale.x);
            alpha.lowest = std::min(alpha.lowest, screens.result.wheelClaimBtn->color.a);
            alpha.highest = std::max(alpha.highest, screens.result.wheelClaimBtn->color.a);
        }
    };
    w.world.Seconds(0.5);  // past the glide in
    Range scale, alpha;
    watch(scale, alpha);
    EXPECT_EQ(screens.result.wheelClaimBtnAnimation->State(), kClaimActiveState);
    EXPECT_GT(scale.highest - scale.lowest, 0.04f) << "it pulses";
    EXPECT_GE(scale.lowest, 0.99f);
    EXPECT_FLOAT_EQ(alpha.lowest, 1.0f);

    w.world.Network().ForceReachable(false);
    // Lets the animator finish its change of state, so the pulse's last frames do not enter the
    // new ranges.
    w.world.Seconds(0.5);
    Range fadedScale, fadedAlpha;
    watch(fadedScale, fadedAlpha);
    EXPECT_EQ(screens.result.wheelClaimBtnAnimation->State(), kClaimUnactiveState);
    EXPECT_EQ(screens.result.wheelClaimBtn->sprite, screens.result.claimButtonSprites[1]);
    EXPECT_LT(fadedScale.highest - fadedScale.lowest, 1e-4f) << "it stands still";
    // Compares the largest faded size with the smallest pulsing one, so the two looks do not
    // overlap at any moment watched.
    EXPECT_LT(fadedScale.highest, scale.lowest);
    EXPECT_LT(fadedAlpha.highest, 0.9f);
}

TEST(ResultWheel, NoThanksLeavesForTheLevelAfterAWinOrTheSameAfterALossWithTheInterstitialFromLevelTwo) {
    struct Case {
        std::int32_t level;
        bool isWin;
        std::int32_t levelAfter;
        const char* placement;
    };
    // Level 1 shows none, won or lost: the first interstitial follows a result of level 2.
    constexpr Case kCases[] = {{2, true, 3, "Win_Level"}, {3, false, 3, "Lose_Level"}, {1, true, 2, ""}, {1, false, 1, ""}};
    // A win moves on by one, level 2 to 3, and a loss stays, level 3 to 3. Both return to the
    // lobby with the arena released, and declining leaves the balance as it was.
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.isWin ? " won" : " lost"));
        BattleWorld w;
        w.PressFight();
        // Opens the time gate, so that level and outcome alone decide about the interstitial.
        ads::AdsControllerInterstitial::Instante->time = 1e6f;  // past its time gate
        const std::int32_t moneyBefore = w.Game().wallet.Balance();
        OpenResult(w, c.level, c.isWin);
        w.world.Frames(5);
        w.Screens().WheelDontClaimWin();
        w.world.Frames(1);
        EXPECT_FALSE(IsShown(w.Screens().result.resultScreenPanel));
        EXPECT_TRUE(IsShown(w.Screens().lobbyPanel));
        EXPECT_FALSE(w.Game().IsArenaFrozen());
        EXPECT_EQ(arena::LevelController::Instante->currentLevel, c.levelAfter);
        EXPECT_EQ(w.Game().wallet.Balance(), moneyBefore);
        EXPECT_EQ(ads::AdsControllerInterstitial::Instante->currentPlacement, c.placement);
    }
}

// The same win on level 2 asks for the "Win_Level" placement when the wheel is declined; here the
// wheel has paid first, and that alone makes the difference.
TEST(ResultWheel, AfterAWheelPayoutTheResultInterstitialIsSkipped) {
    BattleWorld w;
    w.PressFight();
    ads::AdsControllerInterstitial::Instante->time = 1e6f;
    OpenResult(w, 2, true);
    w.world.Frames(5);
    w.Screens().WheelTakeMoney();
    w.Screens().WheelNextLevel();
    EXPECT_EQ(ads::AdsControllerInterstitial::Instante->currentPlacement, "");
    EXPECT_EQ(arena::LevelController::Instante->currentLevel, 3);
}

TEST(ResultWheel, ALossShowsTheResurrectOfferFirstUnlessTheArmyWasAlreadyResurrected) {
    for (const bool isResurrected : {false, true}) {
        SCOPED_TRACE(isResurrected ? "resurrected before" : "first loss");
        BattleWorld w;
        UIController& screens = w.Screens();
        ASSERT_NE(screens.resurrect.resurrectPanel, nullptr);
        GameObject& offer = screens.resurrect.resurrectPanel->Object();
        // Set here, while OpenResult is told to keep the offer and so leaves the flag as it is;
        // otherwise both rounds would run as resurrected.
        w.Game().isResurrected = isResurrected;
        OpenResult(w, 2, false, true);
        w.world.Frames(3);
        EXPECT_EQ(IsShown(&offer), !isResurrected);
        EXPECT_EQ(IsShown(screens.result.resultScreenPanel), isResurrected);
        // ActiveSelf reads the title's own switch, so the check also holds while the offer is up
        // and the result screen around it is hidden.
        EXPECT_TRUE(screens.result.resultLoseTitle->ActiveSelf());
        // Behind the offer the text holds the plain 100; once the result shows, the wheel stands
        // at 0 degrees, a bound, and so reads x2, which gives 200.
        EXPECT_EQ(screens.result.wheelWinMoneyText->text, isResurrected ? std::to_string(2 * kEarned) : std::to_string(kEarned))
            << "the pointer at 0 reads x2 until it moves";
    }
}

TEST(ResultWheel, CoinsClearedFromTheScreenNeverReachTheShownBalance) {
    BattleWorld w;
    UIController& screens = w.Screens();
    const std::int32_t shownBefore = w.Game().wallet.ShownBalance();
    screens.StartRoutine(screens.SpawnCoins(500, kWheelCoinCount, {360, 640, 0}));
    // Long enough for coins to be in the air, too short for the whole shower to have landed.
    w.world.Seconds(0.6);
    ASSERT_FALSE(screens.coinShower.allCoinsInScreen.empty());
    screens.DisableAllCoinInScreen();
    EXPECT_TRUE(screens.coinShower.allCoinsInScreen.empty());
    w.world.Seconds(0.2);
    // Those cleared are gone for good; the rest of the shower still lands.
    ASSERT_TRUE(w.RunUntil([&] { return screens.coinShower.allCoinsInScreen.empty(); }, 6.0));
    // The shares of the cleared coins are lost to the shown balance, so it stays below the full
    // 500.
    EXPECT_LT(w.Game().wallet.ShownBalance(), shownBefore + 500);
}

}  // namespace
}  // namespace ember::ui
