// The collection and the card popup in the game scene: which cards the two tabs hold, locked and
// found cards, the popup of a new card and of a known one, the card that flies to the collection
// button, and the new-card markers of the two tabs.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "arena/game_controller.h"
#include "merge/board_world.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/collection_entity_card.h"
#include "ui/entity_collection_panel.h"
#include "ui/fly_card.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

using merge::test::BoardWorld;
using merge::test::SaveWith;

// Reads the static instance anew on each call, so tests that build one BoardWorld per case don't
// carry a reference over from the case before. There is no null check: build the world first.
UIController& Screens() { return *UIController::Instante; }
CardInfoPanel& Popup() { return *Screens().collection.cardInfoPanel; }
EntityCollectionPanel& Tabs() { return *Screens().collectionPanel->GetComponent<EntityCollectionPanel>(); }
// Asks for the state in the hierarchy rather than the object's own flag, so a popup under a hidden
// parent counts as hidden.
bool IsPopupShown() { return Popup().Object().ActiveInHierarchy(); }
bool IsFlying() { return Screens().collection.flyCard->Object().ActiveInHierarchy(); }

// Scans the list in order and returns the first match. On a miss it records a failure without
// stopping the test and hands back the first card so that there is something to return; later
// expectations in that test then speak of the wrong card. The list must not be empty.
CollectionEntityCard& CardOf(const std::string& name) {
    for (CollectionEntityCard* card : Screens().collection.collectionCards) {
        if (card->entityName == name) return *card;
    }
    ADD_FAILURE() << "no card " << name;
    return *Screens().collection.collectionCards.front();
}

// A fatal assertion leaves just this helper, not the calling test, so after a missing button the
// test runs on with the failure recorded. The return type has to stay void for ASSERT_NE to
// compile.
void Press(GameObject& object) {
    Button* button = object.GetComponent<Button>();
    ASSERT_NE(button, nullptr) << object.Name();
    button->Click();
}
void PressTab(Image* tabButton) { Press(tabButton->Object()); }

TEST(Collection, EachTabHoldsOneCardForEveryLevelOfItsLineEachWithItsOwnPicture) {
    BoardWorld w;
    ASSERT_EQ(Screens().collection.collectionCards.size(), 30u);
    std::set<std::string> pictures;
    for (const auto& [tab, pattern] : {std::pair{Tabs().dragonsPanel, "DragonLVL"}, std::pair{Tabs().monstersPanel, "MonsterLVL"}}) {
        std::vector<CollectionEntityCard*> cards;
        // The true asks for inactive children as well; without it the cards of a tab that isn't
        // showing would be missed.
        tab->GetComponentsInChildren(cards, true);
        ASSERT_EQ(cards.size(), 15u) << pattern;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // The order of the children matters: k counts from 0 and levels from 1, so k = 0 must
            // be DragonLVL1 and k = 14 DragonLVL15.
            EXPECT_EQ(cards[k]->entityName, pattern + std::to_string(k + 1));
            // Compares addresses, so the listed card and the tab's child must be one object; an
            // earlier entry with the same name would fail here.
            EXPECT_EQ(&CardOf(cards[k]->entityName), cards[k]) << "listed for the lookup by name";
            EXPECT_FALSE(cards[k]->cardSprite.empty());
            // The set drops duplicates across both tabs. Thirty inserts leave thirty entries as
            // long as no dragon or monster shares a picture.
            pictures.insert(cards[k]->infoSprite);
        }
    }
    EXPECT_EQ(pictures.size(), 30u) << "every unit has a picture of its own";
}

