#pragma once
// The player's money and one battle from start to end. The controller moves the army between
// the merge board and the arena, starts the level's bot armies, pays coins for every enemy unit
// that dies, keeps broken money chests for their payout, frames the camera at fights and results,
// plays the win and lose sequences, and brings a beaten army back after a resurrection.
//
// The controller owns the phase of the game (GamePhase); the zones and the screens read it and
// announce the fights that begin and end. The two questions the zones ask of it:
//   IsFighting()      a fight or a chest payout is running (fight, chest)
//   IsArenaFrozen()   the arena stands still for a result or a chest payout (chest, result)
//
// The controller owns the wallet: the money is 32-bit, every sum held within range (core/wallet.h).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/event.h"
#include "core/save/save_data.h"
#include "core/singleton.h"
#include "core/wallet.h"

namespace ember::arena {
class CircleZone;
class EntityZone;
class EntityZoneTargetIndicator;
class PlayerZone;
}  // namespace ember::arena
namespace ember::merge { class MergeGrid; }
namespace ember::units {
class Entity;
class MoneyChest;
}  // namespace ember::units

namespace ember::arena {

inline constexpr float kBattleStartCircleSize = 75.0f;
inline constexpr float kBattleCircleSpeed = 1.0f;    // size per second
inline constexpr float kResultDelaySeconds = 2.5f;   // from the deciding fight to the result screen
inline constexpr float kChestPanelDelaySeconds = 1.75f;  // s from the won fight to the chest payout
inline constexpr float kChestPaidWinDelaySeconds = 1.75f;  // s from the last payout to the win sequence
inline constexpr int kTargetFrameRate = 60;
inline constexpr const char* kFlyCoinName = "FlyCoin";

/// Coins paid for an enemy unit of a level: an amount drawn from [from, below).
struct CoinRange {
    std::int32_t from;
    std::int32_t below;
};
inline constexpr std::array<CoinRange, 15> kCoinRanges{{{30, 34}, {35, 39}, {40, 45}, {50, 56}, {70, 79},
                                                        {90, 102}, {120, 136}, {150, 171}, {180, 206},
                                                        {200, 229}, {220, 253}, {240, 276}, {260, 300},
                                                        {280, 323}, {300, 347}}};
inline constexpr int kMinCoinsPerUnit = 1;
inline constexpr int kCoinsBelow = 5;  // 1 to 4 coins per unit
inline constexpr float kCoinSpreadMin = 0.9f;  // each coordinate of a coin's start is scaled by a draw
inline constexpr float kCoinSpreadMax = 1.1f;

/// Where the game is: on the board, roaming the arena, in a fight, holding the battle for a chest
/// payout, or at the battle's result.
enum class GamePhase { Lobby, Battle, Fight, Chest, Result };
/// "lobby", "battle", "fight", "chest", "result".
[[nodiscard]] const char* GamePhaseName(GamePhase phase);

class GameController : public core::Singleton<GameController> {
public:
    using Singleton::Singleton;

    // Scene references.
    bool DebugMode = false;
    merge::MergeGrid* mergeGrid = nullptr;       // borrowed, all five
    PlayerZone* playerZone = nullptr;
    CircleZone* circleZone = nullptr;
    Transform* battleAnchor = nullptr;           // what the fight camera looks at
    Transform* entityMiddleAnchor = nullptr;     // what the result camera looks at

    [[nodiscard]] GamePhase Phase() const { return phase_; }
    [[nodiscard]] bool IsFighting() const { return phase_ == GamePhase::Fight || phase_ == GamePhase::Chest; }
    [[nodiscard]] bool IsArenaFrozen() const { return phase_ == GamePhase::Chest || phase_ == GamePhase::Result; }
    /// A fight between the player's zone and a bot zone begins or ends (a chest payout held by
    /// a won fight becomes the result's hold when the fight part ends).
    void SetFighting(bool fighting);
    /// The arena freezes for a result or a chest payout, or runs again.
    void SetArenaFrozen(bool frozen);
    core::Event<GamePhase> phaseChanged;
    core::Wallet wallet;                 // the balance (saved), the shown balance, this battle's earnings
    bool isResurrected = false;          // the army came back once in this battle
    std::vector<units::MoneyChest*> openedChests;  // borrowed: broken chests waiting for payout

