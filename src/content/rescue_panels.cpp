/*
 * Builds two full-screen overlays, the chest's loot and the offer to fight on, and leaves both
 * inactive. Each is put together in the same order: a shade that blocks presses, the pictures and
 * labels, the buttons, then the component that runs the panel. That component receives pointers to
 * the widgets it works with, the buttons' listeners call back into it, and `screens` gets the
 * pointers through which the panels are reached later.
 */
#include "content/rescue_panels.h"

#include <string>

#include "content/hud_parts.h"
#include "content/settings_panel.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/ui_elements.h"
#include "ui/open_chest_panel.h"
#include "ui/resurrect_panel.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kShade{0.05f, 0.03f, 0.1f, 0.72f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kRingTrack{1.0f, 1.0f, 1.0f, 0.18f};

// A rectangle centred at (x, y), fractions of the canvas, of `size` canvas units.
ui::RectDesc At(float x, float y, glm::vec2 size) { return {.anchorMin = {x, y}, .anchorMax = {x, y}, .sizeDelta = size}; }

// A button of a sprite only: its labels are laid out by the panel.
ui::Button& SpriteButton(Scene& scene, std::string name, GameObject& parent, ui::RectDesc rect, const char* sprite) {
    GameObject& object = Element(scene, std::move(name), parent, rect);
    object.AddComponent<ui::Image>(sprite);
    return object.AddComponent<ui::Button>();
}

// A full-screen shade that takes every press, so nothing under the panel reacts.
GameObject& ShadedPanel(Scene& scene, const char* name, GameObject& canvas) {
    // The panel is switched off before its callers fill it, so its contents are added to an
    // inactive object and stay off the screen until something activates the panel.
    GameObject& panel = Element(scene, name, canvas, kFullScreen);
    panel.AddComponent<ui::Image>("", kShade);
    panel.SetActive(false);
    return panel;
}

void BuildChestPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& panel = ShadedPanel(scene, "chestPanel", canvas);
    Picture(scene, "chestCard", panel, At(0.5f, 0.52f, {620, 820}), "panel");
    Label(scene, "chestTitle", panel, At(0.5f, 0.78f, {600, 90}), "CHEST LOOT", 64.0f, kGold);
    ui::Image& chest = Picture(scene, "chestObj", panel, At(0.5f, 0.62f, {260, 260}), "chest_open");

    GameObject& amount = Element(scene, "chestAmount", panel, At(0.5f, 0.47f, {420, 90}));
    Picture(scene, "Coin", amount, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .sizeDelta = {72, 72}}, "coin");
    // The label stretches over the row but leaves the coin its place: 420 - 80 = 340 units wide
    // and moved 40 to the right, it covers 80 to 420, while the coin takes 0 to 72. Change the -80
    // and the 40 together, or the text's right edge leaves the row's.
    ui::Text& plainAmount = Label(scene, "moneyText", amount, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0},
                                                              .sizeDelta = {-80, 0}}, "0", 72.0f, kGold);

    ui::Button& multiply = SpriteButton(scene, "multiplyBtn", panel, At(0.5f, 0.35f, {460, 130}), "button_green");
    Picture(scene, "AdIcon", multiply.Object(), {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                 .anchoredPosition = {22, 0}, .sizeDelta = {70, 70}}, "icon_ad");
    ui::Text& tripled = Label(scene, "multiplyMoneyText", multiply.Object(), {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                                              .anchoredPosition = {40, 0}, .sizeDelta = {-80, 0}}, "0", 56.0f);
    ui::Button& claim = SpriteButton(scene, "claimBtn", panel, At(0.5f, 0.245f, {360, 100}), "button_orange");
    ui::Text& claimAmount = Label(scene, "claimText", claim.Object(), kFullScreen, "0", 44.0f);

    // Added to the panel itself once its widgets exist, since the fields below need their
    // addresses. The listeners hold this component by reference, so it must live as long as the
    // two buttons; they sit under the same panel.
    auto& component = panel.AddComponent<ui::OpenChestPanel>();
    component.chestObj = &chest.Object();
    // Two labels share one list, the large amount and the figure on the claim button; the
    // multiplied amount has a field of its own.
    component.moneyText = {&plainAmount, &claimAmount};
    component.multiplyMoneyText = &tripled;
    component.multiplyBtn = &multiply;
    // The first name repeats the sprite the button was built with; change the two together, or the
    // button starts with a look its component does not list.
    component.multiplyButtonState = {"button_green", "button_grey"};
    multiply.AddListener([&component] { component.ClaimMultiply(); });
    claim.AddListener([&component] { component.Claim(); });
    screens.chest.chestPanel = &panel;
    screens.chest.openChestPanel = &component;
}

void BuildResurrectPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& panel = ShadedPanel(scene, "resurrectPanel", canvas);
    Label(scene, "resurrectTitle", panel, At(0.5f, 0.74f, {660, 100}), "FIGHT ON?", 76.0f, kGold);
    // The ring is three discs on one centre, and their order makes it: the faint track, the gold
    // disc over it with a radial fill, then an opaque disc that covers the middle. With diameters
    // of 320 and 250 a band of (320 - 250) / 2 = 35 units stays visible, and where the gold is not
    // filled the track shows through.
    Picture(scene, "ringTrack", panel, At(0.5f, 0.55f, {320, 320}), "circle", kRingTrack);
    ui::Image& ring = Picture(scene, "circleTime", panel, At(0.5f, 0.55f, {320, 320}), "circle", kGold);
    ring.fillMethod = ui::FillMethod::Radial360;
    Picture(scene, "ringHole", panel, At(0.5f, 0.55f, {250, 250}), "circle", glm::vec4(0.12f, 0.08f, 0.2f, 1.0f));
    // Built after the hole, which would otherwise cover the number. "05" is only the text the
    // label is built with; the component gets the label to write to.
    ui::Text& number = Label(scene, "timeText", panel, At(0.5f, 0.55f, {240, 140}), "05", 110.0f);

    ui::Button& resurrect = SpriteButton(scene, "resurrectBtn", panel, At(0.5f, 0.33f, {460, 130}), "button_green");
    Picture(scene, "AdIcon", resurrect.Object(), {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                  .anchoredPosition = {22, 0}, .sizeDelta = {70, 70}}, "icon_ad");
    Label(scene, "Text", resurrect.Object(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0},
                                              .sizeDelta = {-80, 0}}, "REVIVE", 52.0f);
    ui::Button& decline = SpriteButton(scene, "declineBtn", panel, At(0.5f, 0.22f, {300, 90}), "button_grey");
    Label(scene, "Text", decline.Object(), kFullScreen, "NO THANKS", 36.0f);

    auto& component = panel.AddComponent<ui::ResurrectPanel>();
    component.timeText = &number;
    component.circleTime = &ring;
    component.resurrectBtn = &resurrect;
    component.btnState = {"button_green", "button_grey"};
    resurrect.AddListener([&component] { component.Resurrect(); });
    decline.AddListener([&component] { component.ClosePanel(); });
    // Only the component is handed over here, whereas the chest panel gives `screens` its object
    // as well.
    screens.resurrect.resurrectPanel = &component;
    // The shade takes the presses meant for controls beneath it, so the offer needs a settings
    // button of its own, added after the shade.
    BuildSettingsButton(scene, panel, screens);  // the countdown stands still while the settings are open
}

}  // namespace

void BuildRescuePanels(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    BuildChestPanel(scene, canvas, screens);
    BuildResurrectPanel(scene, canvas, screens);
}

}  // namespace ember::content
