/*
 * Turns the live UI into JSON by reading the UIController singleton. Panel visibility comes from a
 * table pairing each reported name with a captureless lambda, so one loop covers the panels
 * whichever sub-object holds the pointer. A missing UIController leaves the state untouched, while
 * a missing button or label still gets its key, with null as the value.
 */
#include "app/state/lobby_state.h"

#include <utility>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/buy_entity_button.h"
#include "ui/money_label.h"
#include "ui/ui_controller.h"

namespace ember::app {
namespace {

using PanelOf = GameObject* (*)(const ui::UIController&);

// Every panel the screens switch, in the order `panels` lists the shown ones.
constexpr std::pair<const char*, PanelOf> kPanels[] = {
    {"lobbyPanel", [](const ui::UIController& screens) { return screens.lobbyPanel; }},
    {"gameModesPanel", [](const ui::UIController& screens) { return screens.gameModesPanel; }},
    {"collectionPanel", [](const ui::UIController& screens) { return screens.collectionPanel; }},
    {"settingsPanel", [](const ui::UIController& screens) { return screens.settingsPanel; }},
    {"inGamePanel", [](const ui::UIController& screens) { return screens.battleHud.inGamePanel; }},
    {"gameJoystick", [](const ui::UIController& screens) { return screens.battleHud.gameJoystick; }},
    {"resultScreenPanel", [](const ui::UIController& screens) { return screens.result.resultScreenPanel; }},
    {"noAdInfo", [](const ui::UIController& screens) { return screens.noAdInfo; }},
    {"noEmptyCellsInfo", [](const ui::UIController& screens) { return screens.noEmptyCellsInfo; }},
};

// Both offers carry the same kEntityPrice; only the mode is read from the button.
nlohmann::json DescribeBuyButton(const ui::BuyEntityButton* button) {
    if (button == nullptr) return nullptr;
    return {{"mode", ui::BuyButtonModeName(button->Mode())}, {"price", ui::kEntityPrice}};
}

}  // namespace

void DescribeScreens(nlohmann::json& state) {
    const ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr) return;
    // Made an array up front, so that with no panel shown the key holds [] and not null.
    nlohmann::json panels = nlohmann::json::array();
    for (const auto& [name, panelOf] : kPanels) {
        const GameObject* panel = panelOf(*screens);
        // A panel under an inactive parent is left out even if it is active itself; an unset
        // pointer is skipped the same way.
        if (panel != nullptr && panel->ActiveInHierarchy()) panels.push_back(name);
    }
    state["panels"] = std::move(panels);
    state["buyButtons"] = {{"dragon", DescribeBuyButton(screens->lobby.buyDragonButton)},
                           {"monster", DescribeBuyButton(screens->lobby.buyMonsterButton)}};
    // The explicit json on one branch makes the nullptr on the other convert to JSON null.
    state["topPanel"] = {{"level", screens->lobby.levelText != nullptr ? nlohmann::json(screens->lobby.levelText->text) : nullptr},
                         {"money", screens->lobby.moneyText != nullptr ? nlohmann::json(screens->lobby.moneyText->Shown()) : nullptr}};
}

}  // namespace ember::app
