// The camera rig on its own: which framing is live, and the follow offset's transition.
#include <gtest/gtest.h>

#include <memory>

#include "arena/camera_controller.h"
#include "platform/anim/animation_controller.h"
#include "platform/camera/virtual_camera.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::arena {
namespace {

// From kMin to kMax is a change of (0, 10, -8), about 12.8 m, so at 6 m/s a full transition takes
// a little over two seconds. The waits in the tests below are chosen around that figure.
constexpr glm::vec3 kMin{0.0f, 10.0f, -8.0f};
constexpr glm::vec3 kMax{0.0f, 20.0f, -16.0f};
constexpr float kSpeed = 6.0f;  // m/s

// The rig's wiring is done by hand, before the world runs its first frame. The animator's state
// names have to equal what CameraTargetName returns, because the first test compares the two as
// text.
struct RigWorld {
    RigWorld() {
        GameObject& rig = world.GetScene().CreateObject("Rig");
        auto desc = std::make_shared<anim::AnimatorDesc>();
        desc->states = {{.name = "Start", .loops = true}, {.name = "MergeGrid", .loops = true}, {.name = "PlayerZone", .loops = true},
                        {.name = "Battle", .loops = true}, {.name = "EntityMiddle", .loops = true}};
        controller = &rig.AddComponent<CameraController>();
        controller->cameraRigAnim = &rig.AddComponent<anim::AnimationController>(desc);
        // The loop goes over the addresses of the controller's camera pointers, so each pass
        // creates a camera under the rig and stores it in the controller itself.
        for (camera::VirtualCamera** camera : {&controller->mergeGridCamera, &controller->playerZoneCamera,
                                               &controller->battleCamera, &controller->entityMiddleCamera}) {
            *camera = &world.GetScene().CreateObject("Camera", &rig).AddComponent<camera::VirtualCamera>();
        }
        controller->changeOffsetSpeed = kSpeed;
        controller->playerZoneMinCameraOffset = kMin;
        controller->playerZoneMaxCameraOffset = kMax;
        controller->playerZoneCamera->followOffset = kMin;
        world.Frames(1);
    }
    testing::TestWorld world;
    CameraController* controller = nullptr;
    [[nodiscard]] glm::vec3 Offset() const { return controller->playerZoneCamera->followOffset; }
};

TEST(CameraController, EachFramingMakesExactlyItsCameraLiveAndPlaysItsRigState) {
    RigWorld w;
    // Battle comes up twice, to show that a framing can be returned to. Being last, it is also the
    // state the rig is left in when the out-of-range value follows.
    const CameraTarget kTargets[] = {CameraTarget::PlayerZone, CameraTarget::Battle, CameraTarget::MergeGrid,
                                     CameraTarget::EntityMiddle, CameraTarget::Battle};
    for (CameraTarget target : kTargets) {
        w.controller->SetTargets(target);
        for (CameraTarget other : {CameraTarget::MergeGrid, CameraTarget::PlayerZone, CameraTarget::Battle,
                                   CameraTarget::EntityMiddle}) {
            EXPECT_EQ(w.controller->CameraOf(other)->priority, other == target ? kLiveCameraPriority : kIdleCameraPriority)
                << CameraTargetName(target) << " / " << CameraTargetName(other);
        }
        EXPECT_EQ(w.controller->cameraRigAnim->CurrentState(), CameraTargetName(target));
    }
    // The value 7 names none of the four framings. Every priority drops to idle, yet the animator
    // keeps the Battle state from the last valid call.
    w.controller->SetTargets(static_cast<CameraTarget>(7));
    for (CameraTarget other : {CameraTarget::MergeGrid, CameraTarget::PlayerZone, CameraTarget::Battle,
                               CameraTarget::EntityMiddle}) {
        EXPECT_EQ(w.controller->CameraOf(other)->priority, kIdleCameraPriority) << "no framing preferred";
    }
    EXPECT_EQ(w.controller->cameraRigAnim->CurrentState(), "Battle") << "and no state played";
}

TEST(CameraController, DistancesOutsideZeroToOneUseTheEndOffsets) {
    struct Case {
        float distance;
        glm::vec3 want;
    };
    // Distances are clamped to the range 0 to 1 and then blended: 1.7 gives kMax, -0.3 gives kMin
    // and 0.5 gives (0, 15, -12). The comparison is exact, so a transition must land on its goal
    // and not merely come near it.
    const Case kCases[] = {{1.7f, kMax}, {-0.3f, kMin}, {0.5f, (kMin + kMax) * 0.5f}};
    for (const Case& c : kCases) {
        RigWorld w;
        w.controller->SetCameraDistance(c.distance);
        w.world.Seconds(4.0);
        EXPECT_EQ(w.Offset(), c.want) << c.distance;
    }
}

TEST(CameraController, TheOffsetMovesAtItsSpeedAndASecondCallTakesOverWhereTheFirstStood) {
    RigWorld w;
    w.controller->SetCameraDistance(1.0f);
    w.world.Seconds(0.5);
    const glm::vec3 midway = w.Offset();
    const float moved = glm::distance(midway, kMin);
    // Half a second at 6 m/s is 3 m, so 2.7 m to 3.6 m is accepted. The upper margin is wider
    // because the call itself already takes a step.
    EXPECT_GT(moved, kSpeed * 0.5f * 0.9f);
    EXPECT_LT(moved, kSpeed * 0.5f * 1.2f);
    // The cross product of two parallel vectors has length zero, so this measures how far the path
    // strays from the line between the two ends.
    EXPECT_NEAR(glm::length(glm::cross(midway - kMin, kMax - kMin)), 0.0f, 1e-3f) << "in a straight line";

    // Two calls in one frame: each moves once at once (out and back), then only the second runs.
    w.controller->SetCameraDistance(1.0f);
    w.controller->SetCameraDistance(0.0f);
    EXPECT_NEAR(glm::distance(w.Offset(), midway), 0.0f, 1e-4f);
    w.world.Frames(1);
    EXPECT_LT(glm::distance(w.Offset(), kMin), glm::distance(midway, kMin)) << "on its way back";
    // The way back is roughly 3 m, about half a second, so the offset has long arrived when it is
    // compared.
    w.world.Seconds(3.0);
    EXPECT_EQ(w.Offset(), kMin);
    w.world.Seconds(0.5);
    EXPECT_EQ(w.Offset(), kMin) << "nothing pulls it back towards the first target";
}

TEST(CameraController, ATransitionToTheCurrentOffsetEndsInItsFirstStep) {
    RigWorld w;
    w.controller->SetCameraDistance(0.0f);
    EXPECT_EQ(w.Offset(), kMin);
    w.controller->playerZoneCamera->followOffset = kMax;  // moved by hand afterwards: nothing runs to undo it
    w.world.Frames(3);
    EXPECT_EQ(w.Offset(), kMax);
}

}  // namespace
}  // namespace ember::arena
