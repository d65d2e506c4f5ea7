/*
 * Shows a collection card as locked or unlocked from a preference stored under the unit's name,
 * refreshed on each activation, and passes a press on to the screen controller.
 */
#include "ui/collection_entity_card.h"

#include <cstdint>

#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/card_info_panel.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

void SetText(Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

}  // namespace

void CollectionEntityCard::OnCreate() {
    if (auto* button = Object().GetComponentInChildren<Button>(true)) button->AddListener([this] { OnClick(); });
}

void CollectionEntityCard::OnActivate() { UpdateState(); }

void CollectionEntityCard::UpdateState() {
    // A name with no stored value falls back to 0 and so counts as locked.
    const bool isUnlocked = GetRuntime().GetServices().preferences.GetInt(entityName, 0) == 1;
    std::int32_t damage = 0, health = 0;
    // An unlocked unit whose stats cannot be read matches neither branch: its labels keep their
    // text, while the cover below is still hidden.
    if (isUnlocked && ReadUnitStats(entityName, damage, health)) {
        SetText(damageText, std::to_string(damage));
        SetText(healthText, std::to_string(health));
    } else if (!isUnlocked) {
        SetText(damageText, kLockedCardText);
        SetText(healthText, kLockedCardText);
    }
    if (lockedPanel != nullptr) lockedPanel->SetActive(!isUnlocked);
}

void CollectionEntityCard::OnClick() { UIController::Instante->ShowCardInfo(entityName, false); }

}  // namespace ember::ui
