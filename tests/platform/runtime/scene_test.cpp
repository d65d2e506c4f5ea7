/*
 * Checks how objects become active and how scenes are built, switched and replaced. A SceneRecipe
 * holds steps that create objects; LoadSceneAsync runs them over later frames, and the returned
 * SceneLoad reports progress and can hold back activation. Small behaviours record their
 * callbacks, so the tests can tell an object that merely exists from one whose scene runs.
 * KeepAcrossScenes is followed through a switch for an object and its descendants.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember {
namespace {

class Marker : public Behaviour {
public:
    // Holds a reference to the test's counter, so the counter must outlive the scene. Counting in
    // OnCreate rather than here separates construction from creation in a running scene.
    Marker(GameObject& object, int& created) : Behaviour(object), created_(created) {}
    void OnCreate() override { ++created_; }
    int& created_;
};

// Records, when its object activates, whether another object is active in the hierarchy.
class Witness : public Behaviour {
public:
    Witness(GameObject& object, GameObject& watched, bool& seen) : Behaviour(object), watched_(watched), seen_(seen) {}
    void OnActivate() override { seen_ = watched_.ActiveInHierarchy(); }
    GameObject& watched_;
    bool& seen_;
};

TEST(SceneObjects, ActiveInHierarchyFollowsFlagsParentsAndTheSceneAtEveryMoment) {
    testing::TestWorld world;
    GameObject *root = nullptr, *child = nullptr, *grandchild = nullptr;
    bool grandchildSeenByRoot = false;
    // The pointers are filled when the step runs, not by this call, so they stay null until frames
    // have been advanced.
    const std::shared_ptr<SceneLoad> load = world.GetRuntime().LoadSceneAsync({"Game", {[&](Scene& scene) {
        root = &scene.CreateObject("root");
        child = &scene.CreateObject("child", root);
        grandchild = &scene.CreateObject("grandchild", child);
    }}});
    // Holding activation lets the two frames build the objects while the scene stays inactive,
    // which isolates the scene's part in ActiveInHierarchy.
    load->SetAllowActivation(false);
    world.Frames(2);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "a scene that does not run yet";
    load->SetAllowActivation(true);
    world.Frames(1);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());

    child->SetActive(false);
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(root->ActiveInHierarchy());
    grandchild->GetTransform().SetParent(&root->GetTransform());
    EXPECT_TRUE(grandchild->ActiveInHierarchy()) << "moved out from under the inactive child";
    grandchild->GetTransform().SetParent(&child->GetTransform());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());

    // A moment that runs while the child switches on already sees its subtree on.
    root->AddComponent<Witness>(*grandchild, grandchildSeenByRoot);
    // Raising the child's flag under an inactive root has no effect below it. Only switching the
    // root on activates the whole chain, and the Witness on the root must by then see the object
    // two levels down as active.
    root->SetActive(false);
    child->SetActive(true);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "the root is off";
    root->SetActive(true);
    EXPECT_TRUE(grandchildSeenByRoot);

    // Only the root is named; the grandchild survives because it hangs below it.
    world.GetRuntime().KeepAcrossScenes(*root);
    world.GetRuntime().LoadScene({"Next", {}});
    world.Frames(1);
    EXPECT_TRUE(grandchild->ActiveInHierarchy()) << "kept across the scene switch";
}

TEST(SceneLoading, StepsRunOneAFrameAndActivationWaitsUntilAllowed) {
    int created = 0;
    testing::TestWorld world;
    SceneRecipe recipe{"Game", {}};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the step runs after this loop has ended; the
        // counter is captured by reference so that the test can read it.
        recipe.steps.push_back([&created, i](Scene& scene) {
            scene.CreateObject("part " + std::to_string(i)).AddComponent<Marker>(created);
        });
    }
    const std::shared_ptr<SceneLoad> load = world.GetRuntime().LoadSceneAsync(recipe);
    load->SetAllowActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    world.Frames(1);
    // Building fills the first 0.9 of the progress, so one of three steps gives 0.9 / 3 = 0.3.
    EXPECT_FLOAT_EQ(load->Progress(), 0.3f);
    world.Frames(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_EQ(created, 0) << "nothing in a scene that does not run yet is created";
    EXPECT_EQ(world.GetRuntime().ActiveScene().Name(), "Empty");

    load->SetAllowActivation(true);
    world.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.GetRuntime().ActiveScene().Name(), "Game");
    EXPECT_EQ(created, 3);
}

TEST(SceneLoading, ANewerLoadReplacesAnUnfinishedOneWhoseHandleStaysReadable) {
    testing::TestWorld world;
    int firstSteps = 0;
    SceneRecipe first{"First", {}};
    // At one step a frame, the single frame before the second load leaves this count at 1.
    for (int i = 0; i < 3; ++i) first.steps.push_back([&firstSteps](Scene&) { ++firstSteps; });
    const std::shared_ptr<SceneLoad> replaced = world.GetRuntime().LoadSceneAsync(first);
    world.Frames(1);
    const std::shared_ptr<SceneLoad> newer = world.GetRuntime().LoadSceneAsync({"Second", {[](Scene&) {}}});
    EXPECT_TRUE(replaced->IsReplaced());
    EXPECT_FALSE(newer->IsReplaced());

    // Permission given to a replaced load must not bring it back, however many frames follow.
    replaced->SetAllowActivation(true);
    world.Frames(5);
    EXPECT_EQ(firstSteps, 1) << "the replaced recipe is built no further";
    EXPECT_FALSE(replaced->IsDone());
    EXPECT_TRUE(newer->IsDone());
    EXPECT_EQ(world.GetRuntime().ActiveScene().Name(), "Second");
}

TEST(SceneLoading, KeptObjectsSurviveASwitchAndTheOthersAreDestroyed) {
    testing::TestWorld world;
    GameObject& kept = world.GetScene().CreateObject("kept");
    world.GetScene().CreateObject("kept child", &kept);
    world.GetScene().CreateObject("dropped");
    world.GetRuntime().KeepAcrossScenes(kept);
    world.GetRuntime().LoadScene({"Next", {}});
    // No frame is advanced after LoadScene, so these lookups rely on the switch being finished
    // when it returns.
    EXPECT_NE(world.GetRuntime().FindActive("kept"), nullptr);
    EXPECT_NE(world.GetRuntime().FindActive("kept child"), nullptr);
    EXPECT_EQ(world.GetRuntime().FindActive("dropped"), nullptr);
}

}  // namespace
}  // namespace ember