TEST(Collection, ACardIsLockedUntilItsUnitHasStoodOnTheBoard) {
    // Levels 1 and 4 are in the save and level 5 is not, which makes DragonLVL5 the locked case
    // until it is added further down.
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"DragonLVL4", 2}})});
    Screens().OpenEntityCollection();
    struct Case { const char* name; bool isLocked; const char* damage; const char* health; };
    const Case kCases[] = {{"DragonLVL1", false, "20", "100"}, {"DragonLVL4", false, "213", "1065"}, {"DragonLVL5", true, "???", "???"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CollectionEntityCard& card = CardOf(c.name);
        EXPECT_EQ(card.lockedPanel->ActiveSelf(), c.isLocked);
        EXPECT_EQ(card.damageText->text, c.damage);
        EXPECT_EQ(card.healthText->text, c.health);
    }
    // Found while the collection was closed: the card shows it the next time it opens.
    Screens().collectionPanel->SetActive(false);
    w.Grid().AddEntity("DragonLVL5", merge::kFirstFreeCell, true);
    // Closes a popup the new unit may have raised, so the collection is opened again from a plain
    // state.
    Screens().CloseCardInfo();
    Screens().OpenEntityCollection();
    EXPECT_FALSE(CardOf("DragonLVL5").lockedPanel->ActiveSelf());
    EXPECT_EQ(CardOf("DragonLVL5").damageText->text, "469");
}

TEST(CardInfo, ANewCardAndAKnownOneShowTheirOwnLook) {
    struct Case {
        bool isNewCard;
        const char* button;
        glm::vec2 picture;
    };
    // A world per case keeps the title, effect and picture position of the new card from leaking
    // into the known one.
    for (const Case& c : {Case{true, "Get it!", {0, -50}}, Case{false, "OK", {0, 100}}}) {
        SCOPED_TRACE(c.button);
        BoardWorld w;
        Screens().ShowCardInfo("MonsterLVL6", c.isNewCard);
        ASSERT_TRUE(IsPopupShown());
        EXPECT_EQ(Popup()._name, "MonsterLVL6");
        EXPECT_EQ(Popup().buttonText->text, c.button);
        EXPECT_EQ(Popup().newCardTitle->ActiveSelf(), c.isNewCard);
        EXPECT_EQ(Screens().collection.cardInfoParticle->ActiveSelf(), c.isNewCard);
        EXPECT_EQ(Popup().infoImg->sprite, CardOf("MonsterLVL6").infoSprite);
        EXPECT_EQ(Popup().infoImg->Object().GetComponent<RectTransform>()->desc.anchoredPosition, c.picture);
        EXPECT_EQ(Popup().damageText->text, "1134") << "the numbers of a card not found yet are shown all the same";
        // Not five times the damage, though 100 and 1065 are five times 20 and 213: 5 * 1134 is
        // 5670. Neither text can be worked out from the other.
        EXPECT_EQ(Popup().healthText->text, "5669");
    }
}

TEST(CardInfo, ANameWithoutACardOrACardWithoutAPictureOpensNothing) {
    BoardWorld w;
    Screens().ShowCardInfo("MoneyChestLVL3", true);
    Screens().ShowCardInfo("NoSuchUnit", false);
    EXPECT_FALSE(IsPopupShown());
    // DragonLVL7 does have a card, so with its picture emptied the missing picture is the one
    // reason left for the popup to stay shut.
    CardOf("DragonLVL7").infoSprite.clear();
    Screens().ShowCardInfo("DragonLVL7", true);
    EXPECT_FALSE(IsPopupShown());
}

