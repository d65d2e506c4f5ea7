/*
 * Keeps agents in a growing array of slots and hands out ids made of a slot number and a
 * generation. Acquire reuses a freed slot or appends one, Free bumps the generation so that old
 * ids stop matching, and lookups compare both parts. The free functions below hold the number
 * rules shared by the crowd and its backends.
 */
#include "platform/nav/crowd_slots.h"

#include <algorithm>

#include "platform/debug/assert.h"

namespace ember::nav {
namespace {

AgentDesc Sanitized(AgentDesc d) {
    d.speed = NonNegative(d.speed);
    d.acceleration = NonNegative(d.acceleration);
    d.radius = NonNegative(d.radius);
    d.height = NonNegative(d.height);
    d.stoppingDistance = NonNegative(d.stoppingDistance);
    return d;
}

}  // namespace

AgentSlot* AgentSlots::FindLive(AgentId id) {
    if (id.slot == 0 || id.slot > slots_.size()) return nullptr;
    AgentSlot& slot = slots_[id.slot - 1];  // slots start at one because zero means "none"
    return slot.isAlive && slot.generation == id.generation ? &slot : nullptr;
}

AgentSlot* AgentSlots::Find(AgentId id) {
    if (id.IsNone()) return nullptr;
    AgentSlot* slot = FindLive(id);
    EMBER_ASSERT(slot != nullptr && "stale or foreign AgentId");
    return slot;
}

AgentSlot& AgentSlots::Acquire(AgentId& id, glm::vec3 position, const AgentDesc& desc) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        // Growing may move all slots, so references from earlier calls do not survive an Acquire.
        slots_.emplace_back();
    }
    AgentSlot& slot = slots_[index];
    // The reset would set the generation back to 1 and let ids of removed agents match again.
    const std::uint32_t generation = slot.generation;
    slot = AgentSlot{};
    slot.generation = generation;
    slot.isAlive = true;
    slot.desc = Sanitized(desc);
    slot.position = position;
    ++liveCount_;
    id = AgentId{index + 1, generation};
    return slot;
}

void AgentSlots::Free(AgentId id) {
    AgentSlot& slot = slots_[id.slot - 1];
    slot.isAlive = false;
    if (++slot.generation == 0) slot.generation = 1;  // 0 never names a live agent
    freeSlots_.push_back(id.slot - 1);
    --liveCount_;
}

// The argument order matters: comparing with NaN is false, so std::max returns its first argument,
// 0.
float NonNegative(float value) { return std::max(0.0f, value); }

float NeighbourRange(const CrowdDesc& crowd, float radius) {
    // With radius 0.5 and separationRange 1 this gives 4 x 0.5 = 2 m.
    return std::max({crowd.separationRange, kNeighbourRangeRadii * radius, kMinNeighbourRange});
}

bool HasArrivedAt(const AgentSlot& slot, float remaining) {
    if (!slot.hasDestination) return false;
    const float beyond = remaining - slot.desc.stoppingDistance;
    // With a stopping distance of 1 m, a walking agent arrives at about 1.05 m remaining, while a
    // resting one still counts at 1.1 m but not at 1.2 m.
    return beyond <= kArrivalSlack || (slot.isResting && beyond <= kResumeMargin);
}

}  // namespace ember::nav
