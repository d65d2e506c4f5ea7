#pragma once
// The merge board: 16 cells and the unit standing in each. Entry k of the arrays belongs to
// cell k + 1; cells are numbered 1 to 16 everywhere else (save records, cell object names).
//
// The board places units in cells, rebuilds itself from the save record at start, answers
// questions about the army, announces its changes (units found for the first time, the board
// changed, the lobby shown), sells level-1 units (merge::UnitShop), and completes the drag
// gesture (merge::DragGesture): it highlights the cell under a held unit and animates a drop as
// a move, a swap or a merge (timed routines hosted here).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "core/event.h"
#include "core/save/save_data.h"
#include "core/singleton.h"
#include "core/unit_catalogue.h"
#include "merge/drag_gesture.h"
#include "merge/unit_shop.h"

namespace ember::units { class Entity; }

namespace ember::merge {

inline constexpr int kCellCount = 16;
inline constexpr std::int32_t kFirstFreeCell = -1;  // AddEntity's index for "the first empty cell"

class MergeSlot;

/// Whether `index` names a board cell (1 … 16).
constexpr bool IsCellNumber(std::int32_t index) { return index >= 1 && index <= kCellCount; }

class MergeGrid : public core::Singleton<MergeGrid> {
public:
    MergeGrid(GameObject& object, GameObject* allGrid) : Singleton(object), allGrid(allGrid) {}

    GameObject* allGrid;  // parent of the cell objects, set by the scene
    std::array<MergeSlot*, kCellCount> allGridSlots{};    // filled from allGrid's children at creation
    std::array<units::Entity*, kCellCount> allEntity{};   // borrowed: the pool owns the unit objects
    bool isDrag = false;      // the player holds a unit
    bool isMerging = false;   // a move, swap or merge animation runs
    std::int32_t currentSelectIndex = 0;   // start cell of the current drag
    std::int32_t lastSelectIndex = -1;     // cell last highlighted as a drop target; −1: none
    DragGesture dragGesture;               // hears the units' pointer (units::UnitEvents)
    UnitShop shop{*this};                  // the purchases the buy buttons and the advertisement forward

    /// A gesture or a drop animation runs: lobby actions (buying, the panels, the battle) wait.
    [[nodiscard]] bool IsBusy() const { return isDrag || isMerging; }

    /// Puts a new unit named `_name` into cell `index` (1 … 16), or into the first empty cell for
    /// kFirstFreeCell. `isMerging` (a merge or a purchase) plays the arrival; false is a rebuild.
    /// Does nothing on a full board, for an index that names no cell, or for a name that no unit
    /// template has (the pool logs "No object: " and the name). Does not save.
    void AddEntity(std::string_view _name, std::int32_t index, bool isMerging);
    /// Puts every unit back on its cell, active, idle and with fresh stats; reports "lobby_start".
    void SetEntityToGrid();
    /// Gives every unit back to the pool, empties the board and saves.
    void ClearGrid();

    /// The number of occupied cells.
    [[nodiscard]] std::int32_t GetEntityCount() const;
    [[nodiscard]] bool HaveEmptySlots() const { return GetEntityCount() < kCellCount; }
    /// The name of the strongest unit of kind `entType`: a unit replaces the best so far when
    /// neither its base health nor its base damage is lower, so the later cell wins ties. Empty
    /// when the board has no unit of that kind.
    [[nodiscard]] std::string GetMaxLevelEntity(core::EntityType entType) const;
    /// Sums of the base (not current) damage and health of the board's units.
    [[nodiscard]] std::int32_t GetAllDamage() const;
    [[nodiscard]] std::int32_t GetAllHealth() const;

    // Announced to the folders above (the levels' analytics, the screens, the save).
    core::Event<> lobbyStarted;                   // the army stands on the board again
    core::Event<std::string_view> newCardFound;   // a unit the player owns for the first time (no starter)
    core::Event<> topLevelTwinsDropped;           // two units of the top level were dropped together: no merge
    core::Event<> boardChanged;                   // a unit came, went or moved to another cell

    /// Announces lobbyStarted, for which "lobby_start" is reported.
    void LobbyStartEvent();
    /// The board's part of a save record: the unit on each cell.
    void WriteSaveRecord(core::SaveData& record) const;
    /// Switches the drag collider of every unit on the board off / on.
    void DisableAllColliders();
    void EnableAllColliders();

    /// Highlights the drop target while a unit from cell `firstIndex` is held over cell
    /// `secondIndex` (the start cell itself when the pointer is over no cell).
    void ChangeGridSlotState(std::int32_t firstIndex, std::int32_t secondIndex);
    /// Completes a drop of the unit from cell `firstIndex` on cell `secondIndex`: a merge, or a
    /// move, swap or return animated by the replace routine. Both cells must be cell numbers.
    void ReplaceGrids(std::int32_t firstIndex, std::int32_t secondIndex);

    /// The two animations of a drop; each ends with the colliders on and one save.
    Routine ReplaceEntity(units::Entity* firstEntity, units::Entity* secondEntity, glm::vec3 firstPosition,
                          glm::vec3 secondPosition, std::int32_t firstIndex, std::int32_t secondIndex);
    Routine MergeEntity(units::Entity* firstEntity, units::Entity* secondEntity, std::int32_t firstIndex,
                        std::int32_t secondIndex);

    /// The cell's slot, or null for a number that names no cell.
    [[nodiscard]] MergeSlot* SlotAt(std::int32_t index) const;
    /// The unit in the cell, or null for an empty cell or a number that names no cell.
    [[nodiscard]] units::Entity* EntityAt(std::int32_t index) const;
    /// Whether the saved unit list held units that the start left off the board (an unknown
    /// name, no such cell, a cell taken, a full board): the next save would not hold them.
    [[nodiscard]] bool HasLeftOutSavedUnits() const { return hasLeftOutSavedUnits_; }
    /// Where a unit comes to rest on cell `index` (a cell number): the cell's position, at the
    /// height of the navigation mesh when the scene has one.
    [[nodiscard]] glm::vec3 StandingPoint(std::int32_t index) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlaceSavedUnits();
    [[nodiscard]] bool IsMerge(std::int32_t firstIndex, std::int32_t secondIndex) const;
    /// Whether the two cells hold twins of the top level, which merge into nothing.
    [[nodiscard]] bool IsTopLevelTwins(std::int32_t firstIndex, std::int32_t secondIndex) const;
    [[nodiscard]] std::int32_t FirstEmptyCell() const;
    void PutOnCell(units::Entity& unit, std::int32_t index);
    void PlayArrivalCloud(std::int32_t index);
    void PointMergeHand(units::Entity& unit, bool isFirstFreeCell);
    void AnnounceIfNew(std::string_view name);
    void Vibrate();

    bool hasLeftOutSavedUnits_ = false;
};

}  // namespace ember::merge
