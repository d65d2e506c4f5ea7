#pragma once
// The game's particle looks, by the names its effects use: "fire", "smoke", "dust", "magic",
// "coins", "hit" and "cloud" (the merge and arrival puff). "sparks" is the renderer's own default.

namespace ember::art {

/// Registers every look above with the renderer's particle looks.
void RegisterParticleLooks();

}  // namespace ember::art
