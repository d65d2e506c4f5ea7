/*
 * Finds the scene's controllers by object name and joins them with callbacks. Announcements such
 * as a battle's start become subscriptions, while questions such as which music to play are
 * assigned as functions that return the answer. WireGameScene looks the controllers up and hands
 * references to the three helpers, whose lambdas keep those references, so a captured controller
 * must still be alive whenever its callback runs.
 */
#include "content/game_wiring.h"

#include "ads/ads_controller_banner.h"
#include "arena/entity_zone.h"
#include "arena/game_controller.h"
#include "arena/level_analytics.h"
#include "arena/level_controller.h"
#include "core/audio_manager.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "merge/ui_hover_listener.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "ui/ui_controller.h"
#include "units/unit_events.h"

namespace ember::content {
namespace {

// The scene is not running yet, so the single instances have not registered: found by object.
template <typename T>
T* Find(Scene& scene, const char* name) {
    // A missing object gives null, so callers test one pointer for both steps of the lookup.
    GameObject* object = scene.FindAny(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// Assigning the list replaces any writers set before. Every writer receives the record by
// reference and in this order: game, level, board.
void WireSave(core::SaveLoadManager& save, arena::GameController& game, arena::LevelController& level, merge::MergeGrid& grid) {
    save.recordWriters = {[&game](core::SaveData& record) { game.WriteSaveRecord(record); },
                          [&level](core::SaveData& record) { level.WriteSaveRecord(record); },
                          [&grid](core::SaveData& record) { grid.WriteSaveRecord(record); }};
    // Asked afresh at each call, so the answer follows the board's state at that moment and not at
    // wiring time.
    save.hasLeftOutSavedUnits = [&grid] { return grid.HasLeftOutSavedUnits(); };
}

// Carries pointer gestures from the units to the board's drag gesture, and the board's news to the
// screens. A press passes on the unit alone; drag and release also need the pointer event.
void WireBoard(merge::MergeGrid& grid, units::UnitEvents& units, ui::UIController& screens) {
    units.pressed.Subscribe([&grid](units::Entity& unit, const PointerEvent&) { grid.dragGesture.Press(unit); });
    units.dragged.Subscribe([&grid](units::Entity& unit, const PointerEvent& event) { grid.dragGesture.Drag(unit, event); });
    units.released.Subscribe([&grid](units::Entity& unit, const PointerEvent& event) { grid.dragGesture.Release(unit, event); });
    grid.lobbyStarted.Subscribe([] { arena::LevelAnalytics::ReportLobbyStart(); });
    grid.newCardFound.Subscribe([&screens](std::string_view name) {
        // The event lends a view of the name; the copy gives the screen a string of its own.
        screens.ShowCardInfo(std::string(name), true);
        screens.UpdateTopPanelInfo();
    });
    grid.topLevelTwinsDropped.Subscribe([&screens] { screens.ShowTopLevelInfo(); });
    grid.shop.unitPlaced.Subscribe([&screens] { screens.UpdateTopPanelInfo(); });
}

// Nearly all of this runs from the game to the screens; a fallen enemy is the exception, going
// from the units to the game.
void WireBattle(arena::GameController& game, units::UnitEvents& units, ui::UIController& screens) {
    units.enemyFell.Subscribe([&game](units::Entity& unit) { game.SpawnFlyCoin(unit); });
    game.lobbyShown.Subscribe([&screens] { screens.ShowLobby(); });
    game.battleStarted.Subscribe([&screens] { screens.ShowBattle(); });
    game.armyResurrected.Subscribe([&screens] { screens.ShowResurrectedArmy(); });
    game.resultReady.Subscribe([&screens](bool isWin) { screens.ShowResult(isWin); });
    game.coinDropped.Subscribe([&screens](glm::vec3 start, std::int32_t share) { screens.DropCoin(start, share); });
    game.chestPayoutOffered.Subscribe([&screens](std::int32_t money) { screens.OpenChestPanel(money); });
    game.chestPayoutClaimed.Subscribe([&screens](bool isBattleGoingOn) { screens.CloseChestPanel(isBattleGoingOn); });
    game.chestCoinsDropped.Subscribe([&screens](glm::vec3 at, std::int32_t share) { screens.DropChestCoins(at, share); });
    game.chestsPaid.Subscribe([&screens] { screens.UpdateTopPanelInfo(); });
    // The game needs the indicator back, so this is one assigned function and not a subscription.
    game.addTargetIndicator = [&screens](arena::EntityZone& zone, bool isPlayer) { return screens.AddTargetIndicator(zone, isPlayer); };
}

}  // namespace

// The names must match those the objects were created with: a misspelt one gives null, and the
// checks below then skip its wiring without a message.
void WireGameScene(Scene& scene) {
    auto* game = Find<arena::GameController>(scene, "GameController");
    auto* level = Find<arena::LevelController>(scene, "LevelController");
    auto* grid = Find<merge::MergeGrid>(scene, "MergeGrid");
    auto* save = Find<core::SaveLoadManager>(scene, "SaveLoadManager");
    auto* screens = Find<ui::UIController>(scene, "UIController");
    auto* units = Find<units::UnitEvents>(scene, "UnitEvents");
    // A scene under test may hold only part of the game: what is there is wired.
    if (save != nullptr && game != nullptr && level != nullptr && grid != nullptr) WireSave(*save, *game, *level, *grid);
    if (grid != nullptr && units != nullptr && screens != nullptr) WireBoard(*grid, *units, *screens);
    if (game != nullptr && units != nullptr && screens != nullptr) WireBattle(*game, *units, *screens);
    // Captures the pointer by value, since the local variable is gone when the event fires.
    if (level != nullptr && screens != nullptr) level->levelChanged.Subscribe([screens] { screens->UpdateTopPanelInfo(); });
    auto* hover = Find<merge::UIHoverListener>(scene, "UIHoverListener");
    if (hover != nullptr && screens != nullptr) hover->isPanelOpen = [screens] { return screens->IsPanelOverBoard(); };
    auto* audio = Find<core::AudioManager>(scene, "AudioManager");
    // Returns the address of the current level's own track entry, looked up at each call, so a
    // level change is picked up without wiring again.
    if (audio != nullptr && level != nullptr) audio->locationMusic = [level] { return &level->CurrentLevelData().locationMusic; };
    if (auto* banner = Find<ads::AdsControllerBanner>(scene, "AdsControllerBanner")) {
        // Looks up the level controller's single instance at call time, so the banner can be wired
        // without one; it then gets nullopt instead of a level number.
        banner->currentLevel = [] {
            const arena::LevelController* current = arena::LevelController::Instante;
            return current != nullptr ? std::optional<std::int32_t>(current->currentLevel) : std::nullopt;
        };
    }
}

}  // namespace ember::content
