#pragma once
// The unit models: a dragon line, a monster line and the money chests. Each model stands on the
// origin facing local +Z, with the look's scale baked in.
#include <string>

#include "platform/render/model.h"
#include "content/art/models/unit_look.h"

namespace ember::art {

render::Model BuildDragonModel(const UnitLook& look, std::string name);
render::Model BuildMonsterModel(const UnitLook& look, std::string name);
render::Model BuildChestModel(const UnitLook& look, std::string name);
/// Picks the builder for the look's line.
render::Model BuildUnitModel(const UnitLook& look, std::string name);

}  // namespace ember::art
