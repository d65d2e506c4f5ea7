#pragma once
// The game's particle looks, by the names its effects use: "fire", "smoke", "dust", "magic",
// "coins", "hit" and "cloud" (the merge and arrival puff). "sparks" is the renderer's own default.
#include "platform/render/particle_look_library.h"

namespace ember::art {

/// Sets every look above in `looks`.
void RegisterParticleLooks(render::ParticleLookLibrary& looks);

}  // namespace ember::art
