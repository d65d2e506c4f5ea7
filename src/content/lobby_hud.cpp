/*
 * Builds the lobby's controls and the notices shown over the game, and hands pointers to the parts
 * that change later to the UI controller, which shows, hides and refills them. Small helpers
 * produce rectangles, markers and panels; the Build functions combine them and connect presses to
 * the controller or to a component on the button itself. Creation order matters throughout,
 * because later siblings are drawn over earlier ones. Panels, notices and markers that appear on
 * demand are built once and start hidden, so opening one is only a matter of activating it.
 */
#include "content/lobby_hud.h"

#include <string>
#include <vector>

#include "content/ad_objects.h"
#include "content/collection_panels.h"
#include "content/hud_parts.h"
#include "content/settings_panel.h"
#include "merge/merge_grid.h"
#include "ui/buy_entity_button.h"
#include "ui/level_badges.h"
#include "ui/level_button_unlock.h"
#include "ui/map_point.h"
#include "ui/money_label.h"
#include "ui/progress_notice_view.h"
#include "ui/start_fight_button.h"
#include "ui/timed_notice.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec2 kBuyButtonSize{300, 140};
constexpr float kBuyButtonsY = kBannerHeight + 136.0f;  // canvas units from the bottom: over the fight button
// With buttons 300 wide, the inner edges lie 170 - 150 = 20 units from the middle, a gap of 40
// between the two.
constexpr float kBuyButtonsSpread = 170.0f;  // canvas units from the middle to each button's centre
constexpr glm::vec4 kMutedTint{1.0f, 1.0f, 1.0f, 0.45f};
constexpr glm::vec4 kShade{0.04f, 0.03f, 0.08f, 0.7f};
constexpr float kTopPanelHeight = 230.0f;   // canvas units
// Slots are 76 wide, so 36 units of the bar show between neighbours.
constexpr float kMapSlotSpacing = 112.0f;   // canvas units between the level map's slot centres
constexpr glm::vec2 kMapSlotSize{76, 76};
constexpr glm::vec2 kMapPointSize{58, 58};
constexpr glm::vec2 kSideButtonSize{128, 128};
constexpr float kProgressNoticeSeconds = 8.0f;  // s: two or three lines to read, once a run
constexpr float kSideButtonsY = -(kTopPanelHeight + 90.0f);  // canvas units from the top
constexpr std::int32_t kGameModesFromLevel = 2;  // the game-modes button's "new" star shows from here

// The position runs from the parent's top left corner to the element's own top left corner, so a
// negative y moves it down.
ui::RectDesc TopLeft(glm::vec2 position, glm::vec2 size) {
    return {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .anchoredPosition = position, .sizeDelta = size};
}
// Unlike the two corner helpers, this one leaves the pivot at the RectDesc default.
ui::RectDesc TopCentre(glm::vec2 position, glm::vec2 size) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = position, .sizeDelta = size};
}
// Here a negative x moves the element inwards. A positive offset such as {6, 6} makes a small
// badge overhang the corner by 6 units.
ui::RectDesc TopRight(glm::vec2 position, glm::vec2 size) {
    return {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .anchoredPosition = position, .sizeDelta = size};
}

// What differs between the two buy buttons. The line also decides which purchase the press makes
// and which controller field receives the button.
struct BuyButtonLook {
    const char* name;
    const char* title;
    core::EntityType line;
    float side;  // −1 left, 1 right
};

// A marker in the button's corner for each of its four looks.
GameObject& ModeMarker(Scene& scene, GameObject& button, const char* name, const char* sprite, glm::vec4 tint,
                       std::string text) {
    // A strip 52 units high along the whole bottom edge of the button, raised by 8.
    GameObject& marker = Element(scene, name, button, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                       .anchoredPosition = {0, 8}, .sizeDelta = {0, 52}});
    Picture(scene, "Icon", marker, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                    .anchoredPosition = {24, 0}, .sizeDelta = {46, 46}}, sprite, tint);
    // With no text there is no label child at all; the coin markers rely on the button's separate
    // price label. Where there is text, it is narrowed and moved right to clear the icon, which
    // spans 24 to 70 units from the left.
    if (!text.empty()) {
        ui::Text& label = Label(scene, "Text", marker, {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                        .anchoredPosition = {30, 0}, .sizeDelta = {-70, 0}},
                                std::move(text), 36.0f);
        label.color = tint;
    }
    marker.SetActive(false);
    return marker;
}

