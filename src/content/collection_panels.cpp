/*
 * Builds the unit collection: a lobby panel with two tabs of cards, a popup for one unit, and a
 * picture that flies from the popup towards the lobby's collection button. The builders share the
 * UIController: the tabs append their cards to its collection list, and the popup builder stores
 * the popup, its glow and the flying picture there. Opening, filling and unlocking are left to the
 * ui components, which get their pointers here. The lobby panel and its collection button must be
 * in place before the popup is built, because the flight's target is looked up at that moment.
 */
#include "content/collection_panels.h"

#include <optional>
#include <string>

#include "content/ad_objects.h"
#include "content/hud_parts.h"
#include "core/unit_catalogue.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/collection_entity_card.h"
#include "ui/entity_collection_panel.h"
#include "ui/fly_card.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec4 kShade{0.05f, 0.03f, 0.1f, 0.78f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kDamageColour{1.0f, 0.78f, 0.45f, 1.0f};
constexpr glm::vec4 kHealthColour{0.7f, 1.0f, 0.6f, 1.0f};
constexpr glm::vec4 kSilhouette{0.1f, 0.07f, 0.16f, 0.85f};
constexpr glm::vec4 kMarkerRed{0.95f, 0.25f, 0.25f, 1.0f};

// The collection: 15 cards a tab, five across and three down.
constexpr int kCardColumns = 5;
// Of the 246 units of height, the picture takes 155, the two stat rows 68 and the margin under
// them 4, which leaves 19 between picture and figures.
constexpr glm::vec2 kCardCell{136, 246};    // canvas units a card takes, its stats included
constexpr glm::vec2 kCardSize{124, 155};    // the card picture, in the 4:5 of its sprite
constexpr float kStatRowHeight = 34.0f;
constexpr float kCardStatFontSize = 22.0f;  // seven digits (the top levels' health) fit beside the icon
constexpr float kGridTop = -262.0f;         // canvas units below the panel's top edge
constexpr glm::vec2 kTabSize{300, 100};
constexpr float kTabsY = -160.0f;

// The popup.
constexpr glm::vec2 kPopupSize{620, 1030};
constexpr glm::vec2 kPicturePixels{300, 300};
constexpr float kPopupStatFontSize = 42.0f;  // seven digits fit beside the icon

// The picture the art paints of each fighter's model.
std::string InfoSprite(const std::string& name) { return "unit_" + name; }

// Measured from the middle of the parent's top edge, so a negative y goes down.
ui::RectDesc TopAt(glm::vec2 position, glm::vec2 size) {
    return {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = position, .sizeDelta = size};
}
ui::RectDesc CentreAt(glm::vec2 position, glm::vec2 size) { return {.anchoredPosition = position, .sizeDelta = size}; }

// An icon with a number beside it, the number left-aligned so a column of them reads evenly.
ui::Text& StatRow(Scene& scene, GameObject& parent, const char* name, const char* icon, ui::RectDesc rect, float fontSize,
                  glm::vec4 colour) {
    GameObject& row = Element(scene, name, parent, rect);
    // The icon follows the font, and the number takes what is left of the row. At font size 22 the
    // icon is 20.9 wide and the number starts at 22.9; its width is the row's less that same 22.9,
    // so it ends flush with the row's right edge.
    const float iconSize = fontSize * 0.95f;
    // Anchor and pivot are both at the left middle, so the icon stays centred on the row whatever
    // the row's height.
    Picture(scene, "Icon", row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .sizeDelta = {iconSize, iconSize}}, icon);
    ui::Text& value = Label(scene, "Value", row, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                                  .anchoredPosition = {iconSize + 2.0f, 0}, .sizeDelta = {-(iconSize + 2.0f), 0}},
                            ui::kLockedCardText, fontSize, colour);
    value.align = ui::TextAlign::Left;
    return value;
}

// The card frame's parts as its sprite lays them out (160 x 200): the picture's window on top, the
// level's bar below it; in fractions of the card.
constexpr float kWindowInset = 14.0f / 160.0f;
// These heights count down from the sprite's top edge while anchors count up from the bottom,
// hence the "1 -" in the two functions below.
constexpr float kWindowBottom = 146.0f / 200.0f;
constexpr float kBarTop = 154.0f / 200.0f, kBarBottom = 186.0f / 200.0f;

