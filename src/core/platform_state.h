#pragma once
// How the arena platform changes at battle start: the developer's choice on the lobby's dropdown,
// whose option index is the value.
#include <cstdint>

namespace ember::core {

enum class PlatformState : std::int32_t { None = 0, Underground = 1, Scale = 2 };

/// The animation trigger that plays the change; null for None (and for an index the dropdown never gives).
[[nodiscard]] constexpr const char* PlatformTrigger(PlatformState state) {
    switch (state) {
        case PlatformState::Underground: return "Underground";
        case PlatformState::Scale: return "Scale";
        case PlatformState::None: break;
    }
    return nullptr;
}

}  // namespace ember::core
