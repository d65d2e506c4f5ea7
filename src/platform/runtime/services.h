#pragma once
// The platform services a scene's components may use, owned by the platform host and lent to the
// runtime. Each is a narrow interface. The references are always there; a pointer is a service
// that may be missing (no analytics reporter runs), and every use checks it.

namespace ember {

namespace prefs { class Preferences; }
namespace analytics { class AnalyticsReporter; }
class Haptics;
class SocialSdk;
class InputQueue;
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
    analytics::AnalyticsReporter* analytics = nullptr;
};

}  // namespace ember
