#pragma once
// The first-run tutorial: buy a dragon (step 0), merge two dragons (step 1), start a fight
// (step 2). Until the merge is done only the button of the current step can be pressed, and a
// hand points at it; during the merge step the merge hand glides from one dragon to the other.
// The merge sets the preference "first_tutorial", which ends the tutorial for the board and lets
// the game save; only the fight hand stays, until the next battle starts.
//
// Gating goes through the buttons' `interactable` flags, so the pointer (and anything that only
// presses controls the player could press) follows the tutorial. Any field may be missing in a
// partial scene; what is missing is skipped.
#include <cstdint>

#include "core/singleton.h"

namespace ember::ui { class Button; }

namespace ember::merge {

class TutorialMergeHand;

class TutorialController : public core::Singleton<TutorialController> {
public:
    TutorialController(GameObject& object, TutorialMergeHand* mergeHand)
        : Singleton(object), mergeHand(mergeHand) {}

    GameObject* buyDragonHand = nullptr;   // points at the buy-dragon button (step 0)
    GameObject* startFightHand = nullptr;  // points at the fight button (step 2)
    TutorialMergeHand* mergeHand;          // borrowed: a scene object's component; never null in the game
    ui::Button* startFightBtn = nullptr;
    ui::Button* collectionBtn = nullptr;
    ui::Button* settingsBtn = nullptr;
    ui::Button* buyMonsterBtn = nullptr;
    ui::Button* buyDragonBtn = nullptr;
    // The scene's value; 0 when the tutorial starts. Once the tutorial is over it keeps whatever
    // it last held, and the fight button compares the field itself with 2.
    std::int32_t currentStep = 0;

    /// −1 once "first_tutorial" exists, else `currentStep`.
    [[nodiscard]] std::int32_t GetCurrentStep() const;
    /// Advances one step and shows, hides, locks and unlocks what the step just finished asks.
    void NextStep();

    void OnStart() override;

private:
    void StartTutorial();
    /// The fight, collection, settings and buy-monster buttons.
    void SetOtherButtonsInteractable(bool interactable);
};

}  // namespace ember::merge
