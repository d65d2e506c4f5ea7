#pragma once
// Projectiles, pickups and puffs. Projectiles fly along local +Z.
#include "platform/render/model.h"

namespace ember::art {

render::Model BuildArrow();
render::Model BuildMageOrb();
render::Model BuildFireball();
render::Model BuildCoin();       // stands upright, faces ±Z
render::Model BuildCloudPuff();  // the merge and arrival puff; tint its alpha to fade it
render::Model BuildBlobShadow(); // radius 1, soft edge; drawn under units by the renderer

}  // namespace ember::art