    // Announced to the screens above.
    core::Event<> lobbyShown;        // the army is back on the board
    core::Event<> battleStarted;     // the army entered the arena
    core::Event<> armyResurrected;   // the beaten army stands in the arena again
    core::Event<bool> resultReady;   // the result of the battle (true: won) is to be shown
    core::Event<glm::vec3, std::int32_t> coinDropped;  // a coin carrying that much falls from a world point
    core::Event<std::int32_t> chestPayoutOffered;      // the broken chests' money is to be claimed
    core::Event<bool> chestPayoutClaimed;              // the claim is being paid (true: the battle goes on)
    core::Event<glm::vec3, std::int32_t> chestCoinsDropped;  // a paid chest at a world point sends its share
    core::Event<> chestsPaid;                          // the payout is in the balance
    /// The indicator for a zone (the player's when true), set by the scene: the screens own the
    /// indicators' place; none: zones go without.
    std::function<EntityZoneTargetIndicator*(EntityZone&, bool)> addTargetIndicator;

    /// Takes the army back to the board: units on their cells, the arena hidden, the board camera.
    void LoadMergeGrid();
    /// The result is left: the army back on the board, the bots gone, and on to the next level
    /// when `toNextLevel` (else the same level is played again).
    void LeaveBattle(bool toNextLevel);
    /// Begins a battle: the board's units become the player's zone, the circle opens at 75, the
    /// level's bot zones are loaded, the joystick shows and "level_start" is reported.
    void StartBattle();
    /// Frames a fight between the player's zone and a bot zone at `botPos`.
    void SetBattleView(glm::vec3 botPos);
    /// Frames an army (fallen units included) at a result.
    void SetMiddleEntityView(const std::vector<units::Entity*>& allEntity);
    /// The win and lose sequences, for the caller to host: the arena freezes, the camera frames
    /// the winning army, and 2.5 s later the result screen opens.
    Routine WinBattle();
    Routine LoseBattle();
    /// Puts the beaten army back into the battle, rebuilt from the board; the circle and the
    /// battle's earnings stay as they are.
    void ResurrectPlayerArmy();
    /// Pays for a defeated enemy unit: 1 to 4 coins that share an amount from the coin table; a
    /// money chest is kept for the chest payout instead.
    void SpawnFlyCoin(units::Entity& ent);
    /// Holds the battle and opens the chest payout when broken chests wait; false when none do.
    bool CollectChests();
    /// Pays `moneyCount` for the broken chests (the chest panel's claim) and lets the battle go
    /// on, or, when the payout held the battle's last fight, wins it 1.75 s later.
    void ClaimChestMoney(std::int32_t moneyCount);
    /// The result wheel's extra: added and saved at once, so a game that ends on the result
    /// screen keeps it.
    void CollectWheelMoney(std::int32_t count);
    /// The money's part of a save record.
    void WriteSaveRecord(core::SaveData& record) const;
    /// The indicator for `zone` from the screens, or null; see addTargetIndicator.
    EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& zone, bool playerIndicator);

    void OnStart() override;

private:
    void SetPhase(GamePhase phase);
    GamePhase phase_ = GamePhase::Lobby;

    Routine OfferChestPayout(std::int32_t moneyCount);
    Routine PayChests(std::int32_t moneyCount);
    void SetEntityActive(bool active);
    [[nodiscard]] std::vector<units::Entity*> BoardUnits() const;
    void SpawnCoin(const units::Entity& ent, std::int32_t share);
};

}  // namespace ember::arena
