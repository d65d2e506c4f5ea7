// The settings panel over the game: time stands still while it is open (and while the app is in
// the background, until both have ended), what it covered comes back when it closes, and its two
// switches store their choice, take effect at once and slide their handles.
#include <gtest/gtest.h>

#include "arena/battle_world.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/background_pause.h"
#include "platform/ui/ui_elements.h"
#include "core/audio_manager.h"
#include "ui/resurrect_panel.h"
#include "ui/switch_toggle.h"

namespace ember::ui {
namespace {

using arena::test::BattleWorld;

// A missing object counts as not shown. ActiveInHierarchy takes the parents into account, so a
// panel that is switched on itself but lies under a hidden parent reads as hidden.
bool IsShown(const GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

// Presses the visible button of that name, as a tap would; one frame runs.
void Press(BattleWorld& w, const char* name) {
    // Looks among active objects, so a button on a closed panel fails the assertion below. That
    // assertion ends Press alone; the calling test runs on.
    GameObject* object = w.world.GetRuntime().FindActive(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Selectable>()->Click();
    // Because a frame passes in here, the tests that compare a frozen value read it after the
    // press, not before.
    w.world.Frames(1);
}

Clock& GameClock(BattleWorld& w) { return w.world.GetRuntime().GetClock(); }

TEST(Settings, DuringABattleTimeStandsStillAndClosingBringsTheBattleHudBack) {
    BattleWorld w;
    w.PressFight();
    w.world.Frames(30);
    UIController& screens = w.Screens();
    ASSERT_TRUE(IsShown(screens.battleHud.inGamePanel));
    Press(w, "settingsBtn");
    EXPECT_TRUE(IsShown(screens.settingsPanel));
    EXPECT_FALSE(IsShown(screens.battleHud.inGamePanel));
    const double time = GameClock(w).Time();
    const float circle = w.Circle().Size();
    // At about 60 frames to a second these would move a running clock by some two seconds, so
    // exact equality shows that not one frame slipped through.
    w.world.Frames(120);
    EXPECT_EQ(GameClock(w).Time(), time);
    EXPECT_EQ(w.Circle().Size(), circle) << "the circle closes in on game time";
    Press(w, "closeSettingsBtn");
    EXPECT_FALSE(IsShown(screens.settingsPanel));
    EXPECT_TRUE(IsShown(screens.battleHud.inGamePanel));
    EXPECT_FALSE(IsShown(screens.result.resultScreenPanel));
    w.world.Frames(60);
    // 60 frames are about one second of game time; 0.9 leaves room for rounding but still fails if
    // the clock comes back noticeably slowed.
    EXPECT_GT(GameClock(w).Time(), time + 0.9);
    EXPECT_LT(w.Circle().Size(), circle);
}

TEST(Settings, OnTheResultScreenTheWheelStandsStillAndTheScreenComesBack) {
    BattleWorld w;
    arena::LevelController::Instante->currentLevel = 2;  // the first level's wheel pays by itself
    // Nothing in the test lifts this freeze, so the wheel has to turn before and after the
    // settings in spite of it.
    w.Game().SetArenaFrozen(true);
    w.Screens().WinScreen();
    w.world.Frames(10);
    UIController& screens = w.Screens();
    Press(w, "settingsBtn");
    EXPECT_FALSE(IsShown(screens.result.resultScreenPanel));
    const float angle = screens.result.wheelAngle;
    w.world.Frames(90);
    EXPECT_EQ(screens.result.wheelAngle, angle);
    Press(w, "closeSettingsBtn");
    EXPECT_TRUE(IsShown(screens.result.resultScreenPanel));
    EXPECT_FALSE(IsShown(screens.battleHud.inGamePanel)) << "the battle HUD was not open under the result";
    w.world.Frames(5);
    // Inequality rather than greater-than, because the angle wraps at 360 and a later one may be
    // smaller.
    EXPECT_NE(screens.result.wheelAngle, angle);
}

TEST(Settings, OverTheResurrectOfferTheCountdownStandsStill) {
    BattleWorld w;
    w.PressFight();
    w.Game().SetArenaFrozen(true);
    w.Screens().LoseScreen();
    ResurrectPanel& offer = *w.Screens().resurrect.resurrectPanel;
    // Without a visible offer the countdown would stand still for the wrong reason, so the test
    // stops here.
    ASSERT_TRUE(IsShown(&offer.Object()));
    w.world.Frames(10);
    Press(w, "settingsBtn");
    const float left = offer.time;
    w.world.Frames(120);
    EXPECT_EQ(offer.time, left);
    Press(w, "closeSettingsBtn");
    EXPECT_TRUE(IsShown(&offer.Object()));
    w.world.Frames(10);
    EXPECT_LT(offer.time, left);
}

// Settings and background each hold the clock by themselves. After Open, Away, Close the app is
// still away and the scale stays 0; Back then ends the second hold and gives 1.
TEST(Settings, TimeRunsAgainOnlyOnceTheSettingsAreClosedAndTheAppIsBack) {
    enum Step { Open, Close, Away, Back };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool isStill;
    };
    const Case kCases[] = {
        {"settings open", {Open}, true},
        {"settings closed", {Open, Close}, false},
        {"away while the settings are open, then closed", {Open, Away, Close}, true},
        {"... and back", {Open, Away, Close, Back}, false},
        {"back first, settings still open", {Open, Away, Back}, true},
        {"opened while away, back", {Away, Open, Back}, true},
        {"opened while away, closed, back", {Away, Open, Close, Back}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new world, so a hold left over from one row, such as the settings still
        // open in the first, cannot reach the next.
        BattleWorld w;
        w.PressFight();
        BackgroundPause background(GameClock(w));
        background.FocusGained();
        // No frame runs between the steps, so the outcome rests on the calls and their order
        // alone.
        for (Step step : c.steps) {
            switch (step) {
                case Open: w.Screens().OpenSettings(); break;
                case Close: w.Screens().CloseSettings(); break;
                case Away: background.Minimised(); break;
                case Back: background.Restored(); break;
            }
        }
        const double time = GameClock(w).Time();
        w.world.Frames(30);
        EXPECT_EQ(GameClock(w).TimeScale(), c.isStill ? 0.0f : 1.0f);
        // Compares two booleans: a still row needs exactly the same time after 30 frames, a
        // running row needs a different one.
        EXPECT_EQ(GameClock(w).Time() == time, c.isStill);
    }
}

TEST(Settings, OpeningIsRefusedDuringADragOrAMergeAndASecondOpeningChangesNothing) {
    BattleWorld w;
    UIController& screens = w.Screens();
    // Walks over two flags of the grid through pointers to members, setting one at a time, so each
    // is shown to be enough to refuse the opening.
    for (bool merge::MergeGrid::*busy : {&merge::MergeGrid::isDrag, &merge::MergeGrid::isMerging}) {
        w.Grid().*busy = true;
        screens.OpenSettings();
        EXPECT_FALSE(IsShown(screens.settingsPanel));
        // A refusal must leave the clock alone too: stopped time without a panel to close would
        // freeze the game.
        EXPECT_EQ(GameClock(w).TimeScale(), 1.0f);
        w.Grid().*busy = false;
    }
    w.PressFight();
    screens.OpenSettings();
    screens.OpenSettings();  // must not forget that the battle HUD was open
    screens.CloseSettings();
    EXPECT_TRUE(IsShown(screens.battleHud.inGamePanel));
}

TEST(Settings, SoundSwitchMutesAndRestoresEverySourceAtOnceAndStoresTheChoice) {
    BattleWorld w;
    Press(w, "settingsBtn");
    const core::AudioManager& audio = *core::AudioManager::Instante;
    const AudioSource* sources[] = {audio.musicSource, audio.ambienceSource, audio.soundSource};
    ASSERT_TRUE(w.Screens().settings.soundToggle->IsOn()) << "the first run's default";
    // The switch starts on, so the first press turns it off and the second on; the order of the
    // values has to match.
    for (const bool on : {false, true}) {
        Press(w, "soundToggle");
        // The fallback of -1 is neither 0 nor 1, so a choice that was not stored fails in both
        // rounds.
        EXPECT_EQ(w.world.Prefs().GetInt("sound", -1), on ? 1 : 0);
        for (const AudioSource* source : sources) EXPECT_EQ(source->volume, on ? 1.0f : 0.0f);
    }
}

TEST(Settings, VibrationSwitchStoresTheChoiceThatEachRequestReads) {
    BattleWorld w;
    Press(w, "settingsBtn");
    Haptics& haptics = w.world.GetHaptics();
    for (const bool on : {false, true}) {
        Press(w, "vibrationToggle");
        EXPECT_EQ(w.world.Prefs().GetInt("vibration", -1), on ? 1 : 0);
        // Drops whatever was played before, so the count below is about this one request.
        haptics.Clear();
        haptics.Vibrate(75, 3);
        EXPECT_EQ(haptics.Played().size(), on ? 1u : 0u);
    }
}

TEST(SwitchToggle, TheHandleSlidesToTheMirroredPlaceWhenOnAndBackWhenOff) {
    BattleWorld w;
    Press(w, "settingsBtn");
    auto& toggle = *w.Screens().settings.soundToggle;
    auto& animated = *toggle.Object().GetComponent<SwitchToggle>();
    const glm::vec2 off = animated.handlePosition;
    // The two places mirror each other, for example -20 and 20; at 0 they would coincide and there
    // would be no slide to test.
    ASSERT_NE(off.x, 0.0f);
    // A reference, so it follows the handle through the clicks and frames below without being read
    // again.
    glm::vec2& at = animated.handle->desc.anchoredPosition;
    EXPECT_EQ(at, -off) << "placed at once where the stored setting puts it";
    EXPECT_EQ(animated.handlerImg->sprite, animated.activeSprite);

    toggle.Click();  // off: the first step at once, then one per frame
    // With off.x at -20 the handle starts at 20 and the step is subtracted; with off.x at 20 it
    // starts at -20 and copysign turns the subtraction into an addition. Either way it moves
    // towards the off place.
    EXPECT_FLOAT_EQ(at.x, -off.x - std::copysign(kSwitchHandleStep, -off.x));
    EXPECT_EQ(animated.handlerImg->sprite, animated.activeSprite) << "the look changes on arrival";
    w.world.Frames(20);
    // Exact equality: the last step has to land on the place itself, neither short of it nor past
    // it.
    EXPECT_EQ(at, off);
    EXPECT_EQ(animated.handlerImg->sprite, animated.unactiveSprite);

    // Turned on and off again within a frame: the last change wins, and the handle ends where the
    // switch says, with its look.
    toggle.Click();
    // The handle was at rest in the off place, so two clicks without a frame between them must end
    // there again.
    toggle.Click();
    w.world.Frames(20);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(at, off);
    EXPECT_EQ(animated.handlerImg->sprite, animated.unactiveSprite);
}

}  // namespace
}  // namespace ember::ui
