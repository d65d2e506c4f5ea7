// The resurrect offer after a lost fight: its countdown and the pause of the game's time, the
// paid resurrection with and without a ready advertisement, and its once-per-battle rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/rescue_world.h"

namespace ember::ui::test {
namespace {

// One level-1 unit, weak enough to lose to the bots that LoseTheFight sets up.
merge::test::BoardWorldDesc LoneDragon() {
    merge::test::BoardWorldDesc desc;
    desc.save = SaveWith({{"DragonLVL1", 1}});
    return desc;
}

// Fights a bot army far stronger than the lone dragon, until the offer shows.
void LoseTheFight(RescueWorld& w) {
    // The bots stand at the edge of the player's zone, so the fight begins without steering the
    // army. If the offer hasn't shown within 40 seconds the ASSERT fails, but it leaves only this
    // helper, not the test.
    w.PressFight();
    w.AddBot(kNearby, {"DragonLVL6", "DragonLVL6", "MonsterLVL6"});
    w.world.Frames(1);
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(&w.Offer().Object()); }, 40.0));
}

TEST(ResurrectPanel, CountsDownFromFiveInWholeSecondsThenShowsTheLostResult) {
    RescueWorld w(LoneDragon());
    // With no fill there is no advertisement to offer, and the offer must show and count down all
    // the same.
    w.world.Ads().SetFillEnabled(false);
    LoseTheFight(w);
    EXPECT_FALSE(IsShown(w.Screens().result.resultScreenPanel)) << "the offer comes first";
    EXPECT_EQ(w.Offer().timeText->text, "05");
    EXPECT_FLOAT_EQ(w.Offer().circleTime->fillAmount, 1.0f) << "the ring is full when shown";

    std::vector<std::string> readings;
    float lastFill = 1.0f;
    while (IsShown(&w.Offer().Object())) {
        // Only changed texts are kept, so many frames of "05" make one entry.
        if (readings.empty() || readings.back() != w.Offer().timeText->text) readings.push_back(w.Offer().timeText->text);
        // The ring may stand still between two frames but never fill up again.
        EXPECT_LE(w.Offer().circleTime->fillAmount, lastFill);
        lastFill = w.Offer().circleTime->fillAmount;
        // Five readings are expected; a seventh stops the loop.
        ASSERT_LT(readings.size(), 7u) << "the countdown never ended";
        w.world.Frames(1);
    }
    // "00" isn't in the list because the offer closes in the same frame that reaches it, which
    // ends the loop before it can be noted. The text itself still reads "00" afterwards.
    EXPECT_EQ(readings, (std::vector<std::string>{"05", "04", "03", "02", "01"}));
    EXPECT_EQ(w.Offer().timeText->text, "00");
    EXPECT_FLOAT_EQ(w.Offer().circleTime->fillAmount, 0.0f) << "the ring is empty when it closes";
    EXPECT_TRUE(IsShown(w.Screens().result.resultScreenPanel));
    EXPECT_TRUE(IsShown(w.Screens().result.resultLoseTitle));
    EXPECT_FALSE(w.Game().isResurrected);
}

TEST(ResurrectPanel, StandsStillWhileTheGamesTimeIsStopped) {
    RescueWorld w(LoneDragon());
    LoseTheFight(w);
    w.world.Frames(10);
    const float left = w.Offer().time;
    Clock& clock = w.world.GetRuntime().GetClock();
    clock.SetTimeScale(0.0f);
    // At a time scale of 0 the frames still run but no game time passes, so the time left must be
    // exactly equal, not just near.
    w.world.Frames(600);
    EXPECT_EQ(w.Offer().time, left);
    EXPECT_TRUE(IsShown(&w.Offer().Object()));
    clock.SetTimeScale(1.0f);
    w.world.Frames(10);
    EXPECT_LT(w.Offer().time, left);
}

