#pragma once
// The first-run tutorial: buy a dragon, merge two dragons, start a fight. Once the preference
// "first_tutorial" exists the tutorial is over for the board and for saving.
//
// STAND-IN: the step counter and its reading are real; what each step shows and unlocks (the
// hands, the buttons, setting "first_tutorial") joins it with the tutorial itself.
#include <cstdint>

#include "core/singleton.h"

namespace ember::merge {

class TutorialMergeHand;

class TutorialController : public core::Singleton<TutorialController> {
public:
    TutorialController(GameObject& object, TutorialMergeHand* mergeHand)
        : Singleton(object), mergeHand(mergeHand) {}

    TutorialMergeHand* mergeHand;  // borrowed: a scene object's component
    std::int32_t currentStep = 0;

    /// −1 once "first_tutorial" exists, else `currentStep`.
    [[nodiscard]] std::int32_t GetCurrentStep() const;
    /// Advances one step.
    void NextStep();
};

}  // namespace ember::merge
