#pragma once
// The cameras of one runtime's scenes that are active now. The runtime owns it, not the host's
// services, so two runtimes in one process never see each other's cameras, and it outlives both
// scenes, so a camera moved into the persistent scene stays listed until it deactivates.
#include <vector>

namespace ember {

namespace camera { class Camera; class VirtualCamera; }

struct LiveCameras {
    camera::Camera* main = nullptr;  // set by the main camera while it is active
    // Each virtual camera stands here while it is active, so the camera brain need not search the scene.
    std::vector<camera::VirtualCamera*> virtualCameras;
};

}  // namespace ember