// The factor 0.8 is 160 / 200: it turns the side inset of 14 sprite pixels, a fraction of the
// width, into the same 14 pixels as a fraction of the height. The window is then 132 by 132 sprite
// pixels, or about 102 by 102 canvas units on a card of 124 by 155, so a square unit picture isn't
// stretched. A card of another aspect ratio would lose that.
ui::RectDesc CardWindow() {
    return {.anchorMin = {kWindowInset, 1 - kWindowBottom}, .anchorMax = {1 - kWindowInset, 1 - kWindowInset * 0.8f}, .sizeDelta = {0, 0}};
}
// From 0.07 to 0.23 of the card's height, about 25 canvas units on a card 155 high, which the
// 22-unit level text has to fit.
ui::RectDesc CardBar() { return {.anchorMin = {kWindowInset, 1 - kBarBottom}, .anchorMax = {1 - kWindowInset, 1 - kBarTop}, .sizeDelta = {0, 0}}; }

// Makes one cell of the grid: an unlocked face, a locked cover of the same size over it, and two
// stat rows below both. The index counts from 0 within the tab, left to right and then down. The
// figures start as the locked text; the card component holds the pointers needed to change them.
ui::CollectionEntityCard& BuildCard(Scene& scene, GameObject& tab, const std::string& unitName, int index) {
    const int column = index % kCardColumns, row = index / kCardColumns;
    // Columns are centred on the panel. Index 7, for example, is column 2 of row 1, which gives x
    // = 0 and y = -262 - 246 = -508; with the pivot at the top, that y is the cell's upper edge.
    const glm::vec2 at{(static_cast<float>(column) - (kCardColumns - 1) * 0.5f) * kCardCell.x, kGridTop - static_cast<float>(row) * kCardCell.y};
    GameObject& object = Element(scene, unitName + "Card", tab, {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                                 .anchoredPosition = at, .sizeDelta = kCardCell});
    object.AddComponent<ui::Image>("", glm::vec4(0.0f));  // the whole cell takes the press
    object.AddComponent<ui::Button>();
    const std::optional<core::UnitNameParts> unit = core::ParseUnitName(unitName);
    // A name that doesn't parse falls back to the dragon frame, and to level 0 in the label below,
    // instead of reading an empty optional.
    const bool isDragon = !unit || unit->line == core::UnitLine::Dragon;
    const ui::RectDesc cardRect{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1}, .sizeDelta = kCardSize};
    GameObject& face = Picture(scene, "cardImg", object, cardRect, isDragon ? "card_frame_dragon" : "card_frame_monster").Object();
    Picture(scene, "picture", face, CardWindow(), InfoSprite(unitName));
    Label(scene, "level", face, CardBar(), "LEVEL " + std::to_string(unit ? unit->level : 0), 22.0f);
    // Made after the face, with the same rectangle, so it covers the face exactly while active.
    // The silhouette is the unit's own picture in a dark tint, placed in the same window.
    GameObject& locked = Element(scene, "lockedPanel", object, cardRect);
    Picture(scene, "cover", locked, kFullScreen, "card_frame_locked");
    Picture(scene, "silhouette", locked, CardWindow(), InfoSprite(unitName), kSilhouette);
    GameObject& bar = Element(scene, "bar", locked, CardBar());
    Picture(scene, "lock", bar, {.sizeDelta = {34, 34}}, "icon_lock");

    auto& card = object.AddComponent<ui::CollectionEntityCard>();
    card.entityName = unitName;
    card.infoSprite = InfoSprite(unitName);
    card.cardSprite = InfoSprite(unitName);  // the unit's picture is what flies
    card.lockedPanel = &locked;
    // Row 0 stands 38 units above the cell's bottom and row 1 stands 4 above it, so damage is over
    // health.
    const auto statRect = [](int k) {
        return ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                            .anchoredPosition = {0, kStatRowHeight * static_cast<float>(1 - k) + 4.0f}, .sizeDelta = {-4, kStatRowHeight}};
    };
    card.damageText = &StatRow(scene, object, "damageText", "icon_damage", statRect(0), kCardStatFontSize, kDamageColour);
    card.healthText = &StatRow(scene, object, "healthText", "icon_health", statRect(1), kCardStatFontSize, kHealthColour);
    return card;
}

