#pragma once
// The handle a game object keeps for its crowd agent, never a pointer into the crowd.

#include <cstdint>

namespace ember::nav {

struct AgentId {
    std::uint32_t slot = 0;        // 0 = "no agent", so a default AgentId is safely empty
    std::uint32_t generation = 0;  // bumped when the slot is reused: stale ids fail IsAlive()

    [[nodiscard]] bool IsNone() const { return slot == 0; }
    bool operator==(const AgentId&) const = default;
};

}  // namespace ember::nav
