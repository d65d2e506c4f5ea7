/*
 * Redraws the lobby's top panel from the level controller, the wallet and the saved preferences.
 * LevelMapFor turns the current level into a block of five, and UpdateTopPanel paints that block's
 * slots and chest markers. Nothing is refreshed by itself: a change shows only after the next
 * call.
 */
#include "ui/lobby_screen.h"

#include <algorithm>

#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_elements.h"
#include "ui/map_point.h"
#include "ui/money_label.h"

namespace ember::ui {

// Level 7 has index 6, so it stands in slot 1 and its block starts at index 5, which is level 6.
LevelMapSlots LevelMapFor(std::int32_t currentLevel) {
    const std::int32_t index = currentLevel - 1;
    // The remainder of a negative number is negative in C++, so five is added and the remainder
    // taken again to keep the slot in 0 to 4: index -1 gives slot 4.
    const std::int32_t slot = ((index % kLevelMapSlots) + kLevelMapSlots) % kLevelMapSlots;
    return {.currentSlot = slot, .firstLevelIndex = index - slot};
}

void LobbyScreen::UpdateTopPanel(Runtime& runtime) {
    // Counted before the controllers are checked, so a call that draws nothing counts as well.
    ++topPanelUpdateCount_;
    const arena::LevelController* levels = arena::LevelController::Instante;
    const arena::GameController* game = arena::GameController::Instante;
    if (levels == nullptr || game == nullptr) return;
    if (levelText != nullptr) levelText->text = "LEVEL " + std::to_string(levels->currentLevel);
    if (moneyText != nullptr) moneyText->ShowAmount(game->wallet.ShownBalance());
    // Every marker is hidden first, because the loop further down only switches on those whose
    // level has a chest; a marker from the previous block would otherwise stay.
    for (MapPoint* point : mapPoints) {
        if (point != nullptr) point->Object().SetActive(false);
    }
    const LevelMapSlots map = LevelMapFor(levels->currentLevel);
    const auto slotCount = static_cast<std::int32_t>(std::min<std::size_t>(progressBarLevels.size(), kLevelMapSlots));
    for (std::int32_t k = 0; k < slotCount; ++k) {
        Image* slot = progressBarLevels[static_cast<std::size_t>(k)];
        if (slot == nullptr) continue;
        slot->sprite = k < map.currentSlot    ? progressBarCompletedLevel
                       : k == map.currentSlot ? progressBarCurrentLevel
                                              : progressBarNextLevel;
    }
    for (std::int32_t k = 0; k < kLevelMapSlots && static_cast<std::size_t>(k) < mapPoints.size(); ++k) {
        MapPoint* point = mapPoints[static_cast<std::size_t>(k)];
        // Zero-based, like firstLevelIndex: the chest queries take this index, not the number
        // shown to the player.
        const std::int32_t level = map.firstLevelIndex + k;
        if (point == nullptr || !levels->HaveChestInLevel(level)) continue;
        point->Object().SetActive(true);
        point->SetType(levels->GetChestStateInlevel(level));
    }
    if (collectionKnob != nullptr) {
        const prefs::Preferences& preferences = runtime.GetServices().preferences;
        // Either card kind is enough to show the marker, and a key that was never saved reads as
        // 0.
        collectionKnob->SetActive(preferences.GetInt("have_new_card_dragon", 0) == 1 ||
                                  preferences.GetInt("have_new_card_monster", 0) == 1);
    }
}

void LobbyScreen::ShowTopLevelInfo() {
    if (topLevelInfo == nullptr) return;
    topLevelInfo->SetActive(false);  // shown again from the start, so its time on screen restarts
    topLevelInfo->SetActive(true);
}

}  // namespace ember::ui
