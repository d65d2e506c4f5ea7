// The card popup's operations of the screen controller: opening it on a unit's card and closing
// it, when a new card's copy flies to the collection button.
#include <algorithm>
#include <string>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/collection_entity_card.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

const CollectionEntityCard* FindCard(const std::vector<CollectionEntityCard*>& cards, const std::string& name) {
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [&](const CollectionEntityCard* card) { return card != nullptr && card->entityName == name; });
    return found != cards.end() ? *found : nullptr;
}

}  // namespace

void UIController::ShowCardInfo(const std::string& _name, bool isNewCard) {
    const CollectionEntityCard* card = FindCard(collectionCards, _name);
    if (card == nullptr || card->infoSprite.empty() || cardInfoPanel == nullptr) return;
    cardInfoPanel->Object().SetActive(true);
    cardInfoPanel->ShowInfo(_name, card->infoSprite, isNewCard);
    if (cardInfoParticle != nullptr) cardInfoParticle->SetActive(isNewCard);
}

void UIController::CloseCardInfo() {
    if (cardInfoPanel == nullptr) return;
    const GameObject* title = cardInfoPanel->newCardTitle;
    if (title != nullptr && title->ActiveInHierarchy()) {
        const CollectionEntityCard* card = FindCard(collectionCards, cardInfoPanel->_name);
        if (card != nullptr && !card->cardSprite.empty() && flyCard != nullptr) {
            flyCard->sprite = card->cardSprite;
            flyCard->Object().SetActive(false);  // a card still in flight starts again from the popup
            flyCard->Object().SetActive(true);
        }
    }
    cardInfoPanel->Object().SetActive(false);
}

}  // namespace ember::ui
