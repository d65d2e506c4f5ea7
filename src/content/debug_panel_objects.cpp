/*
 * Builds the developer tools on the canvas: a frame rate counter, a DEV button and the panel that
 * button opens. BuildDebugPanels makes all three hidden and registers the counter and the button
 * with the UIController, while the panel is returned to the caller. BuildDebugPanel puts one
 * DebugPanel component on the card and passes it through the row builders, which store their
 * fields and labels in it and wire their buttons to its methods. Positions inside the card are
 * fixed offsets down from its top edge, so a taller row means moving the ones below it.
 */
#include "content/debug_panel_objects.h"

#include <array>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "content/ad_objects.h"
#include "content/hud_parts.h"
#include "core/unit_catalogue.h"
#include "platform/ui/ui_elements.h"
#include "ui/debug_panel.h"
#include "ui/fps_counter.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kShade{0.02f, 0.02f, 0.05f, 0.82f};
constexpr glm::vec4 kFieldTint{0.85f, 0.9f, 1.0f, 1.0f};
constexpr float kSmallText = 30.0f;
constexpr int kUnitColumns = 9;             // 45 unit buttons in five rows
constexpr glm::vec2 kUnitButtonSize{72, 58};
// Nine columns take 8 * 76 + 72 = 680 units, which just fits the card's 700.
constexpr float kUnitButtonPitchX = 76.0f;  // canvas units between button centres
constexpr float kUnitButtonPitchY = 64.0f;

// Offsets run from the middle of the parent's top edge, so rows further down have a more negative
// y.
ui::RectDesc Top(glm::vec2 position, glm::vec2 size) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = position, .sizeDelta = size};
}

// TextButton with a smaller label. It finds that label by the child name "Text" and uses it
// unchecked, so the two must agree on the name.
ui::Button& SmallButton(Scene& scene, const std::string& name, GameObject& parent, ui::RectDesc rect, const char* sprite,
                        std::string text) {
    ui::Button& button = TextButton(scene, name, parent, rect, sprite, std::move(text));
    button.Object().FindChild("Text")->GetComponent<ui::Text>()->fontSize = kSmallText;
    return button;
}

// The label is both the child that shows the typed text and the component's textComponent; without
// that link the field would have nowhere to write. It starts empty.
ui::InputField& Field(Scene& scene, const char* name, GameObject& parent, ui::RectDesc rect) {
    GameObject& object = Element(scene, name, parent, rect);
    object.AddComponent<ui::Image>("panel_dark", kFieldTint);
    auto& field = object.AddComponent<ui::InputField>();
    field.textComponent = &Label(scene, "Text", object, kFullScreen, "", 34.0f);
    return field;
}

ui::Text& Caption(Scene& scene, GameObject& parent, glm::vec2 position, glm::vec2 size, std::string text) {
    ui::Text& label = Label(scene, "caption", parent, Top(position, size), std::move(text), kSmallText);
    // A caption is plain decoration, so it lets presses through to whatever lies under its
    // rectangle.
    label.raycastTarget = false;
    return label;
}

void BuildMoneyRow(Scene& scene, GameObject& card, ui::DebugPanel& panel) {
    Caption(scene, card, {-240, -70}, {180, 50}, "Money");
    panel.debugMoneyInputField = &Field(scene, "debugMoneyInputField", card, Top({-20, -70}, {240, 60}));
    // The lambda's reference reaches the DebugPanel component itself, not this function's
    // parameter, so it stays valid for as long as the component does.
    SmallButton(scene, "setMoneyBtn", card, Top({220, -70}, {180, 64}), "button_green", "SET").AddListener([&panel] {
        panel.SetMoneyDebug();
    });
}

// Every unit name, line after line, levels rising; a button's name is "buy_" and the unit's.
void BuildUnitButtons(Scene& scene, GameObject& card, ui::DebugPanel& panel) {
    // Both arrays are indexed by position in core::kUnitLines. A line added or moved there needs
    // the same change here, or the index runs past the end or picks another line's look.
    constexpr std::array<const char*, 3> kLineSprites = {"button_orange", "button_blue", "button_grey"};
    constexpr std::array<char, 3> kLineLetters = {'D', 'M', 'C'};  // dragon, monster, money chest
    // Runs on across the lines instead of starting again, so a new line continues in the row where
    // the last one ended. The second line's first unit, with 15 levels to a line, is slot 15:
    // column 6 of row 1, at x = (6 - 4) * 76 = 152 and y = -160 - 64 = -224.
    int slot = 0;
    for (std::size_t line = 0; line < core::kUnitLines.size(); ++line) {
        for (int level = core::kMinUnitLevel; level <= core::kMaxUnitLevel; ++level, ++slot) {
            const std::string name = core::UnitName(core::kUnitLines[line], level);
            const float x = (static_cast<float>(slot % kUnitColumns) - (kUnitColumns - 1) * 0.5f) * kUnitButtonPitchX;
            const float y = -160.0f - static_cast<float>(slot / kUnitColumns) * kUnitButtonPitchY;
            // The name is captured by copy because it dies with this pass of the loop, while the
            // press comes later.
            SmallButton(scene, "buy_" + name, card, Top({x, y}, kUnitButtonSize), kLineSprites[line],
                        fmt::format("{}{}", kLineLetters[line], level))
                .AddListener([&panel, name] { panel.BuyEntityByName(name); });
        }
    }
}

