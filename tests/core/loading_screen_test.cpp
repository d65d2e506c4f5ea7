#include <gtest/gtest.h>

#include "content/loading_scene.h"
#include "core/loading_screen.h"
#include "platform/input/input_queue.h"
#include "platform/prefs/preferences.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "support/test_world.h"

namespace ember::core {
namespace {

// A stand-in game scene of a few load steps.
SceneRecipe GameStub() {
    // One step runs per frame, so the load takes 5 frames and is long finished when the fade-in
    // ends; the clip is then what the screen waits for.
    SceneRecipe recipe{content::kGameSceneName, {}};
    for (int i = 0; i < 5; ++i) recipe.steps.push_back([](Scene& scene) { scene.CreateObject("step"); });
    return recipe;
}

struct Boot {
    testing::TestWorld world;
    explicit Boot(VideoClipDesc intro = content::kIntroClip) {
        world.GetRuntime().AddSceneRecipe(content::kGameSceneName, GameStub);
        world.GetRuntime().LoadScene(content::LoadingSceneRecipe(intro));
    }
    std::string Label() {
        GameObject* label = world.GetRuntime().FindActive("progressText");
        return label != nullptr ? label->GetComponent<ui::Text>()->text : "<gone>";
    }
    bool InGame() { return world.GetRuntime().ActiveScene().Name() == content::kGameSceneName; }
    void Tap() {
        world.Input().Push({PointerPhase::Press, {360, 640}});
        world.Frames(1);
        world.Input().Push({PointerPhase::Release, {360, 640}});
        world.Frames(1);
    }
};

// Frame 95 at 30 fps falls at 3.17 s. The checks stand at 2.5 s, 3.25 s, 4.15 s and 4.35 s, and
// the switch comes about a second after the 100 %, near 4.2 s, between the last two.
TEST(LoadingScreen, HoldsAtNinetyPercentUntilTheIntroIsWithinItsLast25Frames) {
    Boot boot;  // 120 frames at 30 fps: the last 25 begin after frame 95, at 3.2 s
    boot.world.Seconds(2.5);  // faded in (2.1 s) and loaded (5 frames): held at 0.9
    EXPECT_EQ(boot.Label(), "90%");
    EXPECT_FALSE(boot.InGame());
    boot.world.Seconds(0.75);  // 3.25 s: the clip is near its end
    EXPECT_EQ(boot.Label(), "100%");
    boot.world.Seconds(0.9);
    EXPECT_FALSE(boot.InGame()) << "100% shows for a second first";
    boot.world.Seconds(0.2);
    EXPECT_TRUE(boot.InGame());
}

// A clip of 10 frames is within its last 25 from the start, and a failing one has no end to wait
// for. Both therefore reach 100 % right after the 2.1 s fade-in, and the game follows a second
// later.
TEST(LoadingScreen, AShortOrBrokenClipNeverHoldsTheGameBack) {
    const VideoClipDesc kClips[] = {{.frameCount = 10}, {.frameCount = 120, .fails = true}};
    for (const VideoClipDesc& clip : kClips) {
        Boot boot(clip);
        boot.world.Seconds(2.3);
        EXPECT_EQ(boot.Label(), "100%") << "frames " << clip.frameCount << " fails " << clip.fails;
        boot.world.Seconds(1.1);
        EXPECT_TRUE(boot.InGame());
    }
}

TEST(LoadingScreen, ANewerLoadReplacesTheScreensLoadAndTheScreenLetsItRun) {
    Boot boot;
    boot.world.Seconds(2.5);  // the game scene is built and held at 90 %
    ASSERT_EQ(boot.Label(), "90%");
    // The stub game is loaded but not yet shown. Were the screen to release its own load later,
    // the active scene would not be "Other" at 5.5 s.
    boot.world.GetRuntime().LoadSceneAsync({"Other", {[](Scene& scene) { scene.CreateObject("other"); }}});
    boot.world.Seconds(3.0);  // long past the point where the screen would have let its load through
    EXPECT_EQ(boot.world.GetRuntime().ActiveScene().Name(), "Other");
    EXPECT_NE(boot.world.GetRuntime().FindActive("other"), nullptr);
}

TEST(LoadingScreen, AfterTheFirstFullIntroATapGoesOnToTheGameAsSoonAsItIsLoaded) {
    Boot boot;  // the first start: a tap changes nothing, the clip plays to its end
    boot.world.Seconds(1.0);
    boot.Tap();
    boot.world.Seconds(1.5);
    EXPECT_EQ(boot.Label(), "90%");
    EXPECT_FALSE(boot.InGame());
    boot.world.Seconds(2.0);
    ASSERT_TRUE(boot.InGame());
    EXPECT_EQ(boot.world.Prefs().GetInt(kIntroSeenKey, 0), 1);

    // The next start, in a fresh world on the same preference: a tap during the fade-in, before
    // the game is loaded, takes the player in once it is (five load steps), with no pause on 100 %.
    struct Case { bool taps; bool wantInGame; };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        Boot returning;
        returning.world.Prefs().SetInt(kIntroSeenKey, 1);
        returning.world.GetRuntime().LoadScene(content::LoadingSceneRecipe());
        returning.world.Seconds(0.5);
        EXPECT_FALSE(returning.InGame());
        if (c.taps) returning.Tap();
        returning.world.Seconds(0.3);
        EXPECT_EQ(returning.InGame(), c.wantInGame) << "taps " << c.taps;
    }
}

TEST(LoadingScreen, TheVersionLabelShowsTheProgramVersion) {
    Boot boot;
    GameObject* version = boot.world.GetRuntime().FindActive("versionText");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->GetComponent<ui::Text>()->text, std::string("v") + EMBER_VERSION);
}