// Adds the tab's cards in rising level order. The collection list is appended to and not cleared,
// so it holds the dragons first and then the monsters, in the order the tabs are built; building
// the panel twice would list two sets.
GameObject& BuildTab(Scene& scene, GameObject& panel, const char* name, core::UnitLine line, ui::UIController& screens) {
    GameObject& tab = Element(scene, name, panel, kFullScreen);
    for (int level = core::kMinUnitLevel; level <= core::kMaxUnitLevel; ++level) {
        screens.collection.collectionCards.push_back(&BuildCard(scene, tab, core::UnitName(line, level), level - core::kMinUnitLevel));
    }
    return tab;
}

// Returns the button's image, whose sprite marks the tab as open or closed, and hands back the
// hidden red marker through the knob reference.
ui::Image& TabButton(Scene& scene, GameObject& panel, const char* name, const char* title, float x, GameObject*& knob) {
    ui::Button& button = TextButton(scene, name, panel, TopAt({x, kTabsY}, kTabSize), "button_grey", title);
    // Relies on TextButton naming its label "Text"; the result is used without a null check, so a
    // rename there must be repeated here.
    button.Object().FindChild("Text")->GetComponent<ui::Text>()->fontSize = 42.0f;
    GameObject& marker = Element(scene, std::string(name) + "Knob", button.Object(),
                                 {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-14, -12}, .sizeDelta = {38, 38}});
    // The marker overlaps the button's corner, so it must not take the press meant for the button.
    marker.AddComponent<ui::Image>("circle", kMarkerRed).raycastTarget = false;
    marker.SetActive(false);
    knob = &marker;
    return *button.Object().GetComponent<ui::Image>();
}

}  // namespace

// The card is stretched to its parent and shifted up by half the banner's height, which leaves 30
// units free at the top and 30 between its lower edge and the banner. The two tabs fill the same
// area, so one of them has to be inactive at any time.
GameObject& BuildCollectionPanel(Scene& scene, GameObject& lobby, ui::UIController& screens) {
    GameObject& panel = HiddenPanel(scene, "collectionPanel", lobby);
    panel.AddComponent<ui::Image>("", kShade);  // catches presses meant for the board under it
    // The card ends above the banner's strip, so its CLOSE is never under the banner.
    GameObject& card = Element(scene, "card", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                      .anchoredPosition = {0, kBannerHeight * 0.5f},
                                                      .sizeDelta = {-16, -60 - kBannerHeight}});
    card.AddComponent<ui::Image>("panel");
    Label(scene, "title", card, TopAt({0, -64}, {600, 80}), "COLLECTION", 60.0f, kGold);

    auto& collection = panel.AddComponent<ui::EntityCollectionPanel>();
    collection.dragonsActive = "button_orange";
    collection.monstersActive = "button_blue";
    collection.dragonsUnactive = collection.monstersUnactive = "button_grey";
    // The offsets of 156 either side of the middle leave a gap of 12 units between buttons 300
    // wide.
    collection.dragonBtnImg = &TabButton(scene, card, "dragonBtnImg", "DRAGONS", -kTabSize.x * 0.5f - 6.0f, collection.dragonPanelKnob);
    collection.monstersBtnImg = &TabButton(scene, card, "monstersBtnImg", "MONSTERS", kTabSize.x * 0.5f + 6.0f, collection.monstersPanelKnob);
    collection.dragonsPanel = &BuildTab(scene, card, "dragonsPanel", core::UnitLine::Dragon, screens);
    collection.monstersPanel = &BuildTab(scene, card, "monstersPanel", core::UnitLine::Monster, screens);
    // The dragons tab shows the first time; later the tab last looked at.
    collection.monstersPanel->SetActive(false);
    // OpenDragonsMenu isn't called while building, so the open look is set by hand; the monsters
    // button already has its grey sprite from TabButton.
    collection.dragonBtnImg->sprite = collection.dragonsActive;
    // The listeners run long after this call, so they copy a pointer to the component, which lives
    // on the panel.
    ui::EntityCollectionPanel* tabs = &collection;
    collection.dragonBtnImg->Object().GetComponent<ui::Button>()->AddListener([tabs] { tabs->OpenDragonsMenu(); });
    collection.monstersBtnImg->Object().GetComponent<ui::Button>()->AddListener([tabs] { tabs->OpenMonstersMenu(); });

    // Low in the card, under the last row's figures.
    ui::Button& close = TextButton(scene, "closeBtn", card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                             .anchoredPosition = {0, 12}, .sizeDelta = {300, 96}},
                                   "button_red", "CLOSE");
    GameObject* closed = &panel;
    close.AddListener([closed] { closed->SetActive(false); });
    return panel;
}

