// The agent component in a running world: the navigation system joins it to the crowd when it
// switches on, and follows moves the game code makes to its transform.
#include <gtest/gtest.h>

#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_agent.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::nav {
namespace {

TEST(NavAgent, ADestinationGivenAsTheAgentSwitchesOnIsKeptThoughTheMeshLiesAboveItsTransform) {
    testing::TestWorld w;
    // A coarse cell height puts the mesh's surface a little above the floor at 0.
    ASSERT_FALSE(w.Navigation().Build(MakeFlatGround({.size = {40.0f, 40.0f}}), {.cellHeight = 0.2f}));
    GameObject& object = w.GetScene().CreateObject("Walker");
    object.SetActive(false);
    object.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    auto& agent = object.AddComponent<NavAgent>(AgentDesc{.speed = 4.0f});
    object.SetActive(true);  // joins the crowd where the mesh is, above the transform
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 0.0f}));
    w.Seconds(1.0);
    EXPECT_GT(object.GetTransform().Position().x, 2.0f) << "it walks: the join was not taken for a move by the game";
}

}  // namespace
}  // namespace ember::nav
