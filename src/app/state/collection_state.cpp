/*
 * Writes the collection and the card popup into the state, reading both through the UI controller
 * singleton. Missing pieces shorten the result step by step: no controller adds nothing, no popup
 * adds only "collection", and no tabs component leaves that with its "knob" alone.
 */
#include "app/state/collection_state.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/entity_collection_panel.h"
#include "ui/ui_controller.h"

namespace ember::app {
namespace {

// A missing label gives a JSON null, which a script can tell from an empty text.
nlohmann::json TextOf(const ui::Text* label) { return label != nullptr ? nlohmann::json(label->text) : nullptr; }

nlohmann::json DescribeTabs(const ui::UIController& screens) {
    const auto* tabs = screens.collectionPanel != nullptr ? screens.collectionPanel->GetComponent<ui::EntityCollectionPanel>() : nullptr;
    nlohmann::json collection = {{"knob", IsShownInHierarchy(screens.lobby.collectionKnob)}};
    if (tabs == nullptr) return collection;
    // The tab markers as the tabs last left them, also while the collection is closed.
    collection["dragonsKnob"] = IsShownSelf(tabs->dragonPanelKnob);
    collection["monstersKnob"] = IsShownSelf(tabs->monstersPanelKnob);
    // The dragons panel is tested first, so it wins if both are marked shown; with neither, the
    // tab is null.
    collection["tab"] = IsShownSelf(tabs->dragonsPanel) ? nlohmann::json("dragons") : IsShownSelf(tabs->monstersPanel) ? nlohmann::json("monsters") : nullptr;
    return collection;
}

}  // namespace

void DescribeCollection(nlohmann::json& state) {
    const ui::UIController* screens = ui::UIController::Instante;
    if (screens == nullptr) return;
    state["collection"] = DescribeTabs(*screens);
    const ui::CardInfoPanel* popup = screens->collection.cardInfoPanel;
    if (popup == nullptr) return;
    // The fields are written even while the popup is hidden, so only "visible" tells whether the
    // name and labels are on screen.
    state["cardInfo"] = {{"visible", IsShownInHierarchy(&popup->Object())},
                         {"name", popup->_name},
                         {"button", TextOf(popup->buttonText)},
                         {"newCardTitle", IsShownInHierarchy(popup->newCardTitle)},
                         {"particle", IsShownInHierarchy(screens->collection.cardInfoParticle)},
                         {"damage", TextOf(popup->damageText)},
                         {"health", TextOf(popup->healthText)},
                         {"flyCard", screens->collection.flyCard != nullptr && IsShownInHierarchy(&screens->collection.flyCard->Object())}};
}

}  // namespace ember::app
