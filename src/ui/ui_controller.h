#pragma once
// The screen controller: the facade the game and the scene know the screens by. Each screen is a
// class of its own that owns its scene objects (the battle HUD, the lobby, the chest panel, the
// resurrect offer, the card popup, the settings, the battle hint, the developer mode's panels,
// the result screen and its wheel); the controller holds one of each, the panels that several
// screens ask about, the coin shower, and the names the rest of the game calls: the fight
// button's StartBattle, the switches between the lobby, the battle and the result, and the
// presses each screen forwards. It shows what the game below announces (the scene subscribes it,
// content/game_wiring) and forwards presses as calls to the game's verbs: the chest payout,
// leaving the result and the phase are the game controller's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ads/reward_completion.h"
#include "core/platform_state.h"
#include "core/singleton.h"
#include "ui/battle_hint_screen.h"
#include "ui/battle_hud_screen.h"
#include "ui/chest_screen.h"
#include "ui/coin_shower.h"
#include "ui/collection_screen.h"
#include "ui/developer_screen.h"
#include "ui/lobby_screen.h"
#include "ui/result_screen.h"
#include "ui/resurrect_screen.h"
#include "ui/settings_screen.h"

namespace ember::arena {
class EntityZone;
class EntityZoneTargetIndicator;
}  // namespace ember::arena

namespace ember::ui {

class Image;
class Text;
class UiStateAnimator;

inline constexpr std::int32_t kTutorialFightStep = 2;    // the tutorial step the fight button completes

class UIController : public core::Singleton<UIController> {
public:
    using Singleton::Singleton;

    BattleHudScreen battleHud;  // the battle HUD, the stick and the indicators' canvas
    // Scene objects set by the scene; shown means open. Any may be missing in a partial scene.
    GameObject* lobbyPanel = nullptr;
    ResultScreen result{*this};  // the result screen and its wheel
    GameObject* noAdInfo = nullptr;  // notice: no advertisement now, for the wheel's claim and the buy buttons
    GameObject* settingsPanel = nullptr;
    GameObject* gameModesPanel = nullptr;
    GameObject* collectionPanel = nullptr;

    // Chest panel and resurrect offer
    ChestScreen chest;          // the chest panel and its offer
    ResurrectScreen resurrect;  // the resurrect offer

    CoinShower coinShower;  // the coins in flight to the balance, and where they fly

    /// The fight button: takes the board into the arena, unless a drag or a merge runs.
    void StartBattle();
    /// Whether the settings, the game modes, the collection or the card popup is open: the
    /// board takes no gesture under them.
    [[nodiscard]] bool IsPanelOverBoard() const;
    /// The indicator for `target` under the battle HUD (BattleHudScreen::AddTargetIndicator).
    arena::EntityZoneTargetIndicator* AddTargetIndicator(arena::EntityZone& target, bool playerIndicator);

    // Result screen and wheel (ResultScreen).
    void WinScreen() { result.WinScreen(); }
    void LoseScreen() { result.LoseScreen(); }
    void ShowResultWheel() { result.ShowResultWheel(); }
    void SpinMultiplyWheel() { result.SpinMultiplyWheel(); }
    void WheelClaimWin() { result.WheelClaimWin(); }
    void WheelDontClaimWin() { result.WheelDontClaimWin(); }
    void WheelNextLevel() { result.WheelNextLevel(); }
    void WheelReplayLevel() { result.WheelReplayLevel(); }
    void WheelTakeMoney() { result.WheelTakeMoney(); }
    [[nodiscard]] ads::RewardCompletion WheelAdCompletion() { return result.WheelAdCompletion(); }
    [[nodiscard]] std::int32_t GetWheelMultiplier() const { return result.GetWheelMultiplier(); }
    /// Releases `coinCount` coins carrying `money` around the screen point `pos`, one per
    /// physics step (CoinShower::SpawnCoins).
    Routine SpawnCoins(std::int32_t money, std::int32_t coinCount, glm::vec3 pos);
    /// Hides the coins on screen; their money never reaches the shown balance.
    void DisableAllCoinInScreen() { coinShower.DisableAllCoinInScreen(); }

