#pragma once
// The game described as one JSON object, for the scenario runner's `state` and `expect`.
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace ember::app {

/// Base keys: frame, time (game seconds), timeScale, scene; each subsystem adds its own.
nlohmann::json DescribeGame(Runtime& runtime);

}  // namespace ember::app
