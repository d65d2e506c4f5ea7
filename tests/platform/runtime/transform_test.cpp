/*
 * Checks how SetParent treats position, scale and active state. A rig offers a moved, turned and
 * scaled parent and a separate child; the tests attach the child with or without keeping its world
 * placement and compare local and world values. World results combine scale, rotation and
 * translation, so the comparisons allow a small rounding error.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct Rig {
    testing::TestWorld world;
    GameObject& parent = world.GetScene().CreateObject("parent");
    // Created without a parent, so its local position (1, 0, 0) is also its world position until a
    // test attaches it.
    GameObject& child = world.GetScene().CreateObject("child");
    Rig() {
        Transform& p = parent.GetTransform();
        p.SetLocalPosition({10, 0, 0});
        p.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        p.SetLocalScale(glm::vec3(2.0f));
        child.GetTransform().SetLocalPosition({1, 0, 0});
    }
};

TEST(Transform, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Rig rig;
    rig.child.GetTransform().SetParent(&rig.parent.GetTransform(), true);
    ExpectNear(rig.child.GetTransform().Position(), {1, 0, 0});
    ExpectNear(rig.child.GetTransform().LossyScale(), glm::vec3(1.0f));
    // 9 m along -X from a parent turned 90° about Y (its +Z points along world +X) and scaled 2.
    ExpectNear(rig.child.GetTransform().LocalPosition(), {0, 0, -4.5f});
}

TEST(Transform, ReparentingWithoutKeepingMovesTheObjectWithItsNewParent) {
    Rig rig;
    rig.child.GetTransform().SetParent(&rig.parent.GetTransform(), false);
    ExpectNear(rig.child.GetTransform().LocalPosition(), {1, 0, 0});
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2), then shifted by the
    // parent's (10, 0, 0).
    ExpectNear(rig.child.GetTransform().Position(), {10, 0, -2});  // +X turned 90° about Y is -Z
    // Takes a world position, so the local value has to be worked back through the parent's
    // transform.
    rig.child.GetTransform().SetPosition({0, 0, 0});
    ExpectNear(rig.child.GetTransform().Position(), {0, 0, 0});
    rig.child.GetTransform().SetParent(nullptr, true);
    ExpectNear(rig.child.GetTransform().Position(), {0, 0, 0});
    EXPECT_EQ(rig.parent.ChildCount(), 0u);
}

TEST(Transform, MovingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    Rig rig;
    rig.parent.SetActive(false);
    EXPECT_TRUE(rig.child.ActiveInHierarchy());
    // Only the inherited state changes; the child's own flag stays set, so it would be active
    // again under an active parent.
    rig.child.GetTransform().SetParent(&rig.parent.GetTransform());
    EXPECT_FALSE(rig.child.ActiveInHierarchy());
    EXPECT_TRUE(rig.child.ActiveSelf());
}

}  // namespace
}  // namespace ember
