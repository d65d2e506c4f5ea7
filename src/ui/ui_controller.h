#pragma once
// The screen controller, as far as the merge board needs it so far: the panels whose being open
// keeps board gestures away, the request to show a unit's card, and the top panel's refresh.
//
// STAND-IN: the card popup and the top panel are not built yet. ShowCardInfo and
// UpdateTopPanelInfo only keep a record of the requests, so the board's announcements can be
// seen; the collection and the lobby HUD replace both with the real screens.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace ember::ui {

class CardInfoPanel;

struct CardInfoRequest {
    std::string name;
    bool isNewCard = false;
    bool operator==(const CardInfoRequest&) const = default;
};

class UIController : public core::Singleton<UIController> {
public:
    using Singleton::Singleton;

    // Scene objects set by the scene; shown means open.
    GameObject* settingsPanel = nullptr;
    GameObject* gameModesPanel = nullptr;
    GameObject* collectionPanel = nullptr;
    CardInfoPanel* cardInfoPanel = nullptr;
    std::int32_t platformState = 0;  // how the arena platform changes at battle start: 1 sinks, 2 scales

    /// Shows the card of unit `_name`, as a newly found card when `isNewCard`.
    void ShowCardInfo(const std::string& _name, bool isNewCard);
    /// Redraws the level, the money and the new-card marker of the top panel.
    void UpdateTopPanelInfo();

    // The stand-in's record of requests, oldest first.
    [[nodiscard]] const std::vector<CardInfoRequest>& CardInfoRequests() const { return cardInfoRequests_; }
    [[nodiscard]] int TopPanelUpdateCount() const { return topPanelUpdateCount_; }

private:
    std::vector<CardInfoRequest> cardInfoRequests_;
    int topPanelUpdateCount_ = 0;
};

}  // namespace ember::ui
