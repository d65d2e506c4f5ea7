/*
 * Checks which input steers the joystick: a thumb that lands on the lower half of the screen, axes
 * held by a scenario, or keys. Each test feeds in input, runs a frame and only then reads the
 * axes. Held axes win over the keys.
 */
#include <gtest/gtest.h>

#include "platform/ui/joystick.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"

namespace ember::input {
namespace {

struct StickWorld {
    // Declared first because members are initialised in this order, and stick is made in this
    // world's scene.
    testing::TestWorld world;
    Joystick& stick = world.GetScene().CreateObject(kJoystickName).AddComponent<Joystick>();
};

TEST(Joystick, AThumbInTheLowerHalfSteersAndTheAxesStayInsideTheUnitCircle) {
    StickWorld w;
    ASSERT_EQ(FindJoystick(w.world.GetRuntime()), &w.stick);
    w.world.Input().Push({PointerPhase::Press, {200, 300}});
    // The press point is the centre, and 55 to the right of it gives half the full deflection.
    w.world.Input().Push({PointerPhase::Move, {255, 300}});
    w.world.Frames(1);
    EXPECT_NEAR(w.stick.Horizontal(), 0.5f, 1e-5f);
    EXPECT_EQ(w.stick.Vertical(), 0.0f);
    w.world.Input().Push({PointerPhase::Move, {200, 900}});  // far past the rim, straight up
    w.world.Frames(1);
    EXPECT_NEAR(w.stick.Vertical(), 1.0f, 1e-5f);
    w.world.Input().Push({PointerPhase::Release, {200, 900}});
    w.world.Frames(1);
    EXPECT_EQ(w.stick.Vertical(), 0.0f);
}

TEST(Joystick, APressInTheUpperHalfLeavesItAloneAndHeldAxesWin) {
    StickWorld w;
    w.world.Input().Push({PointerPhase::Press, {200, 1000}});
    w.world.Input().Push({PointerPhase::Move, {400, 1000}});
    w.world.Frames(1);
    EXPECT_EQ(w.stick.Horizontal(), 0.0f);
    w.world.Input().SetHeldAxes({-1.0f, 1.0f});
    w.world.Frames(1);
    // (-1, 1) has a length of 1.414, so it is scaled back to the unit circle: 1 / 1.414 = 0.7071.
    EXPECT_NEAR(w.stick.Horizontal(), -0.7071f, 1e-3f);
    EXPECT_NEAR(w.stick.Vertical(), 0.7071f, 1e-3f);
    EXPECT_FALSE(w.stick.IsKeyDriven());
}

TEST(Joystick, KeysDriveItWhenNoStickIsHeldAndSayTheyDo) {
    StickWorld w;
    w.world.Input().SetKeyAxes({1.0f, 0.0f});
    w.world.Frames(1);
    EXPECT_EQ(w.stick.Horizontal(), 1.0f);
    EXPECT_EQ(w.stick.Vertical(), 0.0f);
    EXPECT_TRUE(w.stick.IsKeyDriven());
    w.world.Input().SetHeldAxes({0.0f, -1.0f});  // a scenario's stick wins over the keys
    w.world.Frames(1);
    EXPECT_EQ(w.stick.Vertical(), -1.0f);
    EXPECT_FALSE(w.stick.IsKeyDriven());
    // With both sources at rest, keys at zero do not count as driving the stick.
    w.world.Input().SetHeldAxes({0.0f, 0.0f});
    w.world.Input().SetKeyAxes({0.0f, 0.0f});
    w.world.Frames(1);
    EXPECT_EQ(w.stick.Horizontal(), 0.0f);
    EXPECT_FALSE(w.stick.IsKeyDriven());
}

}  // namespace
}  // namespace ember::input
