/*
 * Drives the first-run tutorial with a step counter: the start shows the first hand and locks the
 * other buttons, and each NextStep clears away the finished step and sets up the following one.
 * While the tutorial-done preference exists, a start sets nothing up and GetCurrentStep hides the
 * counter. NextStep does not check that the step was really done, so callers such as UnitShop
 * compare the step first.
 */
#include "merge/tutorial_controller.h"

#include "merge/tutorial_merge_hand.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"

namespace ember::merge {
namespace {

constexpr const char* kTutorialDoneKey = "first_tutorial";

void SetInteractable(ui::Button* button, bool interactable) {
    if (button != nullptr) button->interactable = interactable;
}

}  // namespace

// Right after the merge the field holds 2 while this already answers −1, because the key is
// written before the fight step is finished.
std::int32_t TutorialController::GetCurrentStep() const {
    if (GetRuntime().GetServices().preferences.HasKey(kTutorialDoneKey)) return -1;
    return currentStep;
}

void TutorialController::OnStart() {
    if (!GetRuntime().GetServices().preferences.HasKey(kTutorialDoneKey)) StartTutorial();
}

void TutorialController::StartTutorial() {
    currentStep = 0;
    SetShown(buyDragonHand, true);
    SetOtherButtonsInteractable(false);
    SetInteractable(buyDragonBtn, true);
}

void TutorialController::NextStep() {
    const std::int32_t finished = currentStep;
    ++currentStep;
    switch (finished) {
        case 0:  // a dragon was bought: now merge it with the other
            SetShown(buyDragonHand, false);
            if (mergeHand != nullptr) mergeHand->Object().SetActive(true);
            SetInteractable(buyDragonBtn, false);
            break;
        case 1:  // two dragons were merged: the board is free, and the game may save from now on
            SetShown(startFightHand, true);
            if (mergeHand != nullptr) mergeHand->Object().SetActive(false);
            SetOtherButtonsInteractable(true);
            SetInteractable(buyDragonBtn, true);
            // Written at the merge, so a start that finds the key skips the tutorial even if no
            // fight was begun.
            GetRuntime().GetServices().preferences.SetInt(kTutorialDoneKey, 1);
            break;
        case 2:  // the fight button was pressed
            SetShown(startFightHand, false);
            break;
        default: break;
    }
}

void TutorialController::SetOtherButtonsInteractable(bool interactable) {
    for (ui::Button* button : {startFightBtn, collectionBtn, settingsBtn, buyMonsterBtn}) SetInteractable(button, interactable);
}

}  // namespace ember::merge
