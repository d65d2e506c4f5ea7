#pragma once
// The collection panel with its two tabs of unit cards, the card popup and the card that flies
// from the popup to the collection button.
namespace ember { class GameObject; class Scene; }
namespace ember::ui { class UIController; }

namespace ember::content {

/// The collection panel under `lobby`, hidden, with a card for every dragon and monster level
/// (each listed in `screens.collection.collectionCards`); the dragons tab shows first.
GameObject& BuildCollectionPanel(Scene& scene, GameObject& lobby, ui::UIController& screens);

/// The card popup and the flying card under `canvas`, over every panel built before them; the card
/// flies to the lobby's collection button.
void BuildCardInfoPanel(Scene& scene, GameObject& canvas, ui::UIController& screens);

}  // namespace ember::content
