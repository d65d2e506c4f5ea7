#pragma once
// Projectiles, pickups and puffs. Projectiles fly along local +Z.
#include "platform/render/model.h"

namespace ember::render {

Model BuildArrow();
Model BuildMageOrb();
Model BuildFireball();
Model BuildCoin();       // stands upright, faces ±Z
Model BuildCloudPuff();  // the merge and arrival puff; tint its alpha to fade it
Model BuildBlobShadow(); // radius 1, soft edge; drawn under units by the renderer

}  // namespace ember::render
