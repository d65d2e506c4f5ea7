#pragma once
// The platform services a scene's components may use, owned by the program (or a test world)
// and lent to the runtime. Each is a narrow interface; a null entry means "not available here".
namespace ember {

namespace prefs { class Preferences; }
namespace analytics { class AnalyticsReporter; }
class Haptics;
class SocialSdk;
class InputQueue;
namespace camera { class Camera; }
namespace physics { class CollisionSystem; }
namespace nav { class NavSystem; }
namespace ui { class PointerRouter; }
namespace net { class Network; }
namespace mediation { class AdMediation; }

struct Services {
    prefs::Preferences* preferences = nullptr;
    Haptics* haptics = nullptr;
    SocialSdk* social = nullptr;
    InputQueue* input = nullptr;
    camera::Camera* mainCamera = nullptr;  // set by the main camera while it is active
    physics::CollisionSystem* collision = nullptr;
    nav::NavSystem* navigation = nullptr;
    ui::PointerRouter* pointer = nullptr;
    analytics::AnalyticsReporter* analytics = nullptr;
    net::Network* network = nullptr;        // reachability; none reads as no network
    mediation::AdMediation* ads = nullptr;  // the ad mediation SDK; none: no advertisements
};

}  // namespace ember