// Fills in the buy component's sprites, markers and price label, then registers it with the
// controller. Any line other than Dragon is wired as the monster button, so a third line would
// need a branch of its own.
void BuildBuyButton(Scene& scene, GameObject& lobby, ui::UIController& screens, const BuyButtonLook& look) {
    GameObject& object = Element(scene, look.name, lobby,
                                 {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                  .anchoredPosition = {look.side * kBuyButtonsSpread, kBuyButtonsY},
                                  .sizeDelta = kBuyButtonSize});
    auto& image = object.AddComponent<ui::Image>("button_blue");
    auto& buy = object.AddComponent<ui::BuyEntityButton>();
    buy.type = look.line;
    // Element 1 is the dragon's, element 0 the monster's.
    buy.activeSprite = {"button_green", "button_orange"};
    buy.unactiveSprite = {"button_grey", "button_grey"};
    buy._img = &image;
    Label(scene, "Title", object, {.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, look.title, 40.0f);
    // The four markers occupy the same strip, so no more than one should be active at a time or
    // they draw over each other.
    buy.activePanel = &ModeMarker(scene, object, "activePanel", "coin", glm::vec4(1.0f), "");
    buy.unactivePanel = &ModeMarker(scene, object, "unactivePanel", "coin", kMutedTint, "");
    buy.adActivePanel = &ModeMarker(scene, object, "adActivePanel", "icon_ad", glm::vec4(1.0f), "FREE x2");
    buy.adUnactivePanel = &ModeMarker(scene, object, "adUnactivePanel", "icon_ad", kMutedTint, "FREE x2");
    // Takes the same rectangle as the "FREE x2" text inside the ad markers, so the price and that
    // text are readable only one at a time.
    buy.priceText = &Label(scene, "priceText", object, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                        .anchoredPosition = {30, 8}, .sizeDelta = {-70, 52}},
                           "200", 40.0f);
    // The listener keeps this pointer for later presses. It stays good because the button and the
    // buy component sit on the same object.
    ui::BuyEntityButton* pressed = &buy;
    auto& button = object.AddComponent<ui::Button>();
    if (look.line == core::EntityType::Dragon) {
        button.AddListener([pressed] { pressed->OnBuyDragon(); });
        screens.lobby.buyDragonButton = &buy;
    } else {
        button.AddListener([pressed] { pressed->OnBuyMonster(); });
        screens.lobby.buyMonsterButton = &buy;
    }
}

// Shared by the short lobby and ad notices. The object is returned hidden, and the time it stays
// up is left at TimedNotice's default.
GameObject& Notice(Scene& scene, GameObject& lobby, const char* name, std::string text) {
    GameObject& notice = Element(scene, name, lobby, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                      .sizeDelta = {600, 110}});
    // The backing does not take the pointer, so it does not block presses on controls beneath it.
    notice.AddComponent<ui::Image>("panel_dark").raycastTarget = false;
    Label(scene, "Text", notice, kFullScreen, std::move(text), 40.0f);
    notice.AddComponent<ui::TimedNotice>();
    notice.SetActive(false);
    return notice;
}

// Appends to the controller's slot and map point lists, so it must run once, on empty lists. Entry
// k of both lists then belongs to the same column.
void BuildLevelMap(Scene& scene, GameObject& top, ui::UIController& screens) {
    screens.lobby.progressBarCompletedLevel = "progress_slot_completed";
    screens.lobby.progressBarCurrentLevel = "progress_slot_current";
    screens.lobby.progressBarNextLevel = "progress_slot_next";
    // Four spacings make a bar 448 units long, reaching from the centre of the first slot to that
    // of the fifth.
    Picture(scene, "progressBar", top, TopCentre({0, -178}, {kMapSlotSpacing * 4, 18}), "progress_bar_bg");
    for (int k = 0; k < ui::kLevelMapSlots; ++k) {
        // Slot 2 is the middle of the row: k = 0 gives -224, k = 2 gives 0 and k = 4 gives 224. A
        // different number of slots needs a new middle here and a new bar length above.
        const float x = (static_cast<float>(k) - 2.0f) * kMapSlotSpacing;
        screens.lobby.progressBarLevels.push_back(&Picture(scene, "progressBarLevel" + std::to_string(k), top,
                                                     TopCentre({x, -178}, kMapSlotSize), "progress_slot_next"));
        // The chest sits 66 units above its slot, so its lower edge just meets the slot's upper
        // edge.
        ui::Image& icon = Picture(scene, "mapPoint" + std::to_string(k), top, TopCentre({x, -112}, kMapPointSize),
                                  "chest_closed");
        auto& point = icon.Object().AddComponent<ui::MapPoint>();
        point.icon = &icon;
        point.closedChest = "chest_closed";
        point.openedChest = "chest_open";
        // Hidden but still registered below, so the list has an entry for every slot whether or
        // not its chest shows.
        icon.Object().SetActive(false);
        screens.lobby.mapPoints.push_back(&point);
    }
}