TEST(ResurrectPanel, APaidAdvertisementBringsTheArmyBackAndTheBattleGoesOn) {
    RescueWorld w(LoneDragon());
    // The advertisement is awaited before the fight, since a wait of up to 10 seconds could
    // outlast the five-second offer.
    w.AwaitRewardedAd();
    LoseTheFight(w);
    w.world.Frames(2);
    EXPECT_EQ(RescueWorld::SpriteOf(*w.Offer().resurrectBtn), w.Offer().btnState[0]);
    w.Offer().Resurrect();
    // isRessurect is set as soon as the button is pressed, while the game's own isResurrected is
    // checked only once the advertisement has ended.
    EXPECT_TRUE(w.Offer().isRessurect);
    EXPECT_EQ(w.Reward().currentPlacement, kResurrectPlacement);
    const float left = w.Offer().time;
    w.world.Frames(30);
    EXPECT_EQ(w.Offer().time, left) << "frozen while the advertisement plays";

    w.AwaitAdEnd();
    EXPECT_FALSE(IsShown(&w.Offer().Object()));
    EXPECT_TRUE(w.Game().isResurrected);
    EXPECT_FALSE(w.Game().IsArenaFrozen());
    ASSERT_EQ(w.Player().allEntity.size(), 1u);
    EXPECT_FALSE(w.Player().allEntity[0]->isDeath);
    EXPECT_TRUE(IsShown(w.Screens().battleHud.gameJoystick));
    // Longer than a whole offer, so a countdown still running unseen would have brought up the
    // result by now.
    w.world.Seconds(kResurrectOfferSeconds + 1.0);
    EXPECT_FALSE(IsShown(w.Screens().result.resultScreenPanel));

    // Beaten again in the same battle: straight to the result.
    w.Screens().LoseScreen();
    // isResurrected is set by now, so LoseScreen skips the offer, although the army was beaten
    // only once before.
    EXPECT_FALSE(IsShown(&w.Offer().Object()));
    EXPECT_TRUE(IsShown(w.Screens().result.resultLoseTitle));
}

TEST(ResurrectPanel, WithoutAReadyAdvertisementTheButtonDoesNothingAndTheCountdownRunsOn) {
    RescueWorld w(LoneDragon());
    w.world.Ads().SetFillEnabled(false);
    LoseTheFight(w);
    w.world.Frames(2);
    EXPECT_FALSE(w.Offer().CanResurrect());
    EXPECT_EQ(RescueWorld::SpriteOf(*w.Offer().resurrectBtn), w.Offer().btnState[1]);
    const float left = w.Offer().time;
    // The press must leave no trace: with isRessurect still false the countdown isn't frozen.
    w.Offer().Resurrect();
    EXPECT_FALSE(w.Offer().isRessurect);
    EXPECT_FALSE(w.Reward().IsShowingAd());
    w.world.Frames(10);
    EXPECT_LT(w.Offer().time, left);
}

TEST(ResurrectPanel, AnAdvertisementClosedWithoutItsRewardLetsTheCountdownGoOn) {
    RescueWorld w(LoneDragon());
    w.AwaitRewardedAd();
    LoseTheFight(w);
    w.Offer().Resurrect();
    ASSERT_TRUE(w.Reward().IsShowingAd());
    const float left = w.Offer().time;
    auto* close = w.world.GetRuntime().ActiveScene().FindAny("adCardClose")->GetComponent<Button>();
    // Closed in the same frame it was opened, before the reward could be earned.
    close->Click();
    w.AwaitAdEnd();
    // The flag must drop again, or the offer would stay frozen with no advertisement left to end
    // it.
    EXPECT_FALSE(w.Offer().isRessurect);
    EXPECT_FALSE(w.Game().isResurrected);
    // The tolerance covers the few frames that may pass between the close and the end of the wait.
    EXPECT_NEAR(w.Offer().time, left, 0.1f) << "it goes on from where it stood";
    w.world.Frames(10);
    EXPECT_LT(w.Offer().time, left);
    // Less than a full offer is left, so its whole length plus half a second is enough.
    ASSERT_TRUE(w.RunUntil([&] { return IsShown(w.Screens().result.resultScreenPanel); }, kResurrectOfferSeconds + 0.5));
    EXPECT_TRUE(IsShown(w.Screens().result.resultLoseTitle));
}

}  // namespace
}  // namespace ember::ui::test
