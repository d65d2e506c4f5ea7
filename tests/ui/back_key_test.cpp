// The back key closes the topmost open panel, one per press, the way the panel's close control
// does; with no such panel open it does nothing.
#include <gtest/gtest.h>

#include "merge/board_world.h"
#include "platform/input/input_queue.h"
#include "platform/runtime/runtime.h"
#include "ui/card_info_panel.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

using merge::test::BoardWorld;

// Looked up on every call, because each BoardWorld brings its own controller and a kept reference
// would outlive it.
UIController& Screens() { return *UIController::Instante; }
// A panel under an inactive parent counts as hidden, and so does a null one.
bool IsShown(const GameObject* panel) { return panel != nullptr && panel->ActiveInHierarchy(); }
GameObject* DeveloperPanel(BoardWorld& w) { return w.world.GetScene().FindAny("debugPanel"); }

// The request alone closes nothing; the frame after it is where the screens get to answer it.
void PressBack(BoardWorld& w) {
    w.world.GetRuntime().GetServices().input.RequestBack();
    w.world.Frames(1);
}

TEST(BackKey, ClosesEachPanelAsItsCloseControlDoes) {
    struct Case {
        const char* name;
        void (*open)(BoardWorld&);
        GameObject* (*panel)(BoardWorld&);
    };
    // The table holds functions, not panels, because each case's world is built only inside the
    // loop.
    const Case kCases[] = {
        {"card popup", [](BoardWorld&) { Screens().ShowCardInfo("DragonLVL1", false); },
         [](BoardWorld&) { return &Screens().collection.cardInfoPanel->Object(); }},
        {"settings", [](BoardWorld&) { Screens().OpenSettings(); }, [](BoardWorld&) { return Screens().settingsPanel; }},
        {"developer panel", [](BoardWorld& w) { DeveloperPanel(w)->SetActive(true); }, DeveloperPanel},
        {"collection", [](BoardWorld&) { Screens().OpenEntityCollection(); },
         [](BoardWorld&) { return Screens().collectionPanel; }},
        {"game modes", [](BoardWorld&) { Screens().OpenGameModes(); }, [](BoardWorld&) { return Screens().gameModesPanel; }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        c.open(w);
        w.world.Frames(1);
        // Stops the test if the panel never opened, as the check after the press would then pass
        // without proving anything.
        ASSERT_TRUE(IsShown(c.panel(w)));
        PressBack(w);
        EXPECT_FALSE(IsShown(c.panel(w)));
        // The press must end at the panel and not take the lobby beneath it as well.
        EXPECT_TRUE(IsShown(Screens().lobbyPanel));
    }
}

TEST(BackKey, SettingsClosedByBackLetTimeRunAgain) {
    BoardWorld w;
    Screens().OpenSettings();
    w.world.Frames(1);
    // Read while the settings hold time still. The 30 frames after the press are half a second, so
    // the clock must have moved past this value if time runs again.
    const double heldAt = w.world.GetRuntime().GetClock().Time();
    PressBack(w);
    w.world.Frames(30);
    EXPECT_GT(w.world.GetRuntime().GetClock().Time(), heldAt);
}

TEST(BackKey, OnePressClosesOnlyTheTopmostPanel) {
    BoardWorld w;
    Screens().OpenEntityCollection();
    Screens().ShowCardInfo("DragonLVL1", false);  // the card popup over the collection
    w.world.Frames(1);
    PressBack(w);
    EXPECT_FALSE(IsShown(&Screens().collection.cardInfoPanel->Object()));
    EXPECT_TRUE(IsShown(Screens().collectionPanel));
    // The first press was spent on the popup, so the collection needs one of its own.
    PressBack(w);
    EXPECT_FALSE(IsShown(Screens().collectionPanel));
}

TEST(BackKey, WithNoPanelOpenItDoesNothing) {
    BoardWorld w;
    w.world.Frames(1);
    PressBack(w);
    EXPECT_TRUE(IsShown(Screens().lobbyPanel));
    EXPECT_TRUE(w.world.GetRuntime().GetServices().input.IsBackRequested()) << "left unclaimed, for the host to drop";
    for (GameObject* panel : {Screens().settingsPanel, Screens().collectionPanel, Screens().gameModesPanel,
                              DeveloperPanel(w)}) {
        // The name is read only when the check fails, which needs a shown panel, so a null one is
        // never dereferenced here.
        EXPECT_FALSE(IsShown(panel)) << panel->Name();
    }
}

}  // namespace
}  // namespace ember::ui
