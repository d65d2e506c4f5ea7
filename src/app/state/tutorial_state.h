#pragma once
// The tutorial's part of the scenario runner's `state`.
#include <nlohmann/json.hpp>

namespace ember::app {

/// `tutorialStep` (GetCurrentStep: −1 once the tutorial is done), `tutorialHands` (whether the
/// buy-dragon, merge, fight and battle hands show) and `tutorialLocked` (the names of the lobby
/// buttons the tutorial holds back).
void DescribeTutorial(nlohmann::json& state);

}  // namespace ember::app
