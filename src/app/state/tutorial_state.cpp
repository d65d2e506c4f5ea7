/*
 * Reports the tutorial's progress from the TutorialController singleton, with the battle hint
 * taken from the UIController. Without a TutorialController no key is added; without a
 * UIController only the battle hand is affected, and reads false. The locked list is worked out
 * from the buttons themselves, not from the step.
 */
#include "app/state/tutorial_state.h"

#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::app {

void DescribeTutorial(nlohmann::json& state) {
    const merge::TutorialController* tutorial = merge::TutorialController::Instante;
    if (tutorial == nullptr) return;
    const ui::UIController* screens = ui::UIController::Instante;
    state["tutorialStep"] = tutorial->GetCurrentStep();
    state["tutorialHands"] = {{"buyDragon", IsShownInHierarchy(tutorial->buyDragonHand)},
                              {"merge", tutorial->mergeHand != nullptr && IsShownInHierarchy(&tutorial->mergeHand->Object())},
                              {"startFight", IsShownInHierarchy(tutorial->startFightHand)},
                              {"battle", screens != nullptr && IsShownInHierarchy(screens->battleHint.tutorialHand)}};
    nlohmann::json locked = nlohmann::json::array();
    for (const ui::Button* button : {tutorial->buyDragonBtn, tutorial->buyMonsterBtn, tutorial->startFightBtn,
                                     tutorial->collectionBtn, tutorial->settingsBtn}) {
        // Only the interactable flag is looked at, so a button switched off by other code is
        // listed too.
        if (button != nullptr && !button->interactable) locked.push_back(button->Object().Name());
    }
    state["tutorialLocked"] = std::move(locked);
}

}  // namespace ember::app