void BuildTopPanel(Scene& scene, GameObject& lobby, ui::UIController& screens) {
    GameObject& top = Element(scene, "topPanel", lobby, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                                        .sizeDelta = {0, kTopPanelHeight}});
    top.AddComponent<ui::Image>("", kShade).raycastTarget = false;
    // The coin shower gets the coin's object, not its image.
    screens.coinShower.balanceCoin = &Picture(scene, "balanceCoin", top, TopLeft({24, -20}, {60, 60}), "coin").Object();
    ui::Text& money = Label(scene, "moneyText", top, TopLeft({94, -20}, {220, 60}), "0", 46.0f);
    money.align = ui::TextAlign::Left;
    // The controller is given the MoneyLabel on the text's object, whereas the level text just
    // below is handed over as a bare label.
    screens.lobby.moneyText = &money.Object().AddComponent<ui::MoneyLabel>();
    screens.lobby.levelText = &Label(scene, "levelText", top, TopCentre({0, -48}, {360, 64}), "LEVEL 1", 52.0f);
    BuildLevelMap(scene, top, screens);
    BuildSettingsButton(scene, top, screens);
}

// A panel over the lobby with a title, a line of text and its own close control.
GameObject& OverlayPanel(Scene& scene, GameObject& lobby, const char* name, std::string title, std::string body) {
    GameObject& panel = HiddenPanel(scene, name, lobby);
    panel.AddComponent<ui::Image>("", kShade);  // catches presses meant for what lies under it
    GameObject& card = Element(scene, "card", panel, {.sizeDelta = {620, 700}});
    card.AddComponent<ui::Image>("panel");
    Label(scene, "title", card, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -80},
                                 .sizeDelta = {560, 80}}, std::move(title), 56.0f);
    Label(scene, "body", card, {.sizeDelta = {540, 200}}, std::move(body), 36.0f);
    ui::Button& close = TextButton(scene, "closeBtn", card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0},
                                                             .pivot = {0.5f, 0}, .anchoredPosition = {0, 40},
                                                             .sizeDelta = {300, 110}},
                                   "button_red", "CLOSE");
    // Closing only deactivates the panel, so the pointer kept by the controller stays valid and
    // the panel can be opened again.
    GameObject* closed = &panel;
    close.AddListener([closed] { closed->SetActive(false); });
    return panel;
}

void BuildSideButtons(Scene& scene, GameObject& lobby, ui::UIController& screens) {
    // Adding 64, half the button's height, to -320 puts the top edge at -256, which is 26 units
    // below the top panel.
    ui::Button& modes = TextButton(scene, "gameModesBtn", lobby, TopLeft({24, kSideButtonsY + 64}, kSideButtonSize),
                                   "button_round", "");
    Picture(scene, "icon", modes.Object(), {.sizeDelta = {72, 72}}, "star");
    auto& star = Picture(scene, "newModesStar", modes.Object(),
                         TopRight({6, 6}, {40, 40}), "star", {1.0f, 0.85f, 0.3f, 1.0f});
    // The component sits on the star, not on the button, so its level condition concerns the star
    // alone.
    star.Object().AddComponent<ui::LevelButtonUnlock>().minNeedLevel = kGameModesFromLevel;
    // The controller is captured by reference and must outlive the buttons.
    modes.AddListener([&screens] { screens.OpenGameModes(); });
    ui::Button& cards = TextButton(scene, "collectionBtn", lobby, TopRight({-24, kSideButtonsY + 64}, kSideButtonSize),
                                   "button_round", "");
    Picture(scene, "icon", cards.Object(), {.sizeDelta = {72, 72}}, "icon_collection");
    GameObject& knob = Element(scene, "collectionKnob", cards.Object(), TopRight({6, 6}, {36, 36}));
    knob.AddComponent<ui::Image>("circle", glm::vec4(0.95f, 0.25f, 0.25f, 1.0f)).raycastTarget = false;
    // The red dot starts hidden; the controller reaches it through the pointer stored next.
    knob.SetActive(false);
    screens.lobby.collectionKnob = &knob;
    cards.AddListener([&screens] { screens.OpenEntityCollection(); });
    // Both panels are children of the lobby created after the two side buttons, so an open panel
    // covers those as well.
    screens.gameModesPanel = &OverlayPanel(scene, lobby, "gameModesPanel", "GAME MODES", "More ways to play are on their way.");
    screens.collectionPanel = &BuildCollectionPanel(scene, lobby, screens);
}

