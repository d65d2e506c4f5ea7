#pragma once
// The object templates of the 45 units and of what their attacks show.
#include "content/game_build.h"

namespace ember::content {

/// Adds a pool template for every unit of the loaded unit templates.
void AddUnitObjectTemplates(GameBuild& build);

}  // namespace ember::content
