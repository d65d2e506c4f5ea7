/*
 * Checks how a Singleton component fills and empties its static slot. The first active instance
 * takes it, a later one leaves it alone, and loading another scene clears it along with the old
 * instance. Each test builds a TestWorld of its own, so no instance from one test is around in the
 * next.
 */
#include <gtest/gtest.h>

#include "core/singleton.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::core {
namespace {

class Controller : public Singleton<Controller> {
public:
    using Singleton::Singleton;
};

TEST(Singleton, TheFirstInstanceCreatedStaysRegistered) {
    testing::TestWorld world;
    auto& first = world.GetScene().CreateObject("first").AddComponent<Controller>();
    auto& second = world.GetScene().CreateObject("second").AddComponent<Controller>();
    EXPECT_EQ(Controller::Instante, &first);
    EXPECT_TRUE(second.IsActiveAndEnabled()) << "a later instance is neither registered nor destroyed";
}

TEST(Singleton, AnInstanceBuiltInactiveRegistersWhenFirstActive) {
    testing::TestWorld world;
    GameObject& holder = world.GetScene().CreateObject("holder");
    // Deactivated before AddComponent, so the controller is built on an inactive object.
    holder.SetActive(false);
    auto& controller = holder.AddComponent<Controller>();
    EXPECT_EQ(Controller::Instante, nullptr);
    holder.SetActive(true);
    EXPECT_EQ(Controller::Instante, &controller);
}

TEST(Singleton, ADestroyedInstanceEmptiesTheSlotForTheNextScene) {
    testing::TestWorld world;
    world.GetScene().CreateObject("controller").AddComponent<Controller>();
    ASSERT_NE(Controller::Instante, nullptr);
    SceneRecipe next{"Next", {[](Scene& scene) { scene.CreateObject("controller").AddComponent<Controller>(); }}};
    world.GetRuntime().LoadScene(next);
    // The slot is filled again only because the recipe creates a second controller; the scene
    // comparison below tells it from the first.
    ASSERT_NE(Controller::Instante, nullptr);
    EXPECT_EQ(&Controller::Instante->Object().GetScene(), &world.GetRuntime().ActiveScene());
    world.GetRuntime().LoadScene({"Empty again", {}});
    EXPECT_EQ(Controller::Instante, nullptr);
}

}  // namespace
}  // namespace ember::core
