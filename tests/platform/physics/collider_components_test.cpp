/*
 * Drives colliders, camera, pointer input and UI together through a TestWorld, with probe
 * behaviours that record the callbacks they receive. The trigger test moves and switches a
 * collider and counts enter and stay calls. The pointer tests share a rig in which a camera looks
 * down on one board cell, and push pointer events that are handled when frames run, so each check
 * comes after a call to Frames.
 */
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "support/test_world.h"

namespace ember::physics {
namespace {

// Keeps one entry per callback, so a vector's size is the number of calls and its contents are the
// tags of the colliders' objects.
class ZoneProbe : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.Object().Tag()); }
    void OnTriggerStay(Collider& other) override { stayed.push_back(other.Object().Tag()); }
    std::vector<std::string> entered, stayed;
};

// Writes the three pointer callbacks into one list, so their order is tested along with their
// number.
class PressProbe : public Behaviour {
public:
    using Behaviour::Behaviour;
    void OnPointerPress(const PointerEvent&) override { events.push_back("press"); }
    void OnPointerDrag(const PointerEvent&) override { events.push_back("drag"); }
    void OnPointerRelease(const PointerEvent&) override { events.push_back("release"); }
    std::vector<std::string> events;
};

TEST(TriggerContacts, EnterOnceAndStayEveryStepWithTheOthersTag) {
    testing::TestWorld world;
    GameObject& zone = world.GetScene().CreateObject("zone");
    zone.AddComponent<Collider>(ColliderShape::Sphere(3.0f), true);
    auto& probe = zone.AddComponent<ZoneProbe>();
    GameObject& bot = world.GetScene().CreateObject("bot");
    bot.SetTag("Bot");
    bot.GetTransform().SetPosition({10, 0, 0});
    bot.AddComponent<Collider>(ColliderShape::Sphere(1.0f));
    // The centres are 10 m apart and the radii add up to 4 m, so there is no contact; at x = 2
    // there is.
    world.Frames(6);  // five steps apart
    EXPECT_TRUE(probe.entered.empty());

    bot.GetTransform().SetPosition({2, 0, 0});  // a move by game code is seen at the next step
    world.Seconds(0.1);                          // five steps together
    EXPECT_EQ(probe.entered, std::vector<std::string>{"Bot"});
    // The step that enters also counts as a stay, so five steps inside give one enter and five
    // stays. It follows that a step is 0.02 s, the time run at the end of this test.
    EXPECT_EQ(probe.stayed.size(), 5u);
    bot.GetComponent<Collider>()->SetEnabled(false);
    world.Seconds(0.1);
    EXPECT_EQ(probe.stayed.size(), 5u);
    bot.GetComponent<Collider>()->SetEnabled(true);
    world.Seconds(0.02);
    EXPECT_EQ(probe.entered.size(), 2u) << "switched back on inside: it enters again";
}

struct BoardRig {
    // Has to be declared first: the references below are initialised from its scene, and members
    // are initialised in order of declaration.
    testing::TestWorld world;
    GameObject& cameraObject = world.GetScene().CreateObject("Main Camera");
    GameObject& cell = world.GetScene().CreateObject("7");
    PressProbe* probe = nullptr;
    BoardRig() {
        cameraObject.AddComponent<camera::Camera>();
        cameraObject.GetTransform().SetPosition({0, 20, 0});
        // Straight down, with +z as the up direction, because the usual world up would be parallel
        // to the view.
        cameraObject.GetTransform().SetRotation(math::LookRotation({0, -1, 0}, {0, 0, 1}));
        cell.SetTag("MergeGrid");
        cell.AddComponent<Collider>(ColliderShape::Box({1, 0.05f, 1}));
        probe = &cell.AddComponent<PressProbe>();
    }
};

TEST(PointerRouting, ARayThroughTheScreenPointHitsTheBoxUnderIt) {
    BoardRig rig;
    const math::Ray ray = camera::Camera::Main(rig.world.GetRuntime())->ScreenPointToRay({360, 640});
    const auto hit = rig.world.Collision().RayCast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &rig.cell);
    // The cell sits at y = 0 with a half height of 0.05, so this is its top face.
    EXPECT_NEAR(hit->point.y, 0.05f, 1e-4f);
    EXPECT_FALSE(rig.world.Collision().RayCast(camera::Camera::Main(rig.world.GetRuntime())->ScreenPointToRay({10, 10})));
}

TEST(PointerRouting, DragAndReleaseReachThePressedObjectAfterItsColliderIsOff) {
    BoardRig rig;
    rig.world.Input().Push({PointerPhase::Press, {360, 640}});
    rig.world.Frames(1);
    // With the collider off and the pointer moved away, a new ray could not find the cell, so drag
    // and release must go to the object remembered from the press.
    rig.cell.GetComponent<Collider>()->SetEnabled(false);
    rig.world.Input().Push({PointerPhase::Move, {500, 900}});
    rig.world.Frames(2);
    rig.world.Input().Push({PointerPhase::Release, {500, 900}});
    rig.world.Frames(1);
    // One Move was pushed, yet three drags arrive: a held pointer drags by the frame, not by the
    // event.
    EXPECT_EQ(rig.probe->events, (std::vector<std::string>{"press", "drag", "drag", "drag", "release"}));
    // After the release the object is let go, so further frames add nothing.
    rig.world.Frames(2);
    EXPECT_EQ(rig.probe->events.size(), 5u);
}

TEST(PointerRouting, APressOverTheUiClicksTheControlAndNeverReachesTheBoard) {
    BoardRig rig;
    GameObject& canvas = rig.world.GetScene().CreateObject("canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    GameObject& buttonObject = rig.world.GetScene().CreateObject("fightBtn", &canvas);
    // Lies over the same screen point that hits the cell in the other tests, so the press has two
    // possible targets and the UI must win.
    buttonObject.AddComponent<ui::RectTransform>(ui::RectDesc{.sizeDelta = {300, 300}});
    buttonObject.AddComponent<ui::Image>("button");
    auto& button = buttonObject.AddComponent<ui::Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    rig.world.Input().Push({PointerPhase::Press, {360, 640}});
    // The press gets a frame of its own so that IsPointerOverUi can be asked while the button is
    // held.
    rig.world.Frames(1);
    EXPECT_TRUE(rig.world.Pointer().IsPointerOverUi(rig.world.GetRuntime()));
    rig.world.Input().Push({PointerPhase::Release, {360, 640}});
    rig.world.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rig.probe->events.empty());

    button.interactable = false;  // a press on a control that cannot act does nothing
    rig.world.Input().Push({PointerPhase::Press, {360, 640}});
    // Press and release are handled in the same frame here. The count has to stay at 1 from the
    // earlier click, so any extra click shows up at once.
    rig.world.Input().Push({PointerPhase::Release, {360, 640}});
    rig.world.Frames(1);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;  // released off the control: no click
    rig.world.Input().Push({PointerPhase::Press, {360, 640}});
    rig.world.Input().Push({PointerPhase::Release, {10, 10}});
    rig.world.Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ember::physics
