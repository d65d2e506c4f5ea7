/*
 * Keeps the slot table behind agent ids and answers the Crowd calls that need nothing but a slot.
 * Acquire and Free recycle slots, and the calls below turn an id back into its slot through Find,
 * except IsAlive, which uses FindLive so that a stale id reads as false instead of asserting. The
 * setters write only the slot; the next Crowd::Update works from the new values.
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
    // Free moves the generation on, so id {3, 1} no longer matches slot 3 at generation 2, even
    // once another agent lives there.
    return slot.isAlive && slot.generation == id.generation ? &slot : nullptr;
}

AgentSlot* AgentSlots::Find(AgentId id) {
    if (id.IsNone()) return nullptr;
    AgentSlot* slot = FindLive(id);
    EMBER_ASSERT(slot != nullptr && "stale or foreign AgentId");
    return slot;
}

// The returned reference lasts only until the next Acquire, since growing the vector may move
// every slot.
AgentSlot& AgentSlots::Acquire(AgentId& id, glm::vec3 position, const AgentDesc& desc) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    AgentSlot& slot = slots_[index];
    // Must survive the reset below: starting again at 1 could make an old id match the new agent.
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

// Needs a live id, as the index is used unchecked; Crowd::Remove resolves it through Find first.
void AgentSlots::Free(AgentId id) {
    AgentSlot& slot = slots_[id.slot - 1];
    slot.isAlive = false;
    if (++slot.generation == 0) slot.generation = 1;  // 0 never names a live agent
    freeSlots_.push_back(id.slot - 1);
    --liveCount_;
}

// Argument order matters: std::max returns its first unless the second is greater, which NaN never
// is.
float NonNegative(float value) { return std::max(0.0f, value); }

float NeighbourRange(const CrowdDesc& crowd, float radius) {
    // With a separationRange of 1.5, radius 0.5 gives 2.0 (4 radii), while radius 0.3 stays at
    // 1.5.
    return std::max({crowd.separationRange, kNeighbourRangeRadii * radius, kMinNeighbourRange});
}

bool HasArrivedAt(const AgentSlot& slot, float remaining) {
    if (!slot.hasDestination) return false;
    const float beyond = remaining - slot.desc.stoppingDistance;
    // With a stopping distance of 0.2, 0.24 m remaining counts as arrived, 0.3 m only while
    // resting, and 0.4 m not at all.
    return beyond <= kArrivalSlack || (slot.isResting && beyond <= kResumeMargin);
}

// The calls that read or set only the agent's slot, the same for both backends.

bool Crowd::IsAlive(AgentId id) const { return SlotsOf(*state_).FindLive(id) != nullptr; }

std::size_t Crowd::Count() const { return SlotsOf(*state_).LiveCount(); }

std::optional<glm::vec3> Crowd::Destination(AgentId id) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    if (!slot || !slot->hasDestination) return std::nullopt;
    return slot->destination.position;
}

void Crowd::Release(AgentId id) {
    // Clearing the flag is enough: Stop kept the path, and the next Update works out the steering
    // speed again.
    if (AgentSlot* slot = SlotsOf(*state_).Find(id)) slot->isStopped = false;
}

bool Crowd::IsStopped(AgentId id) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    return slot && slot->isStopped;
}

void Crowd::SetSpeed(AgentId id, float metresPerSecond) {
    if (AgentSlot* slot = SlotsOf(*state_).Find(id)) slot->desc.speed = NonNegative(metresPerSecond);
}

void Crowd::SetStoppingDistance(AgentId id, float metres) {
    if (AgentSlot* slot = SlotsOf(*state_).Find(id)) slot->desc.stoppingDistance = NonNegative(metres);
}

float Crowd::Speed(AgentId id) const { return DescValue(id, &AgentDesc::speed); }
float Crowd::Acceleration(AgentId id) const { return DescValue(id, &AgentDesc::acceleration); }
float Crowd::Radius(AgentId id) const { return DescValue(id, &AgentDesc::radius); }
float Crowd::StoppingDistance(AgentId id) const { return DescValue(id, &AgentDesc::stoppingDistance); }

float Crowd::DescValue(AgentId id, float AgentDesc::*field) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    return slot ? slot->desc.*field : 0.0f;  // the empty id reads as zero
}

glm::vec3 Crowd::Position(AgentId id) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    return slot ? slot->position : glm::vec3{0.0f};
}

glm::vec3 Crowd::Velocity(AgentId id) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    return slot ? slot->velocity : glm::vec3{0.0f};
}

bool Crowd::IsOnMesh(AgentId id) const {
    const AgentSlot* slot = SlotsOf(*state_).Find(id);
    return slot && slot->IsOnMesh();
}

}  // namespace ember::nav