    /// Opens the card popup on unit `_name`, as a newly found card (with its effect) when
    /// `isNewCard`; nothing when no card of the collection has that name or the card has no picture.
    void ShowCardInfo(const std::string& _name, bool isNewCard);
    /// The popup's button: closes it; a new card's copy flies to the collection button first.
    void CloseCardInfo();
    /// Redraws the level, the money and the new-card marker of the top panel.
    void UpdateTopPanelInfo();

    // Chest panel and resurrect offer
    /// The chest panel in place of the battle HUD, offering `moneyCount` for the broken chests
    /// (the game controller offers it a moment after the won fight).
    void OpenChestPanel(std::int32_t moneyCount);
    /// A coin carrying `share` that falls from the world point `start` flies to the balance.
    void DropCoin(glm::vec3 start, std::int32_t share);
    /// The screens of the battle's moments, as the game controller announces them.
    void ShowLobby();
    void ShowBattle();
    void ShowResurrectedArmy();
    void ShowResult(bool isWin);
    /// The claim: the game controller pays `moneyCount` for the broken chests (ClaimChestMoney).
    void CollectChestMoney(std::int32_t moneyCount);
    /// The claim is being paid: the chest panel goes, and the battle HUD comes back when the
    /// battle goes on.
    void CloseChestPanel(bool isBattleGoingOn);
    /// A paid chest's share flies from its place in the arena to the balance.
    void DropChestCoins(glm::vec3 chestPosition, std::int32_t share);
    /// Shows the resurrect offer in place of the lost battle's result, when the army has not come
    /// back yet in this battle; false when the result is to be shown at once.
    bool OfferResurrect();
    /// The offer ran out or was declined: the lost battle's result follows.
    void EndResurrectOffer();

    // Lobby
    LobbyScreen lobby;  // the top panel, the buy buttons and the lobby's notices
    GameObject* noEmptyCellsInfo = nullptr;  // notice: the board is full; hides itself
    /// The game-modes and collection panels over the lobby; refused while a drag or a merge runs.
    void OpenGameModes();
    void OpenEntityCollection();
    /// The developer's choice of how the arena platform changes at battle start
    /// (DeveloperScreen::ChangePlatformState).
    void ChangePlatformState();
    /// Tells the player that a unit of the top level was dropped on its twin.
    void ShowTopLevelInfo();
    /// A free level-1 unit of the line into the first empty cell, as a paid purchase places it
    /// (merge::UnitShop::PlaceUnit): the tutorial's buy step, the sound, the top panel, the save.
    void BuyDragon();
    void BuyMonster();
    /// Units the board's purchases have placed this run (merge::UnitShop::UnitsBoughtCount).
    [[nodiscard]] std::int64_t UnitsBoughtCount() const;
    // End of Lobby

    // Battle hint
    BattleHintScreen battleHint;  // the hand over the stick and its delay
    /// The battle hint routine (BattleHintScreen::Run), started by StartBattle at every battle start.
    Routine TutorialHand();
    // End of Battle hint
    // Settings
    SettingsScreen settings;  // its panel and switches
    /// The settings button: SettingsScreen::Open over the battle HUD and the result screen;
    /// refused while a drag or a merge runs.
    void OpenSettings();
    /// The panel's close control (SettingsScreen::Close).
    void CloseSettings();
    /// The switches (SettingsScreen::SwitchSound, SwitchVibration).
    void OnSwitchSound();
    void OnSwitchVibration();
    // End of Settings
    // Developer mode
    DeveloperScreen developer;  // the panels of developer mode and the platform dropdown
    // End of Developer mode
    // Collection and card popup
    CollectionScreen collection;  // the card popup, the cards it is opened on and the flying card
    // End of Collection and card popup

    /// How many times the top panel was redrawn, for the tests of who redraws it.
    [[nodiscard]] int TopPanelUpdateCount() const { return lobby.TopPanelUpdateCount(); }

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace ember::ui
