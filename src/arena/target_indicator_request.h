#pragma once
// How a zone asks the battle HUD for its indicator (the HUD's AddTargetIndicator). Until the HUD
// exists the answer is always null: no zone has an indicator, which every caller tolerates.
namespace ember::arena {

class EntityZone;
class EntityZoneTargetIndicator;

/// The indicator the HUD hands out for `zone`, the player's kind when `playerIndicator`; null
/// while the HUD offers none.
EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& zone, bool playerIndicator);

}  // namespace ember::arena
