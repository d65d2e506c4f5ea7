// The look of a button that offers a rewarded advertisement: which sprite each answer shows, and
// that a button without a picture asks nothing, so starts no connectivity probe.
#include "ui/ad_offer_button.h"

#include <gtest/gtest.h>

#include "ads/ad_world.h"
#include "platform/ui/ui_elements.h"

namespace ember::ui {
namespace {

using ads::test::AdWorld;
using ads::test::AdWorldDesc;

// Adds nothing to Behaviour: it is only the owner that Refresh and IsOnOffer ask for.
class Asker : public Behaviour {
public:
    using Behaviour::Behaviour;
};

// Index 0 is the on-offer sprite and 1 the other; the expectations below index it the same way.
const AdOfferSprites kSprites = {"button_green", "button_grey"};

// The image starts as button_orange, which is in neither place of kSprites, so a Refresh that
// changed nothing would be noticed.
struct OfferWorld {
    OfferWorld(bool isFilled, bool isOnline) : ads(Desc(isFilled)) {
        ads.world.Seconds(1.0);  // a filled request has loaded by now
        EXPECT_EQ(ads.Reward().HaveRewardAd(), isFilled);
        // Set only after the load wait, which makes a loaded advertisement without a network
        // possible.
        ads.network.ForceReachable(isOnline);
        GameObject& object = ads.world.GetRuntime().ActiveScene().CreateObject("offerButton");
        button = &object.AddComponent<Button>();
        image = &object.AddComponent<Image>("button_orange");
        asker = &object.AddComponent<Asker>();
    }
    // Static because it runs in the initialiser of `ads`, before any member exists. Rates of 1 and
    // 0 leave nothing to chance.
    static AdWorldDesc Desc(bool isFilled) {
        AdWorldDesc desc;
        desc.network.fillRate = isFilled ? 1.0f : 0.0f;
        return desc;
    }
    // Counts the whole runtime's routines, so tests compare it before and after a call.
    [[nodiscard]] std::size_t Routines() { return ads.world.GetRuntime().Routines().RunningCount(); }

    AdWorld ads;
    Button* button = nullptr;
    Image* image = nullptr;
    Asker* asker = nullptr;
};

TEST(AdOfferButton, ShowsTheOnOfferSpriteOnlyWithANetworkAndAReadyAdvertisement) {
    struct Case {
        const char* name;
        bool isFilled;
        bool isOnline;
        bool isOnOffer;
        std::size_t probes;  // started by the question
    };
    constexpr Case kCases[] = {
        {"ready", true, true, true, 0},
        {"no fill", false, true, false, 0},
        {"no network", true, false, false, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        OfferWorld w(c.isFilled, c.isOnline);
        const std::size_t routinesBefore = w.Routines();
        EXPECT_EQ(AdOfferButton(w.button, kSprites).Refresh(*w.asker), c.isOnOffer);
        EXPECT_EQ(w.image->sprite, kSprites[c.isOnOffer ? 0 : 1]);
        EXPECT_EQ(w.Routines() - routinesBefore, c.probes);
        // Asked after the count is checked, since this question may start a probe of its own.
        EXPECT_EQ(AdOfferButton::IsOnOffer(*w.asker), c.isOnOffer);
    }
}

TEST(AdOfferButton, WithoutAPictureAsksNothingAndCountsAsNotOnOffer) {
    // Offline on purpose: that is the case where the test above sees a question start a probe.
    OfferWorld w(true, false);
    const std::size_t routinesBefore = w.Routines();
    // The casts pick the constructor: a bare nullptr would fit both the Button and the Image
    // pointer.
    EXPECT_FALSE(AdOfferButton(static_cast<const Button*>(nullptr), kSprites).Refresh(*w.asker));
    EXPECT_FALSE(AdOfferButton(static_cast<Image*>(nullptr), kSprites).Refresh(*w.asker));
    EXPECT_EQ(w.Routines(), routinesBefore) << "no probe for a button that shows nothing";
    AdOfferButton(static_cast<Image*>(nullptr), kSprites).Show(true);  // and showing is harmless
}

TEST(AdOfferButton, ShowTakesTheOwnersAnswer) {
    // No advertisement loads here, so the world's own answer would be no; Show is given its answer
    // by the caller instead.
    OfferWorld w(false, true);
    const std::string onOffer = "button_orange", notOnOffer = "button_grey";
    AdOfferButton(w.image, onOffer, notOnOffer).Show(true);
    EXPECT_EQ(w.image->sprite, onOffer);
    AdOfferButton(w.image, onOffer, notOnOffer).Show(false);
    EXPECT_EQ(w.image->sprite, notOnOffer);
}

}  // namespace
}  // namespace ember::ui