TEST(SocialSdkManager, InitialisesAFrameLaterThenReportsTheAppAndSurvivesTheSwitch) {
    Boot boot;
    EXPECT_EQ(boot.world.Social().InitRequests(), 1);
    EXPECT_EQ(boot.world.Social().Activations(), 0);
    boot.world.Frames(1);
    EXPECT_TRUE(boot.world.Social().IsInitialized());
    EXPECT_EQ(boot.world.Social().Activations(), 1);
    // Five seconds carry the boot past the switch at about 4.2 s, so the lookup below shows that
    // the layer's object outlives the loading scene.
    boot.world.Seconds(5);
    ASSERT_TRUE(boot.InGame());
    EXPECT_NE(boot.world.GetRuntime().FindActive("SocialSdk"), nullptr);

    boot.world.Social().ReportGameShown(false);
    EXPECT_EQ(boot.world.GetRuntime().GetClock().TimeScale(), 0.0f);
    boot.world.Social().ReportGameShown(true);
    EXPECT_EQ(boot.world.GetRuntime().GetClock().TimeScale(), 1.0f);

    // The layer's screen going away does not wake a game that the settings panel holds.
    Clock& clock = boot.world.GetRuntime().GetClock();
    // Pause reasons are held separately, and time runs again when none is left. Showing the game
    // clears the layer's reason, but the menu's still keeps the scale at 0.
    clock.SetPaused(PauseReason::Menu, true);
    boot.world.Social().ReportGameShown(false);
    boot.world.Social().ReportGameShown(true);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetPaused(PauseReason::Menu, false);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
}

TEST(SocialSdkManager, AnInitialisedLayerIsOnlyToldOfTheAppAndAFailureIsLogged) {
    {
        testing::TestWorld world;
        world.Social().Init({}, {});
        // The layer is ready before the loading scene exists, so the count of requests must stay
        // at 1 while the app is still reported.
        world.Frames(1);
        world.GetRuntime().LoadScene(content::LoadingSceneRecipe());
        EXPECT_EQ(world.Social().InitRequests(), 1);
        EXPECT_EQ(world.Social().Activations(), 1);
    }
    log::LogCapture capture;
    testing::TestWorld world;
    // Set before the scene loads, because loading already sends the request.
    world.Social().failsToInitialize = true;
    world.GetRuntime().LoadScene(content::LoadingSceneRecipe());
    world.Frames(1);
    EXPECT_TRUE(capture.Contains("Failed to initialize the social SDK"));
    EXPECT_EQ(world.Social().Activations(), 0);
}

}  // namespace
}  // namespace ember::core
