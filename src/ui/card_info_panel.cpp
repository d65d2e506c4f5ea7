/*
 * Turns a unit name into the texts and picture of the card popup. ShowInfo keeps the name, writes
 * the title parsed from it and the stats read from a pooled copy, then picks the picture's place,
 * the button text and the heading by isNewCard. Labels and objects are checked for null before
 * use, so a partly wired popup fills what it has.
 */
#include "ui/card_info_panel.h"

#include <optional>

#include "core/object_pooling.h"
#include "core/unit_catalogue.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/ui_elements.h"
#include "units/entity.h"

namespace ember::ui {
namespace {

// Where the picture sits (canvas units from its anchors): lower while the new-card heading takes
// the top of the popup.
constexpr glm::vec2 kNewCardPicturePosition{0.0f, -50.0f};
constexpr glm::vec2 kKnownCardPicturePosition{0.0f, 100.0f};

void SetText(Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

}  // namespace

std::string UnitTitle(const std::string& name) {
    const std::optional<core::UnitNameParts> unit = core::ParseUnitName(name);
    if (!unit) return name;
    const char* line = unit->line == core::UnitLine::Dragon ? "DRAGON" : unit->line == core::UnitLine::Monster ? "MONSTER" : "CHEST";
    return "LEVEL " + std::to_string(unit->level) + " " + line;
}

// damage and health are written only on success, so the caller's values survive a false return.
bool ReadUnitStats(const std::string& name, std::int32_t& damage, std::int32_t& health) {
    core::ObjectPooling* pool = core::ObjectPooling::Instante;
    GameObject* copy = pool != nullptr ? pool->GetObject(name, false) : nullptr;
    const units::Entity* unit = copy != nullptr ? copy->GetComponent<units::Entity>() : nullptr;
    if (unit == nullptr) return false;
    damage = unit->damage;
    health = unit->health;
    return true;
}

void CardInfoPanel::ShowInfo(const std::string& name, const std::string& infoSprite, bool isNewCard) {
    // Kept beyond this call: CollectionScreen::CloseCardInfo looks up the card to fly by this
    // name.
    _name = name;
    SetText(nameText, UnitTitle(_name));
    std::int32_t damage = 0, health = 0;
    if (ReadUnitStats(_name, damage, health)) {
        SetText(damageText, std::to_string(damage));
        SetText(healthText, std::to_string(health));
    }
    if (infoImg != nullptr) {
        infoImg->sprite = infoSprite;
        if (auto* rect = infoImg->Object().GetComponent<RectTransform>()) {
            // Set on every call, because one popup serves both looks and would otherwise keep the
            // place from its previous opening.
            rect->desc.anchoredPosition = isNewCard ? kNewCardPicturePosition : kKnownCardPicturePosition;
        }
    }
    SetText(buttonText, isNewCard ? kNewCardButtonText : kKnownCardButtonText);
    if (newCardTitle != nullptr) newCardTitle->SetActive(isNewCard);
}

}  // namespace ember::ui
