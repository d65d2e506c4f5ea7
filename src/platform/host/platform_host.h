#pragma once
// The one owner of the platform services. It makes them, lends them to the runtime it owns, and
// adds the frame systems in their one order; the game, the test world and the benchmarks all
// stand on it, so each runs on the same platform.
#include <memory>

#include "platform/ads/ad_mediation.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_queue.h"
#include "platform/nav/nav_system.h"
#include "platform/net/network.h"
#include "platform/physics/collision_system.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/frame_system.h"
#include "platform/runtime/runtime.h"
#include "platform/social/social_sdk.h"
#include "platform/ui/pointer_router.h"

namespace ember {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;  // s, a frame of a run without a window

struct PlatformDesc {
    RuntimeDesc runtime;
    std::unique_ptr<prefs::Preferences> preferences{};  // null: an empty store in memory
};

/// Once a frame, the preferences store writes what a lock kept in memory (when a retry is due).
class PendingPreferencesWriter final : public FrameSystem {
public:
    explicit PendingPreferencesWriter(prefs::Preferences& preferences) : preferences_(preferences) {}
    void OnLatePhase(Runtime& /*runtime*/) override { preferences_.WritePending(); }

private:
    prefs::Preferences& preferences_;
};

class PlatformHost {
public:
    explicit PlatformHost(PlatformDesc desc = {});
    ~PlatformHost();
    PlatformHost(const PlatformHost&) = delete;
    PlatformHost& operator=(const PlatformHost&) = delete;

    [[nodiscard]] Runtime& GetRuntime() { return runtime_; }
    [[nodiscard]] prefs::Preferences& Prefs() { return *preferences_; }
    [[nodiscard]] Haptics& GetHaptics() { return haptics_; }
    [[nodiscard]] SocialSdk& Social() { return social_; }
    [[nodiscard]] InputQueue& Input() { return input_; }
    [[nodiscard]] physics::CollisionSystem& Collision() { return collision_; }
    [[nodiscard]] nav::NavSystem& Navigation() { return navigation_; }
    [[nodiscard]] ui::PointerRouter& Pointer() { return pointer_; }
    [[nodiscard]] net::Network& Network() { return network_; }
    [[nodiscard]] mediation::AdMediation& Ads() { return ads_; }

    /// `count` frames of kHeadlessFrameTime.
    void Frames(int count = 1);
    /// Runs frames until `seconds` of real (unscaled) time have passed; never hangs at time scale 0.
    void Seconds(double seconds);

private:
    // The services come before the runtime: its scenes may still reach them while it shuts down.
    std::unique_ptr<prefs::Preferences> preferences_;
    Haptics haptics_;
    SocialSdk social_;
    InputQueue input_;
    physics::CollisionSystem collision_;
    nav::NavSystem navigation_;
    ui::PointerRouter pointer_;
    net::Network network_;
    mediation::AdMediation ads_;
    PendingPreferencesWriter pendingPreferences_{*preferences_};
    Runtime runtime_;
};

}  // namespace ember
