#include "arena/target_indicator_request.h"

namespace ember::arena {

// The battle HUD (UIController.AddTargetIndicator) answers here once it is built.
EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& /*zone*/, bool /*playerIndicator*/) { return nullptr; }

}  // namespace ember::arena
