/*
 * Tests how a UI state's pose of scale, alpha and brightness is worked out and applied to a live
 * element. The first test calls PoseAt directly with a table of times. The other two build an
 * Element and step its world, since a newly set state shows in the RectTransform and Image only as
 * frames run. Expected values are the element's starting values times the pose's factors.
 */
#include "platform/ui/ui_state_animator.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "support/test_world.h"

namespace ember::ui {
namespace {

constexpr UiPose kSwollen{.scale = 1.2f, .alpha = 0.5f, .brightness = 0.6f};
constexpr UiPose kDim{.scale = 0.9f, .alpha = 0.5f, .brightness = 0.8f};

void ExpectPose(const UiPose& got, const UiPose& want, const char* what) {
    EXPECT_NEAR(got.scale, want.scale, 1e-4f) << what;
    EXPECT_NEAR(got.alpha, want.alpha, 1e-4f) << what;
    EXPECT_NEAR(got.brightness, want.brightness, 1e-4f) << what;
}

TEST(UiStateAnimator, AHeldStateKeepsItsPoseAndAPulseGoesOutAndBackEachPeriod) {
    const UiAnimState held{.name = "Dim", .from = kDim, .to = kSwollen};  // no period: `to` is never reached
    const UiAnimState pulse{.name = "Pulse", .from = {}, .to = kSwollen, .periodSeconds = 2.0f};
    struct Case { const char* what; const UiAnimState& state; float seconds; UiPose want; };
    // A pulse reaches `to` at half its period and is back at `from` at the end. With a period of 2
    // s, 7.0 s is three whole cycles plus 1.0 s, so it expects the same pose as 1.0 s.
    const Case kCases[] = {
        {"held, at once", held, 0.0f, kDim},
        {"held, much later", held, 37.0f, kDim},
        {"pulse start", pulse, 0.0f, {}},
        {"pulse half way", pulse, 1.0f, kSwollen},
        {"pulse a quarter in: half way between, eased", pulse, 0.5f, Mix({}, kSwollen, 0.5f)},
        {"pulse one period on", pulse, 2.0f, {}},
        {"pulse in its fourth cycle", pulse, 7.0f, kSwollen},
    };
    for (const Case& c : kCases) ExpectPose(PoseAt(c.state, c.seconds), c.want, c.what);
}

// Members initialise in the order they are declared, and each one uses those above it, so the
// order must stay. The RectTransform is added inside the initialiser of `image`, which puts it on
// the object before the animator.
struct Element {
    testing::TestWorld world;
    GameObject& object = world.GetScene().CreateObject("button");
    Image& image = [this]() -> Image& {
        object.AddComponent<RectTransform>(RectDesc{.sizeDelta = {100, 50}, .scale = {2.0f, 2.0f}});
        return object.AddComponent<Image>("", glm::vec4(0.8f, 0.6f, 0.4f, 0.9f));
    }();
    UiStateAnimator& animator = object.AddComponent<UiStateAnimator>(std::make_shared<UiStateAnimatorDesc>(UiStateAnimatorDesc{
        .states = {{.name = "Idle"},
                   {.name = "Dim", .from = kDim},
                   {.name = "Pulse", .from = {}, .to = kSwollen, .periodSeconds = 1.0f}},
        .blendSeconds = 0.2f}));

    [[nodiscard]] float Scale() const { return object.GetComponent<RectTransform>()->desc.scale.x; }
};

TEST(UiStateAnimator, TheElementsScaleAndColourFollowTheStateFromTheirOwnValues) {
    Element e;
    e.world.Frames(2);
    EXPECT_EQ(e.animator.State(), "Idle");
    EXPECT_FLOAT_EQ(e.Scale(), 2.0f);
    EXPECT_EQ(e.image.color, glm::vec4(0.8f, 0.6f, 0.4f, 0.9f));

    EXPECT_FALSE(e.animator.SetState("Sparkle"));
    EXPECT_EQ(e.animator.State(), "Idle") << "an unknown state changes nothing";

    ASSERT_TRUE(e.animator.SetState("Dim"));
    // One frame is 1/60 s, a small part of the 0.2 s blend, so the scale must lie strictly between
    // 2.0 and 1.8.
    e.world.Frames(1);
    EXPECT_LT(e.Scale(), 2.0f);
    EXPECT_GT(e.Scale(), 2.0f * kDim.scale) << "it glides into the new state instead of jumping";
    e.world.Seconds(0.5);
    EXPECT_NEAR(e.Scale(), 2.0f * kDim.scale, 1e-4f);
    // Brightness scales the colour channels and leaves alpha to its own factor: alpha is 0.9 * 0.5
    // = 0.45, red 0.8 * 0.8 = 0.64.
    EXPECT_NEAR(e.image.color.a, 0.9f * kDim.alpha, 1e-4f);
    EXPECT_NEAR(e.image.color.r, 0.8f * kDim.brightness, 1e-4f);
    EXPECT_NEAR(e.image.color.b, 0.4f * kDim.brightness, 1e-4f);

    ASSERT_TRUE(e.animator.SetState("Idle"));
    e.world.Seconds(0.5);
    EXPECT_NEAR(e.Scale(), 2.0f, 1e-4f);
    EXPECT_NEAR(e.image.color.a, 0.9f, 1e-4f) << "back to its own colour, nothing lost on the way";
}

// Code that names the state it wants every frame must not hold a pulse at its start.
TEST(UiStateAnimator, AskingForThePlayingStateAgainLetsItRunOn) {
    Element e;
    e.animator.SetState("Pulse");
    // Both start outside the range the scale can take, so the first frame replaces them.
    float smallest = 10.0f, largest = 0.0f;
    // 90 frames are 1.5 s, longer than one 1 s period, so both ends of the pulse come by.
    for (int frame = 0; frame < 90; ++frame) {
        e.animator.SetState("Pulse");
        e.world.Frames(1);
        smallest = std::min(smallest, e.Scale());
        largest = std::max(largest, e.Scale());
    }
    EXPECT_NEAR(smallest, 2.0f, 0.01f);
    EXPECT_NEAR(largest, 2.0f * kSwollen.scale, 0.01f);
}

}  // namespace
}  // namespace ember::ui
