#pragma once
// The screen controller: the panels of the interface and the switches between the lobby, the
// battle HUD and the result. So far it holds what the board and the battle use: the panels whose
// being open keeps board gestures away, the fight button's StartBattle, the battle HUD with the
// joystick, the zones' indicators and the flying coins, the chest payout's plain path and the
// result panel's two ways back to the board.
//
// STAND-IN: the card popup, the chest panel, the resurrect offer and the result screen with its
// wheel are not built yet. ShowCardInfo keeps a record of the requests; OpenChestPanel pays the
// plain amount without asking; WinScreen and LoseScreen show a bare result panel (LoseScreen is
// where the resurrect offer will come first).
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"

namespace ember::arena {
class EntityZone;
class EntityZoneTargetIndicator;
}  // namespace ember::arena

namespace ember::ui {

class BuyEntityButton;
class CardInfoPanel;
class Canvas;
class Dropdown;
class Image;
class MapPoint;
class MoneyLabel;
class Text;

inline constexpr const char* kPlayerIndicatorName = "PlayerZoneTargetIndicator";
inline constexpr const char* kEnemyIndicatorName = "EnemyZoneTargetIndicator";
inline constexpr float kChestPanelDelaySeconds = 1.75f;  // s from the won fight to the chest panel
inline constexpr float kChestPaidWinDelaySeconds = 1.75f;  // s from the last payout to the win sequence
inline constexpr std::int32_t kTutorialFightStep = 2;    // the tutorial step the fight button completes

inline constexpr std::int32_t kLevelMapSlots = 5;  // the lobby's level map shows levels in blocks of five

/// Where the current level stands on the level map: its slot, and the zero-based index of the
/// level in slot 0 (levels 1 to 5 are one block, 6 to 10 the next, ...).
struct LevelMapSlots {
    std::int32_t currentSlot = 0;
    std::int32_t firstLevelIndex = 0;
    bool operator==(const LevelMapSlots&) const = default;
};
[[nodiscard]] LevelMapSlots LevelMapFor(std::int32_t currentLevel);

struct CardInfoRequest {
    std::string name;
    bool isNewCard = false;
    bool operator==(const CardInfoRequest&) const = default;
};

class UIController : public core::Singleton<UIController> {
public:
    using Singleton::Singleton;

    // Scene objects set by the scene; shown means open. Any may be missing in a partial scene.
    Canvas* OverlayCanvas = nullptr;
    GameObject* gameJoystick = nullptr;
    GameObject* lobbyPanel = nullptr;
    GameObject* inGamePanel = nullptr;        // the battle HUD; holds the indicators
    GameObject* flyCoinPanel = nullptr;       // parent of the flying coins
    GameObject* resultScreenPanel = nullptr;
    GameObject* resultWinTitle = nullptr;
    GameObject* resultLoseTitle = nullptr;
    GameObject* wheelNextLevelBtn = nullptr;
    GameObject* wheelReplayBtn = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* gameModesPanel = nullptr;
    GameObject* collectionPanel = nullptr;
    CardInfoPanel* cardInfoPanel = nullptr;
    std::int32_t platformState = 0;  // how the arena platform changes at battle start: 1 sinks, 2 scales

    std::vector<GameObject*> allCoinsInScreen;  // borrowed from the pool: coins in flight
    bool showResultInterstitial = false;

    /// The fight button: takes the board into the arena, unless a drag or a merge runs.
    void StartBattle();
    /// The indicator for `target` from the pool, under the battle HUD and initialised; a chest
    /// indicator for another zone whose army holds a money chest. Null when the scene has no
    /// indicator of that kind.
    arena::EntityZoneTargetIndicator* AddTargetIndicator(arena::EntityZone& target, bool playerIndicator);

    /// The result of a won or lost battle, 2.5 s after the deciding fight.
    void WinScreen();
    void LoseScreen();
    /// The result panel's ways back to the board: after a win to the next level, after a loss
    /// to the same level again.
    void NextLevelFromResult();
    void ReplayFromResult();

    /// The chest payout after a won fight with broken chests worth `moneyCount`, as a routine
    /// for the game controller to host.
    Routine OpenChestPanel(std::int32_t moneyCount);
    /// Pays `moneyCount` for the broken chests and lets the battle go on, or wins it when no bot
    /// zone is left.
    Routine GetChestMoney(std::int32_t moneyCount);

    /// Shows the card of unit `_name`, as a newly found card when `isNewCard`.
    void ShowCardInfo(const std::string& _name, bool isNewCard);
    /// Redraws the level, the money and the new-card marker of the top panel.
    void UpdateTopPanelInfo();

    // Lobby
    GameObject* noAdInfo = nullptr;          // notice: no advertisement to offer; hides itself
    GameObject* noEmptyCellsInfo = nullptr;  // notice: the board is full; hides itself
    GameObject* topLevelInfo = nullptr;      // notice: two units of the top level make nothing; hides itself
    BuyEntityButton* buyDragonButton = nullptr;
    BuyEntityButton* buyMonsterButton = nullptr;
    Text* levelText = nullptr;
    MoneyLabel* moneyText = nullptr;  // counts to the displayed balance instead of jumping
    GameObject* collectionKnob = nullptr;
    Dropdown* platformStateDropdown = nullptr;
    std::vector<Image*> progressBarLevels;  // the level map's five slots
    std::vector<MapPoint*> mapPoints;       // a chest marker over each slot
    std::string progressBarNextLevel, progressBarCurrentLevel, progressBarCompletedLevel;  // slot sprites
    /// The game-modes and collection panels over the lobby; refused while a drag or a merge runs.
    void OpenGameModes();
    void OpenEntityCollection();
    /// The developer's choice of how the arena platform changes at battle start.
    void ChangePlatformState();
    /// Tells the player that a unit of the top level was dropped on its twin.
    void ShowTopLevelInfo();
    /// A level-1 unit of the line into the first empty cell, then the top panel and the save. The
    /// buy buttons call them after taking the price, the rewarded advertisement twice for free.
    void BuyDragon();
    void BuyMonster();
    // End of Lobby

    // The stand-in's record of requests, oldest first.
    [[nodiscard]] const std::vector<CardInfoRequest>& CardInfoRequests() const { return cardInfoRequests_; }
    [[nodiscard]] int TopPanelUpdateCount() const { return topPanelUpdateCount_; }

private:
    void ShowResult(bool isWin);
    void LeaveResult(bool isWin);

    std::vector<CardInfoRequest> cardInfoRequests_;
    int topPanelUpdateCount_ = 0;
};

}  // namespace ember::ui
