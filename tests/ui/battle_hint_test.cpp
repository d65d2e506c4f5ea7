// The battle's hint for an idle player: it shows after the set time without the stick, and the
// stick, a fight or the open settings hide it and start the count again.
#include <functional>

#include <gtest/gtest.h>

#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "merge/board_world.h"
#include "platform/runtime/game_object.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

using merge::test::BoardWorld;

constexpr double kMargin = 0.25;  // s either side of the delay

struct HintWorld : BoardWorld {
    UIController& Screens() const { return *UIController::Instante; }
    bool IsHintShown() const { return Screens().battleHint.tutorialHand->ActiveInHierarchy(); }
    double Delay() const { return Screens().battleHint.timeToShowTutorial; }
    // Runs to just before the delay and just after it: hidden, then shown.
    void ExpectHintAfterTheDelay(const char* when) {
        world.Seconds(Delay() - kMargin);
        EXPECT_FALSE(IsHintShown()) << "before the delay, " << when;
        world.Seconds(2 * kMargin);
        EXPECT_TRUE(IsHintShown()) << "after the delay, " << when;
    }
};

TEST(BattleHint, ShowsAfterTheIdleTimeAndEachKeeperHidesItAndStartsTheCountAgain) {
    struct Keeper {
        const char* what;
        std::function<void(HintWorld&, bool)> hold;
    };
    const Keeper kKeepers[] = {
        // One axis reads as steering yet leaves the zone where it is, far from any fight.
        {"the stick", [](HintWorld& w, bool on) { w.world.Input().SetHeldAxes({on ? 1.0f : 0.0f, 0.0f}); }},
        {"a fight", [](HintWorld&, bool on) { arena::GameController::Instante->playerZone->isFighting = on; }},
        {"the settings", [](HintWorld& w, bool on) { w.Screens().settingsPanel->SetActive(on); }},
    };
    for (const Keeper& keeper : kKeepers) {
        SCOPED_TRACE(keeper.what);
        HintWorld w;
        ASSERT_GT(w.Delay(), 2 * kMargin);
        w.Screens().StartBattle();
        w.world.Frames(1);
        w.ExpectHintAfterTheDelay("at the battle's start");

        keeper.hold(w, true);
        w.world.Frames(3);  // the stick reads its axes in a frame, the hint looks in the next physics step
        EXPECT_FALSE(w.IsHintShown()) << "hidden at once";
        w.world.Seconds(w.Delay() + 1.0);
        EXPECT_FALSE(w.IsHintShown()) << "and kept hidden while it lasts";
        keeper.hold(w, false);
        w.ExpectHintAfterTheDelay("after it");
    }
}

TEST(BattleHint, TheNextBattleStartsWithTheHintHiddenAndCountsAfresh) {
    HintWorld w;
    w.Screens().StartBattle();
    w.world.Seconds(w.Delay() + kMargin);
    ASSERT_TRUE(w.IsHintShown());
    w.Screens().battleHud.inGamePanel->SetActive(false);  // the battle HUD goes: the routine ends, the hint stays on
    w.world.Frames(2);
    ASSERT_TRUE(w.Screens().battleHint.tutorialHand->ActiveSelf());
    w.Screens().StartBattle();
    EXPECT_FALSE(w.IsHintShown());
    w.ExpectHintAfterTheDelay("in the next battle");
}

}  // namespace
}  // namespace ember::ui
