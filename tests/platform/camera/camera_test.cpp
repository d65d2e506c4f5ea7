/*
 * Checks which camera is in charge and what it sees, using small scenes built in a TestWorld. A
 * Camera does the projecting, VirtualCamera components compete by priority, and the CameraBrain
 * made with that Camera moves its object to the winner. The brain's choice is read only after
 * Frames has run, while Camera::Main is asked directly after a change. The cameras are listed per
 * runtime, so worlds alive at the same time must not see each other's.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/math/rotation.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::camera {
namespace {

TEST(Camera, TheActiveMainCameraProjectsAndCastsRaysThroughTheScreen) {
    testing::TestWorld world;
    GameObject& object = world.GetScene().CreateObject("Main Camera");
    auto& camera = object.AddComponent<Camera>();
    object.GetTransform().SetPosition({0, 10, -10});
    object.GetTransform().SetRotation(math::LookRotation(glm::vec3(0, -10, 10)));
    EXPECT_EQ(Camera::Main(world.GetRuntime()), &camera);

    // The view direction (0, -10, 10) from (0, 10, -10) passes through the origin, so the origin
    // lands mid-screen at (360, 640). Its depth is the full distance, sqrt(100 + 100), about
    // 14.14.
    const glm::vec3 screen = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(screen.x, 360.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 640.0f, 1e-3f);
    EXPECT_NEAR(screen.z, std::sqrt(200.0f), 1e-3f);
    const math::Ray ray = camera.ScreenPointToRay({360, 640});
    // The cross product of two unit vectors has the sine of their angle as its length, so near
    // zero means the ray runs along the view axis.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(glm::vec3(0, -1, 1)))), 0.0f, 1e-4f);

    // No frame runs in between: Main must stop returning the camera as soon as its object is
    // inactive.
    object.SetActive(false);
    EXPECT_EQ(Camera::Main(world.GetRuntime()), nullptr);
}

TEST(CameraBrain, TheHighestPriorityVirtualCameraIsLiveAndTheBrainBlendsToIt) {
    testing::TestWorld world;
    GameObject& main = world.GetScene().CreateObject("Main Camera");
    auto& camera = main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>(camera);
    GameObject& target = world.GetScene().CreateObject("target");
    // The target is never moved from the origin, so a virtual camera's offset is also the position
    // expected of the main camera.
    auto makeVirtual = [&](const char* name, glm::vec3 offset) -> VirtualCamera& {
        auto& cam = world.GetScene().CreateObject(name).AddComponent<VirtualCamera>();
        cam.follow = &target.GetTransform();
        cam.lookAt = &target.GetTransform();
        cam.followOffset = offset;
        return cam;
    };
    VirtualCamera& board = makeVirtual("board", {0, 12, -8});
    VirtualCamera& arena = makeVirtual("arena", {0, 30, -20});
    board.priority = 10;
    world.Frames(1);
    EXPECT_EQ(brain.Live(), &board);
    EXPECT_EQ(main.GetTransform().Position(), glm::vec3(0, 12, -8)) << "the first live camera is a cut";

    board.priority = 1;
    arena.priority = 10;
    world.Frames(30);  // half of the 1 s blend
    EXPECT_EQ(brain.Live(), &arena);
    // Live already names the camera being blended to, while the transform is still on its way.
    // Only the bounds are checked, which leaves the shape of the blend open.
    const float y = main.GetTransform().Position().y;
    EXPECT_GT(y, 12.0f);
    EXPECT_LT(y, 30.0f);
    // 30 + 40 frames exceed the 60 of a whole blend, so the camera must have arrived.
    world.Frames(40);
    EXPECT_NEAR(main.GetTransform().Position().y, 30.0f, 1e-4f);
}

TEST(CameraBrain, AmongEqualPrioritiesTheCameraMadeFirstIsLiveWhateverOrderTheyComeOnIn) {
    testing::TestWorld world;
    GameObject& main = world.GetScene().CreateObject("Main Camera");
    auto& camera = main.AddComponent<Camera>();
    auto& brain = main.AddComponent<CameraBrain>(camera);
    GameObject& first = world.GetScene().CreateObject("first");
    auto& made1st = first.AddComponent<VirtualCamera>();
    GameObject& second = world.GetScene().CreateObject("second");
    auto& made2nd = second.AddComponent<VirtualCamera>();
    // Neither priority is set, so the two tie. With the first switched off before any frame runs,
    // the second comes on earlier, which sets creation order against activation order.
    first.SetActive(false);
    world.Frames(1);
    EXPECT_EQ(brain.Live(), &made2nd);

    first.SetActive(true);  // on after the other, yet made before it
    world.Frames(1);
    EXPECT_EQ(brain.Live(), &made1st);

    made1st.SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(brain.Live(), &made2nd);
}

TEST(LiveCameras, EachRuntimeSeesOnlyItsOwnCamerasEvenWhenOneWasKeptAcrossScenes) {
    testing::TestWorld first;
    testing::TestWorld second;
    auto rig = [](testing::TestWorld& world) {
        GameObject& main = world.GetScene().CreateObject("Main Camera");
        auto& camera = main.AddComponent<Camera>();
        main.AddComponent<CameraBrain>(camera);
        world.GetScene().CreateObject("board").AddComponent<VirtualCamera>();
        return &camera;
    };
    Camera* firstMain = rig(first);
    Camera* secondMain = rig(second);
    EXPECT_EQ(Camera::Main(first.GetRuntime()), firstMain);
    EXPECT_EQ(Camera::Main(second.GetRuntime()), secondMain);
    EXPECT_EQ(first.GetRuntime().Cameras().virtualCameras.size(), 1u);
    EXPECT_EQ(second.GetRuntime().Cameras().virtualCameras.size(), 1u);

    // Kept across a scene switch, the main camera stays the first world's until it goes away.
    first.GetRuntime().KeepAcrossScenes(firstMain->Object());
    // The next scene has no steps, so it adds no virtual camera that could hide one left
    // registered by the old scene.
    first.GetRuntime().LoadScene({.name = "next", .steps = {}});
    first.Frames(1);
    EXPECT_EQ(Camera::Main(first.GetRuntime()), firstMain);
    EXPECT_TRUE(first.GetRuntime().Cameras().virtualCameras.empty()) << "the board left with its scene";
    firstMain->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(first.GetRuntime()), nullptr);
    EXPECT_EQ(Camera::Main(second.GetRuntime()), secondMain);
}

}  // namespace
}  // namespace ember::camera