// Call this after the panels it must cover, and with screens.lobbyPanel already set. The button's
// listener keeps a reference to the controller, which therefore has to outlive the button.
void BuildCardInfoPanel(Scene& scene, GameObject& canvas, ui::UIController& screens) {
    GameObject& panel = HiddenPanel(scene, "cardInfoPanel", canvas);
    panel.AddComponent<ui::Image>("", kShade);  // catches presses meant for what lies under it
    GameObject& card = Element(scene, "card", panel, CentreAt({0, 0}, kPopupSize));
    card.AddComponent<ui::Image>("panel");
    auto& popup = panel.AddComponent<ui::CardInfoPanel>();

    // Made before the title and the picture, so the glow and rays are drawn behind them.
    GameObject& particle = Element(scene, "cardInfoParticle", card, CentreAt({0, -50}, {560, 560}));
    Picture(scene, "glow", particle, kFullScreen, "glow", {1.0f, 0.85f, 0.35f, 0.75f});
    Picture(scene, "rays", particle, kFullScreen, "light_rays", {1.0f, 0.95f, 0.7f, 0.55f});
    particle.SetActive(false);

    GameObject& title = Label(scene, "newCardTitle", card, TopAt({0, -80}, {580, 100}), "NEW CARD!", 76.0f, kGold).Object();
    title.SetActive(false);
    ui::Image& picture = Picture(scene, "infoImg", card, CentreAt({0, 100}, kPicturePixels), "");
    // The name and the stats belong to the picture, so they move with it when the heading takes the top.
    popup.nameText = &Label(scene, "nameText", picture.Object(), {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 1},
                                                                  .anchoredPosition = {0, -4}, .sizeDelta = {560, 50}},
                            "", 40.0f);
    // Hangs from the picture's lower edge: the name takes 4 to 54 units below it, and this row 56
    // to 112.
    GameObject& stats = Element(scene, "stats", picture.Object(), {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 1},
                                                                   .anchoredPosition = {0, -56}, .sizeDelta = {560, 56}});
    // Two halves of 270 units centred at -135 and 135 meet in the middle and leave 10 units at
    // either end of the 560.
    popup.damageText = &StatRow(scene, stats, "damageText", "icon_damage", {.anchoredPosition = {-135, 0}, .sizeDelta = {270, 56}},
                                kPopupStatFontSize, kDamageColour);
    popup.healthText = &StatRow(scene, stats, "healthText", "icon_health", {.anchoredPosition = {135, 0}, .sizeDelta = {270, 56}},
                                kPopupStatFontSize, kHealthColour);

    ui::Button& button = TextButton(scene, "cardInfoButton", card, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0},
                                                                    .anchoredPosition = {0, 28}, .sizeDelta = {340, 120}},
                                    "button_green", ui::kKnownCardButtonText);
    button.AddListener([&screens] { screens.CloseCardInfo(); });
    popup.newCardTitle = &title;
    popup.infoImg = &picture;
    popup.buttonText = button.Object().FindChild("Text")->GetComponent<ui::Text>();
    screens.collection.cardInfoPanel = &popup;
    screens.collection.cardInfoParticle = &particle;

    // The layer belongs to the canvas and not to the popup, so hiding the popup doesn't hide a
    // card in flight; made last, it is drawn over the popup.
    GameObject& layer = Element(scene, "flyCardLayer", canvas, kFullScreen);
    // Square, 198.4 units a side, like the popup's picture where the flight starts.
    ui::Image& flying = Picture(scene, "flyCard", layer, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .sizeDelta = {kCardSize.x * 1.6f, kCardSize.x * 1.6f}}, "");
    auto& flight = flying.Object().AddComponent<ui::FlyCard>();
    flight.from = picture.Object().GetComponent<ui::RectTransform>();
    // Without a lobby panel or a button of this name the flight's target stays null.
    GameObject* collectionButton = screens.lobbyPanel != nullptr ? screens.lobbyPanel->FindChild("collectionBtn") : nullptr;
    flight.to = collectionButton != nullptr ? collectionButton->GetComponent<ui::RectTransform>() : nullptr;
    flying.Object().SetActive(false);
    screens.collection.flyCard = &flying;
}

}  // namespace ember::content
