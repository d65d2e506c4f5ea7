#include "merge/tutorial_controller.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"

namespace ember::merge {

std::int32_t TutorialController::GetCurrentStep() const {
    if (GetRuntime().GetServices().preferences.HasKey("first_tutorial")) return -1;
    return currentStep;
}

void TutorialController::NextStep() { ++currentStep; }

}  // namespace ember::merge
