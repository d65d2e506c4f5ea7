#pragma once
// The resurrect offer: shown in place of a lost battle's result, once a battle, until it runs out
// or is declined. Owned by the screen controller, whose OfferResurrect and EndResurrectOffer
// forward here.
namespace ember {
class GameObject;
}  // namespace ember

namespace ember::ui {

class ResurrectPanel;

class ResurrectScreen {
public:
    ResurrectPanel* resurrectPanel = nullptr;  // set by the scene; may be missing in a partial scene

    /// Shows the offer in place of `battleHud` unless the army has come back in this battle
    /// already or the offer has just ended; false when the result is to be shown at once.
    bool Offer(GameObject* battleHud);
    /// The offer ran out or was declined: the next Offer declines, so the result shows.
    void End() { offerEnded_ = true; }

private:
    bool offerEnded_ = false;
};

}  // namespace ember::ui
