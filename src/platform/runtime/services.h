#pragma once
// The platform services a scene's components may use, owned by the platform host and lent to the
// runtime. Each is a narrow interface. The references are always there; a pointer is a service
// that may be missing (no camera is the main one, no analytics reporter runs), and every use
// checks it.
#include <vector>

namespace ember {

namespace prefs { class Preferences; }
namespace analytics { class AnalyticsReporter; }
class Haptics;
class SocialSdk;
class InputQueue;
namespace camera { class Camera; class VirtualCamera; }
namespace physics { class CollisionSystem; }
namespace nav { class NavSystem; }
namespace ui { class PointerRouter; }
namespace net { class Network; }
namespace mediation { class AdMediation; }

struct Services {
    prefs::Preferences& preferences;
    Haptics& haptics;
    SocialSdk& social;
    InputQueue& input;
    physics::CollisionSystem& collision;
    nav::NavSystem& navigation;
    ui::PointerRouter& pointer;
    net::Network& network;        // reachability, and HTTP requests that are never sent
    mediation::AdMediation& ads;  // the ad mediation SDK (simulated)
    camera::Camera* mainCamera = nullptr;  // set by the main camera while it is active
    // Each virtual camera stands here while it is active, so the camera brain need not search the scene.
    std::vector<camera::VirtualCamera*> activeVirtualCameras{};
    analytics::AnalyticsReporter* analytics = nullptr;
};

}  // namespace ember