// Prev and next around a label, for the level and for the army within it.
ui::Text& Selector(Scene& scene, GameObject& card, const char* what, float y, std::function<void()> prev,
                   std::function<void()> next) {
    // The word in "what" is both the caption and part of the object names: "Level" gives
    // prevLevelBtn, selectLevelText and nextLevelBtn. Changing the caption therefore renames the
    // objects too.
    Caption(scene, card, {-200, y}, {180, 50}, what);
    SmallButton(scene, fmt::format("prev{}Btn", what), card, Top({-40, y}, {90, 64}), "button_blue", "<").AddListener(std::move(prev));
    ui::Text& label = Label(scene, fmt::format("select{}Text", what), card, Top({60, y}, {100, 60}), "1", 40.0f);
    SmallButton(scene, fmt::format("next{}Btn", what), card, Top({160, y}, {90, 64}), "button_blue", ">").AddListener(std::move(next));
    return label;
}

// The selectors choose a level and an army, and the three fields below hold the numbers for it.
// The fields get no listener here; pressing STORE is what calls ChangeMultiplier.
void BuildArmyEditor(Scene& scene, GameObject& card, ui::DebugPanel& panel) {
    panel.selectLevelText = &Selector(scene, card, "Level", -500, [&panel] { panel.PrevLevel(); }, [&panel] { panel.NextLevel(); });
    panel.selectBotText = &Selector(scene, card, "Bot", -580, [&panel] { panel.PrevBot(); }, [&panel] { panel.NextBot(); });
    Caption(scene, card, {-200, -650}, {200, 40}, "coefficient");
    Caption(scene, card, {0, -650}, {200, 40}, "min %");
    Caption(scene, card, {200, -650}, {200, 40}, "max %");
    panel.botDynamicLevelMultiplier = &Field(scene, "botDynamicLevelMultiplier", card, Top({-200, -705}, {180, 60}));
    panel.botMinRange = &Field(scene, "botMinRange", card, Top({0, -705}, {180, 60}));
    panel.botMaxRange = &Field(scene, "botMaxRange", card, Top({200, -705}, {180, 60}));
    SmallButton(scene, "changeMultiplierBtn", card, Top({0, -790}, {260, 70}), "button_green", "STORE").AddListener([&panel] {
        panel.ChangeMultiplier();
    });
}

void BuildAdsDebugger(Scene& scene, GameObject& card, ui::DebugPanel& panel) {
    SmallButton(scene, "adsDebuggerBtn", card, Top({-150, -880}, {260, 70}), "button_orange", "ADS DEBUGGER")
        .AddListener([&panel] { panel.OpenAdsDebugger(); });
    ui::Text& lines = Label(scene, "adsDebuggerText", card, Top({0, -960}, {600, 80}), "", 22.0f);
    // Hidden until needed, so the empty label takes no room in the card's last strip; the panel
    // keeps the pointer to it.
    lines.Object().SetActive(false);
    panel.adsDebuggerText = &lines;
}

// Returns the shade, not the card: the shade is the root, so switching it off hides the card and
// stops it catching presses. The DebugPanel component sits on the card, one level down.
GameObject& BuildDebugPanel(Scene& scene, GameObject& canvas) {
    GameObject& shade = HiddenPanel(scene, "debugPanel", canvas);
    shade.AddComponent<ui::Image>("", kShade);  // catches presses meant for the game under it
    GameObject& card = Element(scene, "card", shade, {.sizeDelta = {700, 1060}});
    card.AddComponent<ui::Image>("panel");
    auto& panel = card.AddComponent<ui::DebugPanel>();
    Label(scene, "title", card, Top({0, -20}, {400, 50}), "DEVELOPER", 40.0f);
    BuildMoneyRow(scene, card, panel);
    BuildUnitButtons(scene, card, panel);
    BuildArmyEditor(scene, card, panel);
    BuildAdsDebugger(scene, card, panel);
    GameObject* closed = &shade;
    // Shares its row with the ads button: that one spans 260 units around -150 and this one 200
    // around 150, so they don't touch.
    SmallButton(scene, "closeDebugBtn", card, Top({150, -880}, {200, 70}), "button_red", "CLOSE").AddListener([closed] {
        closed->SetActive(false);
    });
    return shade;
}

}  // namespace

// Canvas units from the bottom left: just above the banner, left of the fight button.
constexpr glm::vec2 kFpsCounterAt{12, kBannerHeight + 8};
// Canvas units from the top left: beside the game-modes button, between the top panel and the board.
constexpr glm::vec2 kDevButtonAt{164, -288};

GameObject& BuildDebugPanels(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& counter = Element(scene, "fpsCounter", canvas, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                                                 .anchoredPosition = kFpsCounterAt, .sizeDelta = {150, 40}});
    auto& label = counter.AddComponent<ui::Text>("", 28.0f);
    label.align = ui::TextAlign::Left;
    // The counter component sits on the same object as the text it is paired with, so hiding that
    // object hides both.
    counter.AddComponent<ui::FpsCounter>().updateTime = kFpsUpdateSeconds;
    counter.SetActive(false);

    ui::Button& open = TextButton(scene, "debugBtn", canvas, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1},
                                                              .anchoredPosition = kDevButtonAt, .sizeDelta = {128, 64}},
                                  "button_grey", "DEV");
    open.Object().FindChild("Text")->GetComponent<ui::Text>()->fontSize = kSmallText;
    GameObject& panel = BuildDebugPanel(scene, canvas);  // after the button: it covers it
    GameObject* opened = &panel;
    // Copies a pointer to the panel's object, because the local reference is gone by the time the
    // button is pressed.
    open.AddListener([opened] { opened->SetActive(true); });
    open.Object().SetActive(false);
    // Replaces the whole list. The panel is left out of it, so code that switches on everything
    // listed shows the counter and the button without opening the panel.
    screens.developer.debugPanels = {&counter, &open.Object()};
    return panel;
}

}  // namespace ember::content
