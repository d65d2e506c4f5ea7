/*
 * Switches the collection between its two tabs and keeps the new-card markers in step with two
 * keys in the preferences. Activation and both tab buttons end in UpdateKnob, which draws the
 * markers from the keys.
 */
#include "ui/entity_collection_panel.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "platform/ui/ui_elements.h"
#include "ui/ui_controller.h"

namespace ember::ui {
namespace {

void SetSprite(Image* image, const std::string& sprite) {
    if (image != nullptr) image->sprite = sprite;
}

}  // namespace

void EntityCollectionPanel::OnActivate() { UpdateKnob(); }

void EntityCollectionPanel::OpenDragonsMenu() { SwitchTab(true); }

void EntityCollectionPanel::OpenMonstersMenu() { SwitchTab(false); }

// The tab opened clears its own key through UpdateKnob; the other tab's key is cleared here.
void EntityCollectionPanel::SwitchTab(bool toDragons) {
    // The panels switch before UpdateKnob runs, because it finds out which tab is open from what
    // is shown.
    SetShown(monstersPanel, !toDragons);
    SetShown(dragonsPanel, toDragons);
    SetSprite(monstersBtnImg, toDragons ? monstersUnactive : monstersActive);
    SetSprite(dragonBtnImg, toDragons ? dragonsActive : dragonsUnactive);
    GetRuntime().GetServices().preferences.SetInt(toDragons ? kNewMonsterCardKey : kNewDragonCardKey, 0);
    UpdateKnob();
}

void EntityCollectionPanel::UpdateKnob() {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    // Clearing comes before the reads below, so the open tab's marker goes down in this same call.
    if (IsShownSelf(dragonsPanel)) preferences.SetInt(kNewDragonCardKey, 0);
    if (IsShownSelf(monstersPanel)) preferences.SetInt(kNewMonsterCardKey, 0);
    SetShown(dragonPanelKnob, preferences.GetInt(kNewDragonCardKey, 0) == 1);
    SetShown(monstersPanelKnob, preferences.GetInt(kNewMonsterCardKey, 0) == 1);
    // Called last, once both keys are settled, so the redraw does not work from a key about to be
    // cleared.
    if (UIController* screens = UIController::Instante) screens->UpdateTopPanelInfo();
}

}  // namespace ember::ui
