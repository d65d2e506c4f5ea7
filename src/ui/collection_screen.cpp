/*
 * Opens and closes the card popup for a unit looked up by name among the collection's cards.
 * Opening takes the large picture from the card; closing reads the popup's own heading and stored
 * name to decide whether a copy of the card flies off.
 */
#include "ui/collection_screen.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/collection_entity_card.h"

namespace ember::ui {
namespace {

// Null entries are skipped, and of several cards with the same name the first one wins.
const CollectionEntityCard* FindCard(const std::vector<CollectionEntityCard*>& cards, const std::string& name) {
    const auto found = std::find_if(cards.begin(), cards.end(),
                                    [&](const CollectionEntityCard* card) { return card != nullptr && card->entityName == name; });
    return found != cards.end() ? *found : nullptr;
}

}  // namespace

void CollectionScreen::ShowCardInfo(const std::string& name, bool isNewCard) {
    const CollectionEntityCard* card = FindCard(collectionCards, name);
    if (card == nullptr || card->infoSprite.empty() || cardInfoPanel == nullptr) return;
    cardInfoPanel->Object().SetActive(true);
    cardInfoPanel->ShowInfo(name, card->infoSprite, isNewCard);
    // Set both ways, so the effect left from a new card goes off when a known card is opened.
    if (cardInfoParticle != nullptr) cardInfoParticle->SetActive(isNewCard);
}

void CollectionScreen::CloseCardInfo() {
    if (cardInfoPanel == nullptr) return;
    const GameObject* title = cardInfoPanel->newCardTitle;
    // Tested before the popup is hidden below: a heading beneath a hidden popup no longer counts
    // as active in the hierarchy, and the flight would be skipped.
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

void CollectionScreen::StopFlyingCard() {
    if (flyCard != nullptr) flyCard->Object().SetActive(false);
}

}  // namespace ember::ui
