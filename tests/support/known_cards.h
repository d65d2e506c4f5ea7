#pragma once
// Marks the cards of a save record's units as found, as they are for a player whose board holds
// them (the fighters' cards; other names are left alone): a world started from that save then opens no card popup over the board.
#include "core/save/save_data.h"
#include "core/unit_catalogue.h"
#include "platform/prefs/preferences.h"

namespace ember::testing {

inline void MarkSavedCardsKnown(prefs::Preferences& preferences, const core::SaveData& save) {
    if (!save.allEntity) return;
    for (const auto& unit : *save.allEntity) {
        if (!unit || !unit->entityName) continue;
        const std::string& name = *unit->entityName;
        if (core::IsDragonCardName(name) || core::IsMonsterCardName(name)) preferences.SetInt(name, 1);
    }
}

}  // namespace ember::testing
