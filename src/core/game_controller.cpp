/*
 * Moves the player's army between the merge board and the arena, ends a battle with its result
 * screen and keeps the money totals. LoadMergeGrid puts the units on their cells, StartBattle
 * hands them to the player's zone, and ResurrectPlayerArmy does both in turn without loading the
 * level again. SetEntityActive goes with each of these moves, because a unit is either dragged or
 * navigating. Coins for a defeated fighter are added at once, while chests wait in openedChests
 * until CollectChests pays them through a panel.
 */
#include "core/game_controller.h"

#include <algorithm>

#include "arena/camera_controller.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "core/level_analytics.h"
#include "core/level_controller.h"
#include "core/money.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "platform/camera/camera.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/shown.h"
#include "ui/fly_coin.h"
#include "ui/ui_controller.h"
#include "units/money_chest.h"

namespace ember::core {
namespace {

using arena::CameraController;
using arena::CameraTarget;

// Guards the index into kCoinRanges in SpawnFlyCoin. A negative level becomes a huge unsigned
// number in the cast, so the one comparison rejects it as well as a level past the table's end.
bool PaysCoins(const units::Entity& ent) {
    const auto level = static_cast<std::size_t>(ent.entityLVL);
    const bool isFighter = ent.entityType == units::EntityType::Dragon || ent.entityType == units::EntityType::Monster;
    return isFighter && level < kCoinRanges.size();
}

}  // namespace

void GameController::OnStart() {
    // Read through the singleton, so the save manager must already exist with its record when this
    // runs.
    moneyCount = SaveLoadManager::Instante->saveData.money;
    moneyVisible = moneyCount;
    // A world with only part of the scene (units and zones under test) has no arena to leave.
    if (mergeGrid != nullptr && playerZone != nullptr && circleZone != nullptr) LoadMergeGrid();
    GetRuntime().GetClock().SetTargetFrameRate(kTargetFrameRate);
}

// --- The army between the board and the arena ---------------------------------------------------

void GameController::SetEntityActive(bool active) {
    // The agent and the drag collider get opposite states, so a unit cannot be dragged while it
    // navigates. Empty cells are null and are skipped.
    for (units::Entity* unit : mergeGrid->allEntity) {
        if (unit == nullptr) continue;
        if (unit->agent != nullptr) unit->agent->SetEnabled(active);
        if (unit->dragCollider != nullptr) unit->dragCollider->SetEnabled(!active);
    }
}

// Packs the occupied cells into a new vector in board order, so callers can move the result into
// the zone and leave the board's own list as it is.
std::vector<units::Entity*> GameController::BoardUnits() const {
    std::vector<units::Entity*> units;
    for (units::Entity* unit : mergeGrid->allEntity) {
        if (unit != nullptr) units.push_back(unit);
    }
    return units;
}

void GameController::LoadMergeGrid() {
    // Agents go off before SetEntityToGrid, so navigation does not steer the units while they are
    // placed.
    SetEntityActive(false);
    playerZone->ClearEntity(false);
    mergeGrid->SetEntityToGrid();
    SetShown(mergeGrid->allGrid, true);
    playerZone->DisableCircle();
    circleZone->SetSettings(false, 0.0f, 0.0f);
    SetShown(ui::UIController::Instante->gameJoystick, false);
    CameraController::Instante->SetTargets(CameraTarget::MergeGrid);
}

void GameController::StartBattle() {
    // Chests left from the last battle would otherwise be paid again by CollectChests.
    openedChests.clear();
    isResurrected = false;
    gameResult = false;
    std::vector<units::Entity*> units = BoardUnits();
    collectMoneyCount = 0;
    SetEntityActive(true);
    playerZone->SetEntity(std::move(units));
    playerZone->EnableCircle();
    SetShown(mergeGrid->allGrid, false);
    circleZone->SetSettings(true, kBattleStartCircleSize, kBattleCircleSpeed);
    LevelController::Instante->LoadLevel(-1);  // scaled to the player's zone as it stands now
    SetShown(ui::UIController::Instante->gameJoystick, true);
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
    LevelAnalytics::ReportLevelStart();
}

// Leaves openedChests and collectMoneyCount alone, unlike StartBattle, so what was earned before
// the defeat still counts.
void GameController::ResurrectPlayerArmy() {
    isResurrected = true;
    ui::UIController& screens = *ui::UIController::Instante;
    SetShown(screens.gameJoystick, true);
    SetShown(screens.inGamePanel, true);
    gameResult = false;

    SetEntityActive(false);
    playerZone->ClearEntity(false);
    mergeGrid->SetEntityToGrid();  // the fallen stand up again on their cells
    playerZone->DisableCircle();
    LevelController::Instante->ResetBotsPositions();

    std::vector<units::Entity*> units = BoardUnits();
    SetEntityActive(true);
    playerZone->SetEntity(std::move(units));
    playerZone->EnableCircle();
    playerZone->TeleportEntityToAnchors();
    CameraController::Instante->SetTargets(CameraTarget::PlayerZone);
}

// --- Framing ----------------------------------------------------------------------------------

void GameController::SetBattleView(glm::vec3 botPos) {
    // The midpoint of the two zones: x of 2 and 10 gives 6.
    if (battleAnchor != nullptr) battleAnchor->SetPosition((playerZone->tr->Position() + botPos) * 0.5f);
    CameraController::Instante->SetTargets(CameraTarget::Battle);
}

// Averages the positions on the ground plane and drops the height: units at (0, 1, 0) and (4, 1,
// 2) put the anchor at (2, 0, 1). With no units the anchor goes to the origin, which also avoids a
// division by zero.
void GameController::SetMiddleEntityView(const std::vector<units::Entity*>& allEntity) {
    glm::vec2 sum(0.0f);
    int count = 0;
    for (const units::Entity* unit : allEntity) {
        if (unit == nullptr) continue;
        const glm::vec3 at = unit->tr->Position();
        sum += glm::vec2(at.x, at.z);
        ++count;
    }
    const glm::vec2 mean = count > 0 ? sum / static_cast<float>(count) : glm::vec2(0.0f);
    if (entityMiddleAnchor != nullptr) entityMiddleAnchor->SetPosition({mean.x, 0.0f, mean.y});
    CameraController::Instante->SetTargets(CameraTarget::EntityMiddle);
}

// --- The end of a battle ------------------------------------------------------------------------

Routine GameController::WinBattle() {
    // Set before the wait, so the arena is already frozen during the delay and not only once the
    // screen opens.
    gameResult = true;
    SetMiddleEntityView(playerZone->allEntity);
    co_await WaitGameTime{kResultDelaySeconds};
    ui::UIController::Instante->WinScreen();
    SetShown(ui::UIController::Instante->gameJoystick, false);
    LevelAnalytics::ReportLevelFinish("win");
}

Routine GameController::LoseBattle() {
    gameResult = true;
    // Used when no enemy zone is set; the view then centres on the origin.
    static const std::vector<units::Entity*> kNoArmy;
    const arena::EntityZone* winner = playerZone->enemyTargetZone;
    SetMiddleEntityView(winner != nullptr ? winner->allEntity : kNoArmy);
    co_await WaitGameTime{kResultDelaySeconds};
    ui::UIController::Instante->LoseScreen();
    SetShown(ui::UIController::Instante->gameJoystick, false);
    LevelAnalytics::ReportLevelFinish("lose");
}

// --- Money --------------------------------------------------------------------------------------

void GameController::SpawnFlyCoin(units::Entity& ent) {
    Random& random = GetRuntime().GetRandom();
    // Drawn before the chest check, so a chest uses up one random number too. The count divides
    // the amount below and must not be zero.
    const int count = random.Range(kMinCoinsPerUnit, kCoinsBelow);
    if (ent.entityType == units::EntityType::MoneyChest) {
        auto* chest = ent.Object().GetComponent<units::MoneyChest>();
        // A chest reported twice is listed once, so its money is not counted double.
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
    // An amount of 17 over 5 coins gives 3 each, 15 in all. An amount below the count gives coins
    // worth 0.
    const std::int32_t share = amount / count;  // the remainder is not paid
    for (int coin = 0; coin < count; ++coin) {
        SpawnCoin(ent, share);
        // The balance grows here, not when the coin lands, so a coin that never arrives costs the
        // player nothing.
        moneyCount = AddMoney(moneyCount, share);
        collectMoneyCount = AddMoney(collectMoneyCount, share);
    }
}

// The coin is only the money's picture: a scene without coins or a camera still pays.
void GameController::SpawnCoin(const units::Entity& ent, std::int32_t share) {
    Random& random = GetRuntime().GetRandom();
    glm::vec3 start = ent.tr->Position();
    // Each axis gets its own factor, so the spread grows with the distance from the world's
    // origin. The three draws come before the coin is taken, which keeps the random sequence the
    // same when there is none.
    for (int axis = 0; axis < 3; ++axis) start[axis] *= random.Range(kCoinSpreadMin, kCoinSpreadMax);
    ui::FlyCoin* flyCoin = ui::TakeShowerCoin();
    if (flyCoin == nullptr) return;
    if (const camera::Camera* camera = camera::Camera::Main(GetRuntime())) {
        flyCoin->PlaceAt(glm::vec2(camera->WorldToScreenPoint(start)));
    }
    flyCoin->moneyCount = share;
}

// False means no chest was opened and nothing has changed, so the caller can go on to the normal
// result.
bool GameController::CollectChests() {
    if (openedChests.empty()) return false;
    isFighting = true;
    gameResult = true;
    playerZone->isFighting = true;
    playerZone->StopUnits();
    // Summed in 64 bits, so several large chests cannot overflow before SaturatedMoney limits the
    // total.
    std::int64_t total = 0;
    for (const units::MoneyChest* chest : openedChests) total += chest->currentMoneyCount;
    StartRoutine(ui::UIController::Instante->OpenChestPanel(SaturatedMoney(total)));
    return true;
}

// Adds to the balance only; collectMoneyCount, the battle's own total, stays as it was.
void GameController::CollectMoney(std::int64_t count) { moneyCount = AddMoney(moneyCount, count); }

}  // namespace ember::core
