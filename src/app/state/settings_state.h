#pragma once
// The scenario runner's view of the settings and the developer panels.
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"

namespace ember::app {

/// Adds `settings` (`sound` and `vibration` as the preferences hold them, 1 on and 0 off, null
/// when unset; `soundToggle` and `vibrationToggle` as the switches show them), `paused` (the
/// reasons holding game time still: `menu`, `background`, `overlay`), `debugMode`, `fpsText`
/// (the frame counter's label, null while it is hidden) and `debugPanel` (null while hidden, else
/// the selected `level` and `bot` counted from 1 and the texts of `coefficient`, `minRange`,
/// `maxRange` and `money`).
void DescribeSettings(Runtime& runtime, nlohmann::json& state);

}  // namespace ember::app
