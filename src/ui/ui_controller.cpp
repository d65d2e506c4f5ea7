#include "ui/ui_controller.h"

namespace ember::ui {

void UIController::ShowCardInfo(const std::string& _name, bool isNewCard) {
    cardInfoRequests_.push_back({_name, isNewCard});
}

void UIController::UpdateTopPanelInfo() { ++topPanelUpdateCount_; }

}  // namespace ember::ui
