/*
 * Builds the settings card with its two switches and the round button that opens it. The button
 * and the panel never refer to each other: both work through `screens`, whose OpenSettings and
 * CloseSettings the buttons call and which keeps pointers to the panel and the two toggles. The
 * listeners hold `screens` by reference, so the controller must outlive the controls built here.
 */
#include "content/settings_panel.h"

#include <string>

#include "content/hud_parts.h"
#include "platform/ui/ui_elements.h"
#include "ui/switch_toggle.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kShade{0.04f, 0.03f, 0.08f, 0.75f};
constexpr glm::vec2 kCardSize{600, 620};
constexpr glm::vec2 kRowSize{520, 120};
constexpr glm::vec2 kTrackSize{150, 76};
constexpr glm::vec2 kKnobSize{64, 64};
// With a 150-unit track and a 64-unit knob, 75 - 37 - 32 leaves 6 units at the end, the same as
// the (76 - 64) / 2 above and below. A new track or knob size needs a new place.
constexpr float kKnobOffPlace = -37.0f;  // canvas units from the track's centre; on is the mirror image
constexpr glm::vec2 kSettingsButtonSize{104, 104};
constexpr glm::vec2 kSettingsButtonPlace{-20, -20};  // from the top right: clear of the balance and the level

// `y` runs from the card's top edge to the row's middle, so it is negative: -210 with a height of
// 120 covers 150 to 270 units below the edge, and -350 covers 290 to 410, a gap of 20.
ui::RectDesc RowAt(float y) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, y}, .sizeDelta = kRowSize};
}

// One row of the card: an icon, the setting's name and its switch on the right.
ui::Toggle& SwitchRow(Scene& scene, GameObject& card, const char* toggleName, const char* title, float y) {
    GameObject& row = Element(scene, std::string(toggleName) + "Row", card, RowAt(y));
    row.AddComponent<ui::Image>("panel_dark").raycastTarget = false;
    // The title is 520 - 240 = 280 units wide and covers 60 to 340 of the row; the switch starts
    // at 520 - 28 - 150 = 342, so a longer title has no room to spare.
    ui::Text& label = Label(scene, "title", row, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {-60, 0},
                                                   .sizeDelta = {-240, 0}}, title, 46.0f);
    label.align = ui::TextAlign::Left;
    GameObject& track = Element(scene, toggleName, row, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f},
                                                         .anchoredPosition = {-28, 0}, .sizeDelta = kTrackSize});
    // This image stays a target for presses, unlike those of the row and the knob; a press on the
    // knob therefore goes to the track, which carries the toggle.
    track.AddComponent<ui::Image>("switch_track");
    auto& toggle = track.AddComponent<ui::Toggle>();
    // Place and sprite both show the off state, so the two agree before the switch is first set.
    GameObject& knob = Element(scene, "handle", track, {.anchoredPosition = {kKnobOffPlace, 0}, .sizeDelta = kKnobSize});
    knob.AddComponent<ui::Image>("switch_knob_off").raycastTarget = false;
    auto& animated = track.AddComponent<ui::SwitchToggle>();
    animated.handle = knob.GetComponent<ui::RectTransform>();
    animated.activeSprite = "switch_knob_on";
    animated.unactiveSprite = "switch_knob_off";
    return toggle;
}

}  // namespace

void BuildSettingsButton(Scene& scene, GameObject& parent, ui::UIController& screens) {
    // The tutorial looks up the lobby's button by the literal "settingsBtn", so a change to
    // kSettingsButtonName has to be made there too.
    ui::Button& button = TextButton(scene, kSettingsButtonName, parent,
                                    {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1},
                                     .anchoredPosition = kSettingsButtonPlace, .sizeDelta = kSettingsButtonSize},
                                    "button_round", "");
    Picture(scene, "icon", button.Object(), {.sizeDelta = {64, 64}}, "icon_settings");
    button.AddListener([&screens] { screens.OpenSettings(); });
}

void BuildSettingsPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& panel = HiddenPanel(scene, "settingsPanel", canvas);
    // Added to the panel before the card, so the shade lies behind the card and does not cover the
    // controls.
    panel.AddComponent<ui::Image>("", kShade);  // catches presses meant for the game under it
    GameObject& card = Element(scene, "card", panel, {.sizeDelta = kCardSize});
    card.AddComponent<ui::Image>("panel");
    Picture(scene, "icon", card, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {-170, -80},
                                  .sizeDelta = {64, 64}}, "icon_settings");
    Label(scene, "title", card, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {30, -80},
                                 .sizeDelta = {380, 80}}, "SETTINGS", 58.0f);
    ui::Toggle& sound = SwitchRow(scene, card, "soundToggle", "SOUND", -210);
    ui::Toggle& vibration = SwitchRow(scene, card, "vibrationToggle", "VIBRATION", -350);
    // The toggle's new value is dropped: the controller learns only that the switch was used, and
    // gets the toggles themselves below.
    sound.AddListener([&screens](bool) { screens.OnSwitchSound(); });
    vibration.AddListener([&screens](bool) { screens.OnSwitchVibration(); });
    // Anchored to the card's bottom edge, it covers 44 to 154 units above it. On a card 620 high
    // that leaves 56 units below the vibration row; a third row would need a taller card.
    ui::Button& close = TextButton(scene, "closeSettingsBtn", card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                                     .pivot = {0.5f, 0}, .anchoredPosition = {0, 44},
                                                                     .sizeDelta = {300, 110}},
                                   "button_green", "CLOSE");
    close.AddListener([&screens] { screens.CloseSettings(); });
    screens.settingsPanel = &panel;
    screens.settings.soundToggle = &sound;
    screens.settings.vibrationToggle = &vibration;
}

}  // namespace ember::content
