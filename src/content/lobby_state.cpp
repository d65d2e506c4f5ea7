/*
 * Writes what the UI currently shows into a JSON object: the names of the visible panels, the mode
 * and price of the two buy buttons, and the level and money texts. It reads them through the
 * UIController that Instante points to and changes nothing there. A table of pointers to members
 * ties each reported name to its field, so another panel takes one more row.
 */
#include "content/lobby_state.h"

#include <utility>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/buy_entity_button.h"
#include "ui/money_label.h"
#include "ui/ui_controller.h"

namespace ember::content {
namespace {

using PanelField = GameObject* ui::UIController::*;

// Every panel the screens switch, in the order `panels` lists the shown ones.
constexpr std::pair<const char*, PanelField> kPanels[] = {
    {"lobbyPanel", &ui::UIController::lobbyPanel},
    {"gameModesPanel", &ui::UIController::gameModesPanel},
    {"collectionPanel", &ui::UIController::collectionPanel},
    {"settingsPanel", &ui::UIController::settingsPanel},
    {"inGamePanel", &ui::UIController::inGamePanel},
    {"gameJoystick", &ui::UIController::gameJoystick},
    {"resultScreenPanel", &ui::UIController::resultScreenPanel},
    {"noAdInfo", &ui::UIController::noAdInfo},
    {"noEmptyCellsInfo", &ui::UIController::noEmptyCellsInfo},
};

nlohmann::json DescribeBuyButton(const ui::BuyEntityButton* button) {
    if (button == nullptr) return nullptr;
    return {{"mode", ui::BuyButtonModeName(button->Mode())}, {"price", ui::kEntityPrice}};
}

}  // namespace

void DescribeScreens(nlohmann::json& state) {
    const ui::UIController* screens = ui::UIController::Instante;
    // Without a controller `state` is left as it came, so a reader must allow for the three keys
    // being absent.
    if (screens == nullptr) return;
    nlohmann::json panels = nlohmann::json::array();
    for (const auto& [name, field] : kPanels) {
        const GameObject* panel = screens->*field;
        if (panel != nullptr && panel->ActiveInHierarchy()) panels.push_back(name);
    }
    state["panels"] = std::move(panels);
    state["buyButtons"] = {{"dragon", DescribeBuyButton(screens->lobby.buyDragonButton)},
                           {"monster", DescribeBuyButton(screens->lobby.buyMonsterButton)}};
    // The explicit json around each value gives both branches one type; a label that is not set
    // then reads as JSON null.
    state["topPanel"] = {{"level", screens->lobby.levelText != nullptr ? nlohmann::json(screens->lobby.levelText->text) : nullptr},
                         {"money", screens->lobby.moneyText != nullptr ? nlohmann::json(screens->lobby.moneyText->Shown()) : nullptr}};
}

}  // namespace ember::content
