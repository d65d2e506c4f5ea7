#pragma once
// A headless world for tests: the runtime with a fixed seed, stepped in frames of 1/60 s, and a
// fresh temporary data folder removed afterwards.
#include <filesystem>
#include <string>

#include "platform/haptics/haptics.h"
#include "platform/input/input_queue.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collision_system.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/social/social_sdk.h"
#include "platform/runtime/headless_host.h"
#include "platform/ui/pointer_router.h"
#include "support/temp_folder.h"

namespace ember::testing {

inline constexpr std::uint64_t kTestSeed = 12345;

class TestWorld {
public:
    TestWorld() : host_(RuntimeDesc{.seed = kTestSeed}) {
        Services& services = GetRuntime().GetServices();
        services.preferences = &preferences_;
        services.haptics = &haptics_;
        services.social = &social_;
        services.input = &input_;
        services.collision = &collision_;
        services.navigation = &navigation_;
        services.pointer = &pointer_;
        GetRuntime().AddSystem(social_);
        GetRuntime().AddSystem(pointer_);
        GetRuntime().AddSystem(collision_);
        GetRuntime().AddSystem(navigation_);
    }

    [[nodiscard]] Runtime& GetRuntime() { return host_.GetRuntime(); }
    [[nodiscard]] Scene& GetScene() { return host_.GetRuntime().ActiveScene(); }
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return data_.Path(); }
    void Frames(int count = 1) { host_.Frames(count); }
    void Seconds(double seconds) { host_.Seconds(seconds); }
    [[nodiscard]] prefs::Preferences& Prefs() { return preferences_; }
    [[nodiscard]] Haptics& GetHaptics() { return haptics_; }
    [[nodiscard]] SocialSdk& Social() { return social_; }
    [[nodiscard]] InputQueue& Input() { return input_; }
    [[nodiscard]] physics::CollisionSystem& Collision() { return collision_; }
    [[nodiscard]] ui::PointerRouter& Pointer() { return pointer_; }
    [[nodiscard]] nav::NavSystem& Navigation() { return navigation_; }

private:
    TempFolder data_;
    // The services come before the host: the runtime's teardown may still reach them.
    prefs::MemoryPreferences preferences_;
    Haptics haptics_{preferences_};
    SocialSdk social_;
    InputQueue input_;
    physics::CollisionSystem collision_;
    nav::NavSystem navigation_;
    ui::PointerRouter pointer_;
    HeadlessHost host_;
};

}  // namespace ember::testing
