// The first-run tutorial on the real game scene: which buttons a press reaches at each step,
// which hand shows, when "first_tutorial" is set, and how the merge hand glides.
#include "merge/tutorial_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "arena/game_controller.h"
#include "merge/board_world.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::merge::test {
namespace {

// Locked() reports names in this order and the tests compare whole lists, so expected lists must
// keep the order too.
constexpr const char* kLobbyButtons[] = {"buyDragonBtn", "buyMonsterBtn", "startFightBtn", "collectionBtn"};

// A world with no save and the tutorial still to be done, plus helpers that press buttons and read
// the tutorial's state.
struct TutorialWorld : BoardWorld {
    TutorialWorld() : BoardWorld({.save = std::nullopt, .isTutorialDone = false}) {}

    TutorialController& Tutorial() const { return *TutorialController::Instante; }

    // Presses and releases the pointer on the button, as a thumb would.
    void Press(const char* name) {
        // The button must be active but may be locked: the press is sent all the same, and the
        // test then checks that nothing came of it. A failed ASSERT leaves this helper only, and
        // the calling test goes on.
        GameObject* button = world.GetScene().FindActive(name);
        ASSERT_NE(button, nullptr) << name;
        const glm::vec2 at = button->GetComponent<ui::RectTransform>()->Resolve().Centre();
        Pointer(PointerPhase::Press, at);
        Pointer(PointerPhase::Release, at);
        Pointer(PointerPhase::Move, CellPoint(16));  // off the interface: the board takes the next press
    }
    std::vector<std::string> Locked() {
        std::vector<std::string> locked;
        for (const char* name : kLobbyButtons) {
            // FindAny also finds objects that are switched off, so a button on a hidden panel can
            // still be asked for its lock.
            if (!world.GetScene().FindAny(name)->GetComponent<ui::Button>()->interactable) locked.emplace_back(name);
        }
        return locked;
    }
    // Groups the three hands so that one comparison checks that the right one shows and the others
    // do not.
    struct Hands {
        bool buyDragon, merge, startFight;
        bool operator==(const Hands&) const = default;
    };
    Hands Shown() {
        return {Tutorial().buyDragonHand->ActiveInHierarchy(), Tutorial().mergeHand->Object().ActiveInHierarchy(),
                Tutorial().startFightHand->ActiveInHierarchy()};
    }
    std::int32_t Money() const { return arena::GameController::Instante->wallet.Balance(); }
};

// Plays the tutorial in order, each part relying on the state the one before left: locked buttons,
// the purchase, the merge, the fight.
TEST(Tutorial, ANewGameIsLedFromTheDragonThroughTheMergeToTheFightWithOnlyTheStepsButtonWorking) {
    TutorialWorld w;
    EXPECT_EQ(w.Tutorial().GetCurrentStep(), 0);
    EXPECT_EQ(w.Shown(), (TutorialWorld::Hands{true, false, false}));
    EXPECT_EQ(w.Locked(), (std::vector<std::string>{"buyMonsterBtn", "startFightBtn", "collectionBtn"}));
    EXPECT_EQ(w.Tutorial().mergeHand->firstEntity, w.UnitOn(1));

    for (const char* locked : {"buyMonsterBtn", "startFightBtn", "collectionBtn"}) w.Press(locked);
    EXPECT_EQ(w.Money(), 600) << "no monster was sold";
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1"}));
    EXPECT_FALSE(w.world.GetScene().FindAny("collectionPanel")->ActiveSelf());
    EXPECT_TRUE(w.world.GetScene().FindAny("lobbyPanel")->ActiveSelf()) << "no battle started";

    // The dragon costs 200, taking the balance from 600 to 400, and lands on cell 3, the first
    // free one. That completes the buy step and makes it the merge hand's second target.
    w.Press("buyDragonBtn");
    EXPECT_EQ(w.Money(), 400);
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1", "DragonLVL1"}));
    EXPECT_EQ(w.Tutorial().GetCurrentStep(), 1);
    EXPECT_EQ(w.Shown(), (TutorialWorld::Hands{false, true, false}));
    EXPECT_EQ(w.Locked(), (std::vector<std::string>{"buyDragonBtn", "buyMonsterBtn", "startFightBtn", "collectionBtn"}));
    EXPECT_EQ(w.Tutorial().mergeHand->secondEntity, w.UnitOn(3));
    // The remaining 400 would pay for another dragon, so it is the lock that refuses this press
    // and not the wallet.
    w.Press("buyDragonBtn");
    EXPECT_EQ(w.Money(), 400) << "one dragon is all the step asks";
    EXPECT_FALSE(w.world.Prefs().HasKey("first_tutorial"));

    // The bought dragon is dropped on the first one, so the level 2 dragon stands on cell 1 and
    // cell 3 is empty again.
    w.DragAndDrop(3, 1);
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL2", "MonsterLVL1"}));
    EXPECT_EQ(w.world.Prefs().GetInt("first_tutorial", 0), 1);
    // GetCurrentStep() answers -1 once the tutorial is done, while the currentStep field keeps
    // counting: 2 after the merge and 3 once the fight starts.
    EXPECT_EQ(w.Tutorial().GetCurrentStep(), -1);
    EXPECT_EQ(w.Tutorial().currentStep, 2);
    EXPECT_EQ(w.Shown(), (TutorialWorld::Hands{false, false, true}));
    EXPECT_TRUE(w.Locked().empty());

    w.Press("cardInfoButton");  // the merged dragon is a new card
    w.Press("startFightBtn");
    EXPECT_EQ(w.Tutorial().currentStep, 3);
    EXPECT_EQ(w.Shown(), (TutorialWorld::Hands{false, false, false}));
    EXPECT_FALSE(w.world.GetScene().FindAny("lobbyPanel")->ActiveSelf()) << "the battle started";
}

TEST(Tutorial, OnceDoneItNeitherLocksNorShowsNorCounts) {
    BoardWorld w;  // "first_tutorial" is set
    const TutorialController& tutorial = *TutorialController::Instante;
    EXPECT_EQ(tutorial.GetCurrentStep(), -1);
    EXPECT_FALSE(tutorial.buyDragonHand->ActiveSelf());
    EXPECT_FALSE(tutorial.mergeHand->Object().ActiveSelf());
    for (const char* name : kLobbyButtons) {
        EXPECT_TRUE(w.world.GetScene().FindAny(name)->GetComponent<ui::Button>()->interactable) << name;
    }
    // Called on the controller itself, without a press. In a running tutorial this purchase would
    // complete step 0; here neither the step nor the hand may react.
    ui::UIController::Instante->BuyDragon();
    EXPECT_EQ(tutorial.currentStep, 0) << "the scene's value stays";
    EXPECT_EQ(tutorial.mergeHand->secondEntity, nullptr);
}

TEST(TutorialMergeHand, GlidesFromTheFirstDragonToTheSecondAtItsSpeedAndStartsOverOnArrival) {
    TutorialWorld w;
    // The glide needs a second dragon: the purchase puts it on cell 3 and begins the merge step.
    ui::UIController::Instante->BuyDragon();
    TutorialMergeHand& hand = *w.Tutorial().mergeHand;
    const glm::vec2 from = w.UnitPoint(1);
    const glm::vec2 to = w.UnitPoint(3);
    EXPECT_LT(glm::distance(hand.ScreenPosition(), from), 0.01f) << "it starts on the first dragon";

    // The speed is multiplied by the duration of a step and then by the canvas scale, which turns
    // it into screen pixels, the unit of the positions below.
    const float pixelsPerStep = hand.speed * kPhysicsStep * hand.tr->Resolve().scale.x;
    // Guards the division that follows, which needs a step length above zero.
    ASSERT_GT(pixelsPerStep, 0.0f);
    // Cutting off the fraction and adding one gives enough steps to cover the way: a distance of
    // 10 at 3 pixels per step gives 3 + 1 = 4.
    const int stepsPerGlide = static_cast<int>(glm::distance(from, to) / pixelsPerStep) + 1;
    glm::vec2 last = hand.ScreenPosition();
    int restarts = 0;
    for (int step = 0; step < 3 * stepsPerGlide; ++step) {
        hand.OnPhysicsStep();  // the steps alone: the units stand still meanwhile
        const glm::vec2 at = hand.ScreenPosition();
        const glm::vec2 along = glm::normalize(to - from);
        // The second vector is the direction turned by a right angle, so the dot product is the
        // distance to the side of the line between the dragons.
        EXPECT_LT(std::abs(glm::dot(at - from, glm::vec2(-along.y, along.x))), 0.01f) << "on the line, step " << step;
        // Being back at the start counts as a restart. The jump there is much longer than a normal
        // step, so the speed is checked on the other steps only.
        if (glm::distance(at, from) < 0.01f) {
            ++restarts;
        } else {
            EXPECT_NEAR(glm::distance(at, last), pixelsPerStep, 0.01f) << "at its speed, step " << step;
        }
        EXPECT_LE(glm::distance(at, from), glm::distance(to, from) + 0.01f) << "never past the second";
        last = at;
    }
    // The loop runs for three glides but asks for two restarts, which leaves room for jumps back
    // that take a step of their own.
    EXPECT_GE(restarts, 2) << "it goes back to the first dragon on arrival, over and over";
}

}  // namespace
}  // namespace ember::merge::test
