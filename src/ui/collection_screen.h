#pragma once
// The collection's card popup: opened on a unit's card, as a newly found card with its effect, and
// closed by its button, when a new card's copy flies to the collection button. Owned by the screen
// controller, whose ShowCardInfo and CloseCardInfo forward here. (The collection panel itself is
// the controller's `collectionPanel`, which the other screens ask about.)
#include <string>
#include <vector>

namespace ember {
class GameObject;
}  // namespace ember

namespace ember::ui {

class CardInfoPanel;
class CollectionEntityCard;
class Image;

class CollectionScreen {
public:
    // Set by the scene; any may be missing in a partial scene.
    CardInfoPanel* cardInfoPanel = nullptr;
    std::vector<CollectionEntityCard*> collectionCards;  // every card of both tabs, looked up by name
    GameObject* cardInfoParticle = nullptr;              // the effect behind a newly found card
    Image* flyCard = nullptr;                            // the card that flies to the collection button

    /// Opens the popup on unit `name`, as a newly found card (with its effect) when `isNewCard`;
    /// nothing when no card has that name or the card has no picture.
    void ShowCardInfo(const std::string& name, bool isNewCard);
    /// Closes the popup; a new card's copy flies to the collection button first.
    void CloseCardInfo();
    /// A card still in flight lands at once (the battle takes the screen).
    void StopFlyingCard();
};

}  // namespace ember::ui
