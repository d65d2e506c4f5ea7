/*
 * Places an object while it is inactive, switches it on, and gives its NavAgent a destination
 * before a single frame has run. Activation alone has to put the agent on the mesh and the object
 * at the crowd's position; 30 frames later it must be moving and still hold its destination.
 */
#include "platform/nav/nav_agent.h"

#include <gtest/gtest.h>

#include "platform/nav/flat_ground.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::nav {
namespace {

TEST(NavAgent, AnAgentSwitchedOnBesideTheSurfaceStandsOnItAndKeepsADestinationGivenAtOnce) {
    testing::TestWorld world;
    // Build's result tests true on an error, so false means the mesh was built.
    ASSERT_FALSE(world.Navigation().Build(MakeFlatGround({.size = {40.0f, 40.0f}})));
    GameObject& object = world.GetScene().CreateObject("Walker");
    object.SetActive(false);
    object.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});  // the surface lies a little above the floor
    auto& agent = object.AddComponent<NavAgent>();
    object.SetActive(true);
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_EQ(object.GetTransform().Position(), world.Navigation().GetCrowd()->Position(agent.Id()));
    ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 3.0f}));
    world.Frames(30);
    EXPECT_GT(object.GetTransform().Position().x, 2.5f) << "on its way";
    EXPECT_TRUE(world.Navigation().GetCrowd()->Destination(agent.Id()).has_value());
}

}  // namespace
}  // namespace ember::nav
