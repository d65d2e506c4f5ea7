#pragma once
// A headless world for tests: the platform the game stands on, with a fixed seed, stepped in
// frames of 1/60 s, and a fresh temporary data folder removed afterwards.
#include <cstdint>
#include <filesystem>

#include "platform/host/platform_host.h"
#include "support/temp_folder.h"

namespace ember::testing {

inline constexpr std::uint64_t kTestSeed = 12345;

class TestWorld {
public:
    // The network reads as reachable whatever the machine has: a test that needs it gone says so.
    TestWorld() : platform_(PlatformDesc{.runtime = {.seed = kTestSeed}}) { platform_.Network().ForceReachable(true); }

    [[nodiscard]] Runtime& GetRuntime() { return platform_.GetRuntime(); }
    [[nodiscard]] Scene& GetScene() { return platform_.GetRuntime().ActiveScene(); }
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return data_.Path(); }
    void Frames(int count = 1) { platform_.Frames(count); }
    void Seconds(double seconds) { platform_.Seconds(seconds); }
    [[nodiscard]] prefs::Preferences& Prefs() { return platform_.Prefs(); }
    [[nodiscard]] Haptics& GetHaptics() { return platform_.GetHaptics(); }
    [[nodiscard]] SocialSdk& Social() { return platform_.Social(); }
    [[nodiscard]] InputQueue& Input() { return platform_.Input(); }
    [[nodiscard]] physics::CollisionSystem& Collision() { return platform_.Collision(); }
    [[nodiscard]] ui::PointerRouter& Pointer() { return platform_.Pointer(); }
    [[nodiscard]] nav::NavSystem& Navigation() { return platform_.Navigation(); }
    [[nodiscard]] net::Network& Network() { return platform_.Network(); }
    [[nodiscard]] mediation::AdMediation& Ads() { return platform_.Ads(); }

private:
    TempFolder data_;
    PlatformHost platform_;
};

}  // namespace ember::testing
