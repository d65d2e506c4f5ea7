/*
 * Drives the game between merge board and arena: it moves the army across, tracks the phase,
 * frames the camera, ends battles and pays out money. The phase stands for two conditions,
 * fighting and frozen, and SetFighting and SetArenaFrozen each change one while keeping the other.
 * Units stay listed on the board throughout; the player's zone receives a fresh list for a battle
 * and is emptied on the way back. Other parts of the game learn of results, coins and payouts
 * through announcements. Chest money takes its own path: SpawnFlyCoin collects opened chests,
 * CollectChests freezes the arena and offers the sum, and ClaimChestMoney pays it.
 */
#include "arena/game_controller.h"

#include <algorithm>

#include "arena/camera_controller.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/level_analytics.h"
#include "arena/level_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "platform/camera/camera.h"
#include "platform/prefs/preferences.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "units/money_chest.h"

namespace ember::arena {
namespace {


// Passing this test is what makes the level a valid index into kCoinRanges in SpawnFlyCoin. A
// negative level would become a huge unsigned number and fail the bound as well.
bool PaysCoins(const units::Entity& ent) {
    const auto level = static_cast<std::size_t>(ent.entityLVL);
    const bool isFighter = ent.entityType == units::EntityType::Dragon || ent.entityType == units::EntityType::Monster;
    return isFighter && level < kCoinRanges.size();
}

}  // namespace

const char* GamePhaseName(GamePhase phase) {
    switch (phase) {
        case GamePhase::Lobby: return "lobby";
        case GamePhase::Battle: return "battle";
        case GamePhase::Fight: return "fight";
        case GamePhase::Chest: return "chest";
        case GamePhase::Result: return "result";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn about a phase added without a name.
    return "lobby";
}

void GameController::SetPhase(GamePhase phase) {
    // Setting the current phase again is silent, so listeners hear of real changes only. The field
    // is written before the announcement, and a listener that reads the phase sees the new one.
    if (phase == phase_) return;
    phase_ = phase;
    phaseChanged.Announce(phase);
}

void GameController::SetFighting(bool fighting) {
    const bool frozen = IsArenaFrozen();
    if (fighting) {
        SetPhase(frozen ? GamePhase::Chest : GamePhase::Fight);
    } else {
        // A frozen arena goes from Chest to Result. Otherwise Fight falls back to Battle, while
        // the lobby stays the lobby when no fight was running.
        SetPhase(frozen ? GamePhase::Result : phase_ == GamePhase::Lobby ? GamePhase::Lobby : GamePhase::Battle);
    }
}

void GameController::SetArenaFrozen(bool frozen) {
    const bool fighting = IsFighting();
    if (frozen) {
        SetPhase(fighting ? GamePhase::Chest : GamePhase::Result);
    } else {
        // Unfreezing outside a fight leads to Battle even from the lobby; StartBattle uses this to
        // leave it.
        SetPhase(fighting ? GamePhase::Fight : GamePhase::Battle);
    }
}

void GameController::OnStart() {
    wallet.Reset(core::SaveLoadManager::Instante->saveData.money);
    // A world with only part of the scene (units and zones under test) has no arena to leave.
    if (mergeGrid != nullptr && playerZone != nullptr && circleZone != nullptr) LoadMergeGrid();
    GetRuntime().GetClock().SetTargetFrameRate(kTargetFrameRate);
}

// --- The army between the board and the arena ---------------------------------------------------

void GameController::SetEntityActive(bool active) {
    for (units::Entity* unit : mergeGrid->allEntity) {
        if (unit == nullptr) continue;
        // The two switches are opposites: on the board a unit can be dragged and its agent is off,
        // in the arena the agent moves it and dragging is off.
        if (unit->agent != nullptr) unit->agent->SetEnabled(active);
        if (unit->dragCollider != nullptr) unit->dragCollider->SetEnabled(!active);
    }
}

std::vector<units::Entity*> GameController::BoardUnits() const {
    std::vector<units::Entity*> units;
    for (units::Entity* unit : mergeGrid->allEntity) {
        // Empty entries are dropped because SetEntity expects every entry to be a unit.
        if (unit != nullptr) units.push_back(unit);
    }
    return units;
}

void GameController::LoadMergeGrid() {
    SetEntityActive(false);
    // The units are released without being killed, since the same ones go back to their cells in
    // the next step.
    playerZone->ClearEntity(false);
    mergeGrid->SetEntityToGrid();
    SetShown(mergeGrid->allGrid, true);
    playerZone->DisableCircle();
    circleZone->SetSettings(false, 0.0f, 0.0f);
    // Only Battle turns into Lobby here, so a frozen arena has to be released first, as
    // LeaveBattle does.
    if (phase_ == GamePhase::Battle) SetPhase(GamePhase::Lobby);
    lobbyShown.Announce();
    CameraController::Instante->SetTargets(CameraTarget::MergeGrid);
}

void GameController::LeaveBattle(bool toNextLevel) {
    SetArenaFrozen(false);
    LoadMergeGrid();
    LevelController::Instante->RemoveAllBots();
    if (toNextLevel) LevelController::Instante->NextLevel();
}

void GameController::StartBattle() {
    // Chests kept from an earlier battle would otherwise be offered and paid again by
    // CollectChests.
    openedChests.clear();
    isResurrected = false;
    SetArenaFrozen(false);
    std::vector<units::Entity*> units = BoardUnits();
    wallet.StartBattle();
    SetEntityActive(true);
    playerZone->SetEntity(std::move(units));
    playerZone->EnableCircle();
    SetShown(mergeGrid->allGrid, false);
    circleZone->SetSettings(true, kBattleStartCircleSize, kBattleCircleSpeed);
    LevelController::Instante->LoadLevel(-1);  // scaled to the player's zone as it stands now
    battleStarted.Announce();
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
    LevelAnalytics::ReportLevelStart();
}

void GameController::ResurrectPlayerArmy() {
    isResurrected = true;
    armyResurrected.Announce();
    SetArenaFrozen(false);

    // The army takes a round trip over the board without showing the grid or entering the lobby,
    // so the battle's phase and level carry on.
    SetEntityActive(false);
    playerZone->ClearEntity(false);
    mergeGrid->SetEntityToGrid();  // the fallen stand up again on their cells
    playerZone->DisableCircle();
    LevelController::Instante->ResetBotsPositions();

    std::vector<units::Entity*> units = BoardUnits();
    SetEntityActive(true);
    playerZone->SetEntity(std::move(units));
    playerZone->EnableCircle();
    // Has to follow SetEntity, which fills the list walked here and sets the walking speed.
    // Without the jump the units would start from their board cells.
    playerZone->TeleportEntityToAnchors();
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
}

// --- Framing ----------------------------------------------------------------------------------

void GameController::SetBattleView(glm::vec3 botPos) {
    if (battleAnchor != nullptr) battleAnchor->SetPosition((playerZone->tr->Position() + botPos) * 0.5f);
    CameraController::Instante->SetTargets(CameraTarget::Battle);
}

void GameController::SetMiddleEntityView(const std::vector<units::Entity*>& allEntity) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (const units::Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        const glm::vec3 at = unit->tr->Position();
        sum += glm::vec2(at.x, at.z);
        ++count;
    }
    // The second component holds world z. Units at x, z of (2, 4) and (6, 0) give the point (4, 0,
    // 2); an army with no units gives the origin instead of a division by zero.
    const glm::vec2 mean = count > 0 ? sum / static_cast<float>(count) : glm::vec2(0.0f);
    if (entityMiddleAnchor != nullptr) entityMiddleAnchor->SetPosition({mean.x, 0.0f, mean.y});
    CameraController::Instante->SetTargets(CameraTarget::EntityMiddle);
}

// --- The end of a battle ------------------------------------------------------------------------

Routine GameController::WinBattle() {
    // Yields Result only if no fight is marked as running; during a fight the phase becomes Chest.
    SetArenaFrozen(true);
    SetMiddleEntityView(playerZone->allEntity);
    co_await WaitGameTime{kResultDelaySeconds};
    resultReady.Announce(true);
    LevelAnalytics::ReportLevelFinish("win");
}

Routine GameController::LoseBattle() {
    SetArenaFrozen(true);
    static const std::vector<units::Entity*> kNoArmy;
    // The zone keeps its last opponent after the fight, so the winner can still be found here.
    // With none, the empty list centres the view on the origin.
    const EntityZone* winner = playerZone->enemyTargetZone;
    SetMiddleEntityView(winner != nullptr ? winner->allEntity : kNoArmy);
    co_await WaitGameTime{kResultDelaySeconds};
    resultReady.Announce(false);
    LevelAnalytics::ReportLevelFinish("lose");
}

// --- Money --------------------------------------------------------------------------------------

void GameController::SpawnFlyCoin(units::Entity& ent) {
    Random& random = GetRuntime().GetRandom();
    // Drawn before the chest branch, so a chest uses up one random number too; moving the line
    // would change later draws for the same seed.
    const int count = random.Range(kMinCoinsPerUnit, kCoinsBelow);
    if (ent.entityType == units::EntityType::MoneyChest) {
        auto* chest = ent.Object().GetComponent<units::MoneyChest>();
        // A chest reported twice is listed once, or its money would be counted twice in the offer.
        if (chest != nullptr && std::find(openedChests.begin(), openedChests.end(), chest) == openedChests.end()) {
            openedChests.push_back(chest);
        }
        return;
    }
    std::int32_t amount = 0;
    if (PaysCoins(ent)) {
        const CoinRange& range = kCoinRanges[static_cast<std::size_t>(ent.entityLVL)];
        amount = random.Range(range.from, range.below);
    }
    // An amount of 17 over 5 coins gives 3 each, 15 in all. Units that pay nothing still drop
    // their coins, with a share of 0.
    const std::int32_t share = amount / count;  // the remainder is not paid
    for (int coin = 0; coin < count; ++coin) {
        SpawnCoin(ent, share);
        wallet.EarnInBattle(share);
    }
}

// The coin is only the money's picture: a scene without coins or a camera still pays.
void GameController::SpawnCoin(const units::Entity& ent, std::int32_t share) {
    Random& random = GetRuntime().GetRandom();
    glm::vec3 start = ent.tr->Position();
    for (int axis = 0; axis < 3; ++axis) start[axis] *= random.Range(kCoinSpreadMin, kCoinSpreadMax);
    coinDropped.Announce(start, share);
}

bool GameController::CollectChests() {
    if (openedChests.empty()) return false;
    // Fighting is set before freezing, so the phase reaches Chest without announcing Result on the
    // way.
    SetFighting(true);
    SetArenaFrozen(true);
    // The zone has its own flag, which suspends formation keeping; without it the halted units
    // would be steered back to their anchors.
    playerZone->isFighting = true;
    playerZone->StopUnits();
    // Summed in 64 bits so that several large chests cannot overflow before SaturatedMoney brings
    // the total back to 32 bits.
    std::int64_t total = 0;
    for (const units::MoneyChest* chest : openedChests) total += chest->currentMoneyCount;
    StartRoutine(OfferChestPayout(core::SaturatedMoney(total)));
    return true;
}

Routine GameController::OfferChestPayout(std::int32_t moneyCount) {
    co_await WaitGameTime{kChestPanelDelaySeconds};
    chestPayoutOffered.Announce(moneyCount);
}

// Pays the amount passed in, which need not equal the one offered; PayChests does not compare
// them.
void GameController::ClaimChestMoney(std::int32_t moneyCount) { StartRoutine(PayChests(moneyCount)); }

Routine GameController::PayChests(std::int32_t moneyCount) {
    LevelController& levels = *LevelController::Instante;
    PlayerZone& player = *playerZone;
    // The arena is still frozen here, so the phase becomes Result. It stays so if the battle is
    // over, and turns to Battle below if bots remain.
    SetFighting(false);
    player.isFighting = false;
    // Decided now, not after the pause: a battle that goes on may be won meanwhile by its own
    // last fight, and that fight runs the win sequence itself.
    const bool holdsTheEnd = !levels.HaveBotsInLevel();
    chestPayoutClaimed.Announce(!holdsTheEnd);
    if (!holdsTheEnd) {
        SetArenaFrozen(false);
        for (units::Entity* unit : player.allEntity) {
            // Undoes StopUnits for agents that are enabled and on the mesh; the others are left
            // alone.
            if (unit != nullptr && unit->agent != nullptr && unit->agent->IsActiveAndEnabled() && unit->agent->IsOnNavMesh()) {
                unit->agent->SetStopped(false);
            }
        }
    }
    levels.EnableAllAgentInBots();
    wallet.EarnInBattle(moneyCount);
    // Saved before the chests are marked opened: a game that ends in the pause below keeps the
    // payout, and one that ends between the two writes meets the chests again rather than losing them.
    core::SaveLoadManager::Instante->SaveData();

    // Remembered because the list is emptied before the pause, and the last line still has to know
    // whether chests were paid. It also keeps the division below from dividing by zero: 100 over 3
    // chests shows 33 each.
    const bool isPaid = !openedChests.empty();
    const std::int32_t perChest = isPaid ? moneyCount / static_cast<std::int32_t>(openedChests.size()) : 0;
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    for (units::MoneyChest* chest : openedChests) {
        chest->DisableMoneyChest();
        // The shown balance counts up as these coins land; what the integer shares leave over is
        // in the balance already and shows when the label is next set from it.
        chestCoinsDropped.Announce(chest->Object().GetTransform().Position(), perChest);
        if (!chest->positionNameOnLevel.empty()) preferences.SetInt(chest->positionNameOnLevel, 1);
    }
    openedChests.clear();
    levels.EnableAllAgentInBots();
    chestsPaid.Announce();

    co_await WaitGameTime{kChestPaidWinDelaySeconds};
    // The bots are checked again because the level may have changed during the pause; the win runs
    // only if none were left at the claim and none are there now.
    if (isPaid && holdsTheEnd && !levels.HaveBotsInLevel()) StartRoutine(WinBattle());
}

void GameController::CollectWheelMoney(std::int32_t count) {
    wallet.Earn(count);
    core::SaveLoadManager::Instante->SaveData();
}

// Writes the same field that OnStart loads the wallet from.
void GameController::WriteSaveRecord(core::SaveData& record) const { record.money = wallet.Balance(); }

EntityZoneTargetIndicator* GameController::AddTargetIndicator(EntityZone& zone, bool playerIndicator) {
    // Gives null when no handler is set, so callers have to cope with a zone that has no panel.
    return addTargetIndicator ? addTargetIndicator(zone, playerIndicator) : nullptr;
}

}  // namespace ember::arena
