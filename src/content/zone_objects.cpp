#include "content/zone_objects.h"

#include <array>
#include <string>

#include "platform/physics/collider.h"
#include "platform/runtime/scene.h"
#include "platform/visual/mesh_renderer.h"

namespace ember::content {
namespace {

using arena::AnchorGroup;

constexpr float kAnchorSpacing = 0.22f;  // ring units between neighbours in a row
constexpr float kTriggerRadius = 1.0f;   // in ring units: the trigger covers the ring
constexpr glm::vec4 kRingColour{1.0f, 1.0f, 1.0f, 0.8f};

struct AnchorRow {
    float z;        // ring units; + ahead of the centre
    std::size_t count;
};
using Formation = std::array<AnchorRow, 3>;  // rows in filling order; 16 anchors in all

// Rows 0.19 or more apart (about 1.2 m in a full zone), so neighbours have room to stand.
constexpr Formation kDragonRows{{{0.38f, 7}, {0.6f, 6}, {0.8f, 3}}};
constexpr Formation kMonsterRows{{{-0.38f, 7}, {-0.6f, 6}, {-0.8f, 3}}};
constexpr Formation kChestRows{{{0.0f, 7}, {-0.19f, 6}, {0.19f, 3}}};

constexpr const Formation& RowsOf(AnchorGroup group) {
    switch (group) {
        case AnchorGroup::Dragon: return kDragonRows;
        case AnchorGroup::Monster: return kMonsterRows;
        case AnchorGroup::MoneyChest: return kChestRows;
    }
    return kDragonRows;
}

constexpr bool HoldsOneArmy(const Formation& rows) {
    std::size_t total = 0;
    for (const AnchorRow& row : rows) total += row.count;
    return total == kAnchorsPerKind;
}
static_assert(HoldsOneArmy(kDragonRows) && HoldsOneArmy(kMonsterRows) && HoldsOneArmy(kChestRows));

// Centre out, left before right: 0, -1, +1, -2, +2 … spacings for an odd row; -½, +½, -1½ … for
// an even one.
float SpotInRow(std::size_t count, std::size_t slot) {
    const bool isOdd = count % 2 == 1;
    const float steps = isOdd ? static_cast<float>((slot + 1) / 2) : static_cast<float>(slot / 2) + 0.5f;
    const bool isLeft = isOdd ? slot % 2 == 1 : slot % 2 == 0;
    return (isLeft ? -steps : steps) * kAnchorSpacing;
}

void BuildAnchorGroup(GameObject& circle, AnchorGroup group, const char* name) {
    GameObject& holder = circle.GetScene().CreateObject(std::string(name) + "s", &circle);
    for (std::size_t i = 0; i < kAnchorsPerKind; ++i) {
        const glm::vec2 spot = AnchorSpot(group, i);
        GameObject& anchor = circle.GetScene().CreateObject(std::string(name) + std::to_string(i + 1), &holder);
        anchor.GetTransform().SetLocalPosition({spot.x, 0.0f, spot.y});
    }
}

}  // namespace

glm::vec2 AnchorSpot(AnchorGroup group, std::size_t index) {
    std::size_t slot = index;
    for (const AnchorRow& row : RowsOf(group)) {
        if (slot < row.count) return {SpotInRow(row.count, slot), row.z};
        slot -= row.count;
    }
    return {0.0f, 0.0f};  // past the last anchor: the centre
}

GameObject& BuildZoneBody(GameObject& root) {
    GameObject& circle = root.GetScene().CreateObject("circle", &root);
    circle.GetTransform().SetLocalScale(glm::vec3(kZoneRingScale));
    auto& ring = circle.AddComponent<MeshRenderer>("ZoneRing", Material{.color = kRingColour});
    ring.transparent = true;
    ring.castsShadow = false;
    BuildAnchorGroup(circle, AnchorGroup::Dragon, "DragonAnchor");
    BuildAnchorGroup(circle, AnchorGroup::Monster, "MonsterAnchor");
    BuildAnchorGroup(circle, AnchorGroup::MoneyChest, "ChestAnchor");
    root.AddComponent<physics::Rigidbody>();
    root.AddComponent<physics::Collider>(physics::ColliderShape::Sphere(kTriggerRadius * kZoneRingScale), true);
    return circle;
}

ObjectTemplate PlainZoneTemplate() {
    return {std::string(kPlainZoneName), [](GameObject& root) { BuildZone<arena::EntityZone>(root); }};
}

}  // namespace ember::content
