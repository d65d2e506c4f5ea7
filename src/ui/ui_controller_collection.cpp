// The card popup as the screen controller forwards it (ui/collection_screen).
#include "ui/ui_controller.h"

namespace ember::ui {

void UIController::ShowCardInfo(const std::string& _name, bool isNewCard) { collection.ShowCardInfo(_name, isNewCard); }

void UIController::CloseCardInfo() { collection.CloseCardInfo(); }

}  // namespace ember::ui
