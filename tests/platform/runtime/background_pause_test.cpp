/*
 * Feeds window events to a BackgroundPause and checks what they do to the Clock it was given and
 * to the volume. Losing focus and being minimised are tracked separately, and time runs again when
 * neither holds. The last test drives the same mechanism directly through Clock::SetPaused, where
 * menu, overlay and background are independent reasons. In both layers the pause lies over the
 * time scale instead of overwriting it, so the game's own scale is back afterwards.
 */
#include "platform/runtime/background_pause.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

enum class Event { FocusGained, FocusLost, Minimised, Restored };

// Lets the table below list events as data and replay them in order.
void Send(BackgroundPause& pause, Event event) {
    switch (event) {
        case Event::FocusGained: pause.FocusGained(); break;
        case Event::FocusLost: pause.FocusLost(); break;
        case Event::Minimised: pause.Minimised(); break;
        case Event::Restored: pause.Restored(); break;
    }
}

TEST(BackgroundPause, PausesWhileAwayAndOnlyAfterFocusWasHad) {
    using enum Event;
    struct Case {
        const char* what;
        std::vector<Event> events;
        bool isPaused;
    };
    // Losing focus counts only once focus was had, whereas minimising pauses straight away.
    // Neither event cancels the other: after Minimised and FocusLost, Restored alone leaves the
    // game paused, and so does FocusGained while the window is still minimised.
    const Case kCases[] = {
        {"a window that never had focus", {}, false},
        {"focus lost without ever having it", {FocusLost}, false},
        {"focus gained", {FocusGained}, false},
        {"focus lost after having it", {FocusGained, FocusLost}, true},
        {"focus back", {FocusGained, FocusLost, FocusGained}, false},
        {"minimised without focus", {Minimised}, true},
        {"restored without focus ever", {Minimised, Restored}, false},
        {"restored but focus not back yet", {FocusGained, Minimised, FocusLost, Restored}, true},
        {"restored and focused", {FocusGained, Minimised, FocusLost, Restored, FocusGained}, false},
        {"focused while still minimised", {FocusGained, Minimised, FocusGained}, true},
    };
    for (const Case& c : kCases) {
        // The clock is declared first so that it outlives the pause object, which changes it on
        // later calls.
        Clock clock;
        BackgroundPause pause(clock);
        for (Event event : c.events) Send(pause, event);
        EXPECT_EQ(pause.IsPaused(), c.isPaused) << c.what;
        EXPECT_EQ(clock.TimeScale(), c.isPaused ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ(pause.Volume(), c.isPaused ? kBackgroundVolume : 1.0f) << c.what;
    }
}

TEST(BackgroundPause, ComingBackRestoresTheTimeScaleTheGameHad) {
    for (const float before : {1.0f, 0.0f, 0.5f}) {  // 0: a settings panel had paused the game itself
        Clock clock;
        // Set before any event, as the scale that must come back. With 0, returning to the window
        // must not start a game that had stopped itself.
        clock.SetTimeScale(before);
        BackgroundPause pause(clock);
        pause.FocusGained();
        pause.FocusLost();
        // By now the clock reports 0. Taking that as the scale to return to would leave the game
        // frozen for good.
        pause.Minimised();  // two reasons to be away: leaving once is enough
        EXPECT_EQ(clock.TimeScale(), 0.0f);
        pause.Restored();
        EXPECT_EQ(clock.TimeScale(), 0.0f) << "still without focus";
        pause.FocusGained();
        EXPECT_EQ(clock.TimeScale(), before);
    }
}

TEST(PauseReasons, TimeRunsOnlyOnceNoReasonHoldsAndThenAtTheScaleLastSet) {
    using enum PauseReason;
    struct Step { PauseReason reason; bool isPaused; };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        float timeScale;
    };
    // A reason is a flag, not a count: holding Menu twice and releasing it once lets time run.
    // Releasing a reason that is not held changes nothing, and time stays at 0 while another
    // reason remains.
    const Case kCases[] = {
        {"nothing held", {}, 1.0f},
        {"a menu", {{Menu, true}}, 0.0f},
        {"a menu closed", {{Menu, true}, {Menu, false}}, 1.0f},
        {"the overlay gone while a menu holds", {{Menu, true}, {Overlay, true}, {Overlay, false}}, 0.0f},
        {"the menu closed while away", {{Background, true}, {Menu, true}, {Menu, false}}, 0.0f},
        {"held twice, released once", {{Menu, true}, {Menu, true}, {Menu, false}}, 1.0f},
        {"released without being held", {{Overlay, false}}, 1.0f},
        {"all three, then all gone", {{Menu, true}, {Background, true}, {Overlay, true}, {Background, false},
                                      {Overlay, false}, {Menu, false}}, 1.0f},
    };
    for (const Case& c : kCases) {
        Clock clock;
        for (const Step& step : c.steps) clock.SetPaused(step.reason, step.isPaused);
        EXPECT_EQ(clock.TimeScale(), c.timeScale) << c.what;
        // A frame of 0.05 s is short enough not to be clamped, so the delta is just the length
        // times the scale. With scales of 0 and 1 the product is exact, which allows the
        // comparison with ==.
        clock.BeginFrame(0.05f);
        EXPECT_EQ(clock.DeltaTime(), 0.05f * c.timeScale) << c.what;
    }
    Clock clock;
    clock.SetPaused(Menu, true);
    clock.SetTimeScale(0.5f);  // set while paused: taken once the pause ends
    // While a reason holds, TimeScale reports the effective 0 and not the stored 0.5.
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetPaused(Menu, false);
    EXPECT_EQ(clock.TimeScale(), 0.5f);
}

}  // namespace
}  // namespace ember