// Under every other control of the lobby: a badge never covers a button.
void BuildLevelBadges(Scene& scene, GameObject& lobby) {
    GameObject& layer = Element(scene, "levelBadges", lobby, kFullScreen);
    std::vector<ui::LevelBadges::Badge> badges;
    // Cells count from 1 but the list from 0: the badge of cell 1 is entry 0, and that of the last
    // cell is entry kCellCount - 1.
    for (int cell = 1; cell <= merge::kCellCount; ++cell) {
        // No position is given, so all badges start in the same place, hidden.
        GameObject& badge = Element(scene, "levelBadge" + std::to_string(cell), layer, {.sizeDelta = {46, 46}});
        // Neither the circle nor its number takes the pointer, so a press on a badge reaches what
        // lies under it.
        badge.AddComponent<ui::Image>("circle", glm::vec4(0.12f, 0.1f, 0.2f, 0.85f)).raycastTarget = false;
        ui::Text& label = Label(scene, "Text", badge, kFullScreen, "1", 28.0f);
        label.raycastTarget = false;
        badge.SetActive(false);
        badges.push_back({&badge, &label});
    }
    // The component takes over the list, while the badge objects and labels it points to still
    // belong to the scene.
    layer.AddComponent<ui::LevelBadges>(std::move(badges));
}

}  // namespace

// The order of these calls is the stacking order: badges lowest, then the top panel and buy
// buttons, then the side buttons with their panels, and the two notices above them all.
void BuildLobbyControls(Scene& scene, GameObject& lobby, GameObject& fightButton, ui::UIController& screens) {
    fightButton.AddComponent<ui::StartFightButton>();
    BuildLevelBadges(scene, lobby);
    BuildTopPanel(scene, lobby, screens);
    BuildBuyButton(scene, lobby, screens, {"buyDragonBtn", "DRAGON", core::EntityType::Dragon, -1.0f});
    BuildBuyButton(scene, lobby, screens, {"buyMonsterBtn", "MONSTER", core::EntityType::Monster, 1.0f});
    BuildSideButtons(scene, lobby, screens);  // their panels cover everything above
    screens.noEmptyCellsInfo = &Notice(scene, lobby, "noEmptyCellsInfo", "The board is full");
    screens.lobby.topLevelInfo = &Notice(scene, lobby, "topLevelInfo", "Top level reached!");
}

// Parented to the canvas passed in, not to the lobby, so it can be shown without depending on the
// lobby being active.
void BuildNoAdNotice(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    screens.noAdInfo = &Notice(scene, canvas, "noAdInfo", "No video right now, try again soon");
}

// The holder stays active and carries the view, while only the child panel is switched on and off.
// Hiding the holder instead would hide the view along with it.
void BuildProgressNotice(Scene& scene, GameObject& canvas) {
    GameObject& holder = Element(scene, "progressNotice", canvas, kFullScreen);
    auto& view = holder.AddComponent<ui::ProgressNoticeView>();
    // Each of the three texts has one {0} for a detail known only at run time, such as the name of
    // the copy; keep it when rewording or translating.
    view.notKeptText = "Progress cannot be kept: the game's data folder cannot be written ({0}). "
                       "You can play, but nothing will be saved.";
    view.damagedSetAsideText = "Your save was damaged and could not be read. A copy was kept as {0}, "
                               "and a new game starts.";
    view.saveLeftAsItIsText = "Your save could not be read ({0}). It is left as it is, and nothing "
                              "will be saved this time.";
    GameObject& panel = Element(scene, "progressNoticePanel", holder, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                                       .anchoredPosition = {0, 120}, .sizeDelta = {660, 330}});
    panel.AddComponent<ui::Image>("panel_dark").raycastTarget = false;
    // The negative size is a margin: the 660 by 330 panel leaves 612 by 290 for the text.
    view.label = &Label(scene, "Text", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-48, -40}}, "", 32.0f);
    // Replaces the default duration used by the shorter notices.
    panel.AddComponent<ui::TimedNotice>().seconds = kProgressNoticeSeconds;
    panel.SetActive(false);
    view.panel = &panel;
}

}  // namespace ember::content
