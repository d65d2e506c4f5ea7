#include "content/lobby_hud.h"

#include <string>

#include "content/hud_parts.h"
#include "ui/buy_entity_button.h"
#include "ui/timed_notice.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

constexpr glm::vec2 kBuyButtonSize{300, 150};
constexpr float kBuyButtonsY = 210.0f;      // canvas units from the bottom: over the fight button
constexpr float kBuyButtonsSpread = 170.0f;  // canvas units from the middle to each button's centre
constexpr glm::vec4 kMutedTint{1.0f, 1.0f, 1.0f, 0.45f};

struct BuyButtonLook {
    const char* name;
    const char* title;
    merge::EntityType line;
    float side;  // −1 left, 1 right
};

// A marker in the button's corner for each of its four looks.
GameObject& ModeMarker(Scene& scene, GameObject& button, const char* name, const char* sprite, glm::vec4 tint,
                       std::string text) {
    GameObject& marker = Element(scene, name, button, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                       .anchoredPosition = {0, 8}, .sizeDelta = {0, 52}});
    Picture(scene, "Icon", marker, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                    .anchoredPosition = {24, 0}, .sizeDelta = {46, 46}}, sprite, tint);
    if (!text.empty()) {
        ui::Text& label = Label(scene, "Text", marker, {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                                        .anchoredPosition = {30, 0}, .sizeDelta = {-70, 0}},
                                std::move(text), 36.0f);
        label.color = tint;
    }
    marker.SetActive(false);
    return marker;
}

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
    buy.activePanel = &ModeMarker(scene, object, "activePanel", "coin", glm::vec4(1.0f), "");
    buy.unactivePanel = &ModeMarker(scene, object, "unactivePanel", "coin", kMutedTint, "");
    buy.adActivePanel = &ModeMarker(scene, object, "adActivePanel", "icon_ad", glm::vec4(1.0f), "FREE x2");
    buy.adUnactivePanel = &ModeMarker(scene, object, "adUnactivePanel", "icon_ad", kMutedTint, "FREE x2");
    buy.priceText = &Label(scene, "priceText", object, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0},
                                                        .anchoredPosition = {30, 8}, .sizeDelta = {-70, 52}},
                           "200", 40.0f);
    ui::BuyEntityButton* pressed = &buy;
    auto& button = object.AddComponent<ui::Button>();
    if (look.line == merge::EntityType::Dragon) {
        button.AddListener([pressed] { pressed->OnBuyDragon(); });
        screens.buyDragonButton = &buy;
    } else {
        button.AddListener([pressed] { pressed->OnBuyMonster(); });
        screens.buyMonsterButton = &buy;
    }
}

GameObject& Notice(Scene& scene, GameObject& lobby, const char* name, std::string text) {
    GameObject& notice = Element(scene, name, lobby, {.anchorMin = {0.5f, 0.5f}, .anchorMax = {0.5f, 0.5f},
                                                      .sizeDelta = {600, 110}});
    notice.AddComponent<ui::Image>("panel_dark").raycastTarget = false;
    Label(scene, "Text", notice, kFullScreen, std::move(text), 40.0f);
    notice.AddComponent<ui::TimedNotice>();
    notice.SetActive(false);
    return notice;
}

}  // namespace

void BuildLobbyControls(Scene& scene, GameObject& lobby, ui::UIController& screens) {
    BuildBuyButton(scene, lobby, screens, {"buyDragonBtn", "DRAGON", merge::EntityType::Dragon, -1.0f});
    BuildBuyButton(scene, lobby, screens, {"buyMonsterBtn", "MONSTER", merge::EntityType::Monster, 1.0f});
    screens.noAdInfo = &Notice(scene, lobby, "noAdInfo", "No video right now");
    screens.noEmptyCellsInfo = &Notice(scene, lobby, "noEmptyCellsInfo", "The board is full");
}

}  // namespace ember::content
