#pragma once
// The scenario runner's view of the screens: which panels show, the buy buttons' offers and the
// top panel's labels.
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace ember::app {

/// Adds `panels` (the names of the shown panels, in a fixed order), `buyButtons` (`dragon` and
/// `monster`, each with `mode` and `price`) and `topPanel` (`level`, `money` as the label shows it).
void DescribeScreens(nlohmann::json& state);

}  // namespace ember::app
