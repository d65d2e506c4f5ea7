#pragma once
// The body of an army zone: the ring ("circle") with the formation anchors, the kinematic body
// and the trigger volume. Each kind of zone puts its own component on top (BuildZone).
//
// Formation, in the ring's own units (the ring's radius is 1; +Z is the zone's front): dragons
// stand in three rows ahead of the centre, monsters in three rows behind it, chests across the
// middle. Each kind has 16 anchors, filled from the centre of its first row outwards, so a small
// army stands close round the middle and a full one spreads over the ring. The ring is half the
// zone's size across its radius, so the formation widens as the zone grows.
#include <cstddef>
#include <utility>

#include <glm/vec2.hpp>

#include "arena/entity_zone.h"
#include "platform/runtime/game_object.h"
#include "platform/templates/object_template.h"

namespace ember::content {

inline constexpr std::size_t kAnchorsPerKind = 16;  // every kind fits a full board's army
inline constexpr float kZoneRingScale = 0.5f;       // ring radius over the zone's size
inline constexpr std::string_view kPlainZoneName = "EntityZone";

/// Where the anchor `index` (0 … 15) of a kind stands, in ring units (x, z).
glm::vec2 AnchorSpot(arena::AnchorGroup group, std::size_t index);

/// Adds to `root` the ring "circle" (MeshRenderer "ZoneRing"; children 0, 1, 2 the dragon,
/// monster and chest anchor groups of 16 each), a kinematic Rigidbody and a spherical trigger
/// as wide as the ring. Returns the ring.
GameObject& BuildZoneBody(GameObject& root);

/// BuildZoneBody, then the zone component `Zone` (an EntityZone) with its ring.
template <typename Zone, typename... Args>
Zone& BuildZone(GameObject& root, Args&&... args) {
    GameObject& circle = BuildZoneBody(root);
    return root.AddComponent<Zone>(&circle, std::forward<Args>(args)...);
}

/// A zone with the base component alone, for tests and tools.
ObjectTemplate PlainZoneTemplate();

}  // namespace ember::content
