#include "platform/host/platform_host.h"

#include "platform/prefs/memory_preferences.h"

namespace ember {
namespace {
std::unique_ptr<prefs::Preferences> OrInMemory(std::unique_ptr<prefs::Preferences> preferences) {
    if (preferences) return preferences;
    return std::make_unique<prefs::MemoryPreferences>();
}
}  // namespace

PlatformHost::PlatformHost(PlatformDesc desc)
    : preferences_(OrInMemory(std::move(desc.preferences))),
      haptics_(*preferences_),
      runtime_(desc.runtime, Services{.preferences = *preferences_,
                                      .haptics = haptics_,
                                      .social = social_,
                                      .input = input_,
                                      .collision = collision_,
                                      .navigation = navigation_,
                                      .pointer = pointer_,
                                      .network = network_,
                                      .ads = ads_}) {
    // The phases are the runtime's; within a phase the systems run in this order. The social
    // layer's and the ad SDK's callbacks, which arrive between frames, run before the pointer's input.
    runtime_.AddSystem(social_);
    runtime_.AddSystem(ads_);
    runtime_.AddSystem(pointer_);
    runtime_.AddSystem(collision_);
    runtime_.AddSystem(navigation_);
    runtime_.AddSystem(pendingPreferences_);
}

PlatformHost::~PlatformHost() = default;

void PlatformHost::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime_.RunFrame(kHeadlessFrameTime);
}

void PlatformHost::Seconds(double seconds) {
    const double end = runtime_.GetClock().UnscaledTime() + seconds - 1e-6;
    while (runtime_.GetClock().UnscaledTime() < end) runtime_.RunFrame(kHeadlessFrameTime);
}

}  // namespace ember