TEST(CardInfo, ClosingANewCardFliesItsCopyToTheCollectionButtonAndAKnownOneDoesNot) {
    struct Case {
        const char* what;
        bool isNewCard;
        bool hasCardSprite;
        bool flies;
    };
    // A flight needs both conditions, a new card and a card picture. Each of the last two rows
    // takes one away.
    const Case kCases[] = {{"a new card", true, true, true}, {"a known card", false, true, false},
                           {"a new card without its card picture", true, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BoardWorld w;
        // Clears cardSprite and leaves infoSprite alone; the popup depends on the latter, so it
        // still opens and can be closed.
        if (!c.hasCardSprite) CardOf("DragonLVL2").cardSprite.clear();
        Screens().ShowCardInfo("DragonLVL2", c.isNewCard);
        Press(*Popup().Object().FindChild("card")->FindChild("cardInfoButton"));
        EXPECT_FALSE(IsPopupShown());
        EXPECT_EQ(IsFlying(), c.flies);
        EXPECT_EQ(Screens().collection.cardInfoParticle->ActiveSelf(), c.isNewCard) << "the effect keeps its state";
        if (!c.flies) continue;
        EXPECT_EQ(Screens().collection.flyCard->sprite, CardOf("DragonLVL2").cardSprite);
        const RectTransform& card = *Screens().collection.flyCard->Object().GetComponent<RectTransform>();
        // Taken before any time passes, as the starting point against which the distance to the
        // button is measured.
        const glm::vec2 start = card.Resolve().Centre();
        // The hold plus half the flight lands in mid-flight, where the card is both nearer to the
        // button and smaller.
        w.world.Seconds(kFlyCardHoldSeconds + kFlyCardFlightSeconds * 0.5f);
        ASSERT_TRUE(IsFlying());
        const glm::vec2 button = w.world.GetScene().FindAny("collectionBtn")->GetComponent<RectTransform>()->Resolve().Centre();
        EXPECT_LT(glm::distance(card.Resolve().Centre(), button), glm::distance(start, button)) << "on its way to the button";
        EXPECT_LT(card.desc.scale.x, 1.0f);
        // The second half of the flight, with a tenth of a second to spare so that rounding to
        // frames can't leave the card one step short.
        w.world.Seconds(kFlyCardFlightSeconds * 0.5f + 0.1f);
        EXPECT_FALSE(IsFlying()) << "the flight's end hides it";
    }
}

TEST(CardInfo, TheFightButtonPutsAwayAFlyingCard) {
    BoardWorld w;
    Screens().ShowCardInfo("DragonLVL2", true);
    Screens().CloseCardInfo();
    ASSERT_TRUE(IsFlying());
    // No time has run since the popup closed, so the card can't have finished its flight: hiding
    // it is the work of StartBattle.
    Screens().StartBattle();
    EXPECT_FALSE(IsFlying());
}

// The markers as the player meets them: found cards raise them, the tab seen lowers its own, and
// either tab's button lowers both.
TEST(CollectionMarkers, TheTabSeenLowersItsMarkerAndEitherTabButtonLowersBoth) {
    struct Case {
        const char* what;
        bool dragonNew, monsterNew;       // the keys when the collection opens
        bool opensOnMonsters;             // the tab left open the last time
        // A pointer to member names the button without a world. It is applied to the current
        // Tabs() in each case, where a plain Image* would need a world that doesn't exist yet when
        // the table is built.
        Image* EntityCollectionPanel::*pressed;  // then this tab's button, or none
        bool dragonKnob, monsterKnob;     // the tab markers afterwards
    };
    // In the third row, opening on dragons lowers the dragon marker and pressing the monsters tab
    // lowers the other, so both end down. The first row stops before the press and keeps the
    // monster marker.
    const Case kCases[] = {
        {"both new, open on dragons", true, true, false, nullptr, false, true},
        {"both new, open on monsters", true, true, true, nullptr, true, false},
        {"both new, then the monsters tab", true, true, false, &EntityCollectionPanel::monstersBtnImg, false, false},
        {"both new, then the dragons tab", true, true, true, &EntityCollectionPanel::dragonBtnImg, false, false},
        {"nothing new", false, false, false, nullptr, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BoardWorld w;
        prefs::Preferences& preferences = w.world.Prefs();
        // This earlier visit, which leaves the monsters tab selected, must come before the keys
        // are written, or it would lower the very markers the case sets up.
        if (c.opensOnMonsters) {
            Screens().OpenEntityCollection();
            Tabs().OpenMonstersMenu();
            Screens().collectionPanel->SetActive(false);
        }
        preferences.SetInt(kNewDragonCardKey, c.dragonNew ? 1 : 0);
        preferences.SetInt(kNewMonsterCardKey, c.monsterNew ? 1 : 0);
        // Brings the lobby marker in line with the keys just written; it is up when at least one
        // of them is set.
        Screens().UpdateTopPanelInfo();
        EXPECT_EQ(Screens().lobby.collectionKnob->ActiveSelf(), c.dragonNew || c.monsterNew);
        Screens().OpenEntityCollection();
        EXPECT_EQ(Tabs().monstersPanel->ActiveSelf(), c.opensOnMonsters) << "the tab last looked at";
        if (c.pressed != nullptr) PressTab(Tabs().*c.pressed);
        EXPECT_EQ(Tabs().dragonPanelKnob->ActiveSelf(), c.dragonKnob);
        EXPECT_EQ(Tabs().monstersPanelKnob->ActiveSelf(), c.monsterKnob);
        EXPECT_EQ(preferences.GetInt(kNewDragonCardKey, 0), c.dragonKnob ? 1 : 0);
        EXPECT_EQ(preferences.GetInt(kNewMonsterCardKey, 0), c.monsterKnob ? 1 : 0);
        // The test makes no further UpdateTopPanelInfo call, so opening the collection or pressing
        // a tab has to refresh the lobby marker itself.
        EXPECT_EQ(Screens().lobby.collectionKnob->ActiveSelf(), c.dragonKnob || c.monsterKnob);
    }
}

TEST(CollectionMarkers, ATabButtonShowsItsTabWithItsActiveLook) {
    BoardWorld w;
    Screens().OpenEntityCollection();
    PressTab(Tabs().monstersBtnImg);
    EXPECT_TRUE(Tabs().monstersPanel->ActiveSelf());
    EXPECT_FALSE(Tabs().dragonsPanel->ActiveSelf());
    EXPECT_EQ(Tabs().monstersBtnImg->sprite, Tabs().monstersActive);
    EXPECT_EQ(Tabs().dragonBtnImg->sprite, Tabs().dragonsUnactive);
    // Going back as well shows that the pictures are swapped in both directions and that the tab
    // left behind returns to its inactive look.
    PressTab(Tabs().dragonBtnImg);
    EXPECT_TRUE(Tabs().dragonsPanel->ActiveSelf());
    EXPECT_FALSE(Tabs().monstersPanel->ActiveSelf());
    EXPECT_EQ(Tabs().monstersBtnImg->sprite, Tabs().monstersUnactive);
    EXPECT_EQ(Tabs().dragonBtnImg->sprite, Tabs().dragonsActive);
}

TEST(CollectionCards, PressingACardOpensItsPopupLockedOrNot) {
    BoardWorld w;
    Screens().OpenEntityCollection();
    for (const char* name : {"DragonLVL1", "DragonLVL9"}) {
        SCOPED_TRACE(name);
        Press(CardOf(name).Object());
        ASSERT_TRUE(IsPopupShown());
        EXPECT_EQ(Popup()._name, name);
        EXPECT_EQ(Popup().buttonText->text, "OK");
        // Closed within the loop, so the next round's shown popup can come from nothing but its
        // own press.
        Screens().CloseCardInfo();
    }
    // Still locked after its popup was opened: looking at a card doesn't count as finding its
    // unit.
    EXPECT_EQ(CardOf("DragonLVL9").damageText->text, "???");
}

TEST(UnitTitle, NamesTheLevelAndTheLine) {
    struct Case { const char* name; const char* want; };
    // Level 15 checks that both digits are read, and a name that fits neither line comes back
    // unchanged.
    constexpr Case kCases[] = {{"DragonLVL3", "LEVEL 3 DRAGON"}, {"MonsterLVL15", "LEVEL 15 MONSTER"}, {"Stranger", "Stranger"}};
    for (const auto& [name, want] : kCases) EXPECT_EQ(UnitTitle(name), want) << name;
}

}  // namespace
}  // namespace ember::ui
