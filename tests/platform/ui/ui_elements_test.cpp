/*
 * Checks which UI element a screen point reaches and when controls notify their listeners. UiWorld
 * builds a canvas with nested objects, and the hit-test functions are asked through the runtime
 * for the topmost graphic or the control at a point. Draw order, active state, canvas sort order
 * and screen size are varied in turn. Controls are then driven directly, without a pointer.
 */
#include <gtest/gtest.h>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "platform/ui/ui_hit_test.h"
#include "support/test_world.h"

namespace ember::ui {
namespace {

// A canvas with a full-screen panel and a button in its middle, plus a second canvas on top.
struct UiWorld {
    // Declared first because the references below are initialised from its scene, each parent
    // before its children.
    testing::TestWorld world;
    GameObject& canvas = world.GetScene().CreateObject("canvas");
    GameObject& panel = world.GetScene().CreateObject("panel", &canvas);
    GameObject& buttonObject = world.GetScene().CreateObject("fightBtn", &panel);
    GameObject& label = world.GetScene().CreateObject("label", &buttonObject);
    Button* button = nullptr;
    int clicks = 0;

    UiWorld() {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        panel.AddComponent<RectTransform>(RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        panel.AddComponent<Image>("panel");
        buttonObject.AddComponent<RectTransform>(RectDesc{.sizeDelta = {200, 100}});
        buttonObject.AddComponent<Image>("button");
        button = &buttonObject.AddComponent<Button>();
        // The listener keeps the address of this UiWorld, so the struct must not be copied or
        // moved after construction.
        button->AddListener([this] { ++clicks; });
        // Covers the button exactly and is drawn after it, so the label would take every hit on
        // the button if it did not let the pointer through.
        label.AddComponent<RectTransform>(RectDesc{.sizeDelta = {200, 100}});
        label.AddComponent<Text>("Fight");
    }
};

TEST(UiHitTest, TheLastGraphicDrawnUnderThePointWinsAndLabelsLetThePointerThrough) {
    UiWorld w;
    const glm::vec2 centre{360, 640};
    // TopmostGraphicAt returns a pointer that is dereferenced here, so this form suits only points
    // where a graphic is expected; empty spots are checked with IsPointOverUi.
    EXPECT_EQ(&TopmostGraphicAt(w.world.GetRuntime(), centre)->Object(), &w.buttonObject);
    EXPECT_EQ(SelectableAt(w.world.GetRuntime(), centre), w.button);
    EXPECT_EQ(&TopmostGraphicAt(w.world.GetRuntime(), {10, 10})->Object(), &w.panel);
    EXPECT_EQ(SelectableAt(w.world.GetRuntime(), {10, 10}), nullptr) << "the panel is no control";

    w.buttonObject.SetActive(false);
    EXPECT_EQ(&TopmostGraphicAt(w.world.GetRuntime(), centre)->Object(), &w.panel);
    // With the panel off, only the canvas itself is still active, and a canvas without a graphic
    // does not count as UI.
    w.panel.SetActive(false);
    EXPECT_FALSE(IsPointOverUi(w.world.GetRuntime(), centre));
}

TEST(UiHitTest, AHigherSortOrderCanvasCatchesThePointerFirst) {
    UiWorld w;
    GameObject& overlay = w.world.GetScene().CreateObject("overlay");
    overlay.AddComponent<RectTransform>();
    // The second argument is the sort order; at 10 this canvas lies above the first, so its card
    // hides the button although both cover the centre.
    overlay.AddComponent<Canvas>(CanvasScalerDesc{}, 10);
    GameObject& card = w.world.GetScene().CreateObject("card", &overlay);
    card.AddComponent<RectTransform>(RectDesc{.sizeDelta = {400, 400}});
    card.AddComponent<Image>("card");
    EXPECT_EQ(&TopmostGraphicAt(w.world.GetRuntime(), {360, 640})->Object(), &card);
}

TEST(UiHitTest, TheCanvasScalesWithTheScreenSoControlsKeepTheirPlace) {
    UiWorld w;
    w.world.GetRuntime().SetScreenSize({1440, 2560});  // twice the reference
    EXPECT_EQ(SelectableAt(w.world.GetRuntime(), {720 + 190, 1280}), w.button) << "200 wide becomes 400";
    // The half-width is 100 * 2 = 200 pixels, so an offset of 190 hits and one of 210 misses.
    EXPECT_EQ(SelectableAt(w.world.GetRuntime(), {720 + 210, 1280}), nullptr);
}

TEST(UiControls, TogglesAndDropdownsTellTheirListenersAboutChangesOnly) {
    testing::TestWorld world;
    GameObject& object = world.GetScene().CreateObject("controls");
    auto& toggle = object.AddComponent<Toggle>();
    std::vector<bool> toggled;
    toggle.AddListener([&](bool on) { toggled.push_back(on); });
    toggle.Click();
    toggle.SetIsOn(true);
    // The second argument turns notification off: the state changes but the listener is not
    // called. Setting true after the click was silent as well, since nothing changed, which leaves
    // a single entry.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(toggled, std::vector<bool>{true});
    EXPECT_FALSE(toggle.IsOn());

    auto& dropdown = object.AddComponent<Dropdown>();
    // The options must be set before a value is chosen, because their count limits the index.
    dropdown.options = {"Easy", "Normal", "Hard"};
    std::vector<int> picked;
    dropdown.AddListener([&](int index) { picked.push_back(index); });
    // With three options, 7 is clamped to the last index, 2; the click then steps on and wraps
    // round to 0.
    dropdown.SetValue(7);
    dropdown.Click();
    EXPECT_EQ(picked, (std::vector<int>{2, 0}));

    auto& field = object.AddComponent<InputField>();
    std::string submitted;
    field.AddSubmitListener([&](const std::string& text) { submitted = text; });
    field.Submit("DragonLVL5");
    EXPECT_EQ(submitted, "DragonLVL5");
}

}  // namespace
}  // namespace ember::ui
