#include "merge/merge_grid.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/merge_slot.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "core/audio_manager.h"
#include "units/entity.h"

namespace ember::merge {
namespace {

constexpr glm::vec3 kBoardFacing{0.0f, 180.0f, 0.0f};      // degrees: units on the board face the camera
constexpr glm::vec3 kCloudAboveCell{0.0f, 1.0f, 0.0f};     // m: the arrival cloud over the cell
constexpr std::int32_t kTutorialMergeStep = 1;             // the tutorial step that asks for a merge
constexpr std::int32_t kDropPulseMilliseconds = 75;
constexpr std::int32_t kDropPulseAmplitude = 3;
constexpr glm::vec3 kStandingSearch{1.0f, 1.0f, 1.0f};    // m: as far as an agent's placement looks

std::size_t Slot(std::int32_t index) { return static_cast<std::size_t>(index - 1); }

void SetDragCollider(units::Entity* unit, bool enabled) {
    if (unit != nullptr && unit->dragCollider != nullptr) unit->dragCollider->SetEnabled(enabled);
}

// How a skipped save entry is named in the log: its place in the list, its name and its cell.
std::string SavedEntryText(std::size_t position, const std::optional<core::EntityData>& entry) {
    if (!entry) return fmt::format("saved unit {} (an empty entry)", position);
    return fmt::format("saved unit {} ({} in cell {})", position, entry->entityName.value_or("no name"),
                       entry->indexInMerge);
}

}  // namespace

void MergeGrid::OnCreate() {
    Singleton::OnCreate();
    for (std::size_t k = 0; k < allGridSlots.size(); ++k) {
        if (allGrid == nullptr || k >= allGrid->ChildCount()) break;
        allGridSlots[k] = allGrid->Child(k).GetComponent<MergeSlot>();
    }
}

void MergeGrid::OnStart() { PlaceSavedUnits(); }

// The save file may come from elsewhere: every entry that cannot stand on the board is left out
// with a line saying why, and the first unit claiming a cell keeps it.
void MergeGrid::PlaceSavedUnits() {
    const auto& saved = core::SaveLoadManager::Instante->saveData.allEntity;
    if (!saved) return;  // a record without a unit list is an empty board
    for (std::size_t position = 0; position < saved->size(); ++position) {
        const std::optional<core::EntityData>& entry = (*saved)[position];
        const auto skip = [&](std::string_view reason) {
            log::Linef("The {} is not placed: {}", SavedEntryText(position, entry), reason);
            hasLeftOutSavedUnits_ = true;
        };
        if (!entry) {
            skip("nothing is stored");
        } else if (!entry->entityName) {
            skip("it has no name");
        } else if (entry->indexInMerge != kFirstFreeCell && !IsCellNumber(entry->indexInMerge)) {
            skip("no such cell");
        } else if (const units::Entity* holder = EntityAt(entry->indexInMerge)) {
            skip(fmt::format("the cell already holds {}", holder->entityName));
        } else if (!HaveEmptySlots()) {
            skip("the board is full");
        } else {
            const std::int32_t before = GetEntityCount();
            AddEntity(*entry->entityName, entry->indexInMerge, false);
            if (GetEntityCount() == before) hasLeftOutSavedUnits_ = true;  // a name without a unit template
        }
    }
}

void MergeGrid::AddEntity(std::string_view _name, std::int32_t index, bool isMerging) {
    // `isMerging` here is the caller's "arrives by merge or purchase", not the board's flag.
    if (!HaveEmptySlots()) return;
    const bool isFirstFreeCell = index == kFirstFreeCell;
    if (!isFirstFreeCell && !IsCellNumber(index)) {
        log::Linef("{} is not placed: there is no cell {}", _name, index);
        return;
    }
    // Taken inactive and looked at first, so that a name without a unit template places nothing;
    // the pool has already logged "No object: " for a name without any template.
    GameObject* object = core::ObjectPooling::Instante->GetObject(_name, false);
    if (object == nullptr) return;
    auto* unit = object->GetComponent<units::Entity>();
    if (unit == nullptr) {
        log::Linef("{} is not placed: that object is no unit", _name);
        return;
    }
    object->SetActive(true);
    object->GetTransform().SetRotation(math::EulerDegrees(kBoardFacing));

    const std::int32_t cell = isFirstFreeCell ? FirstEmptyCell() : index;
    PutOnCell(*unit, cell);
    if (isFirstFreeCell) {
        unit->SetMergeIdle(true);
        if (isMerging) PlayArrivalCloud(cell);
    } else if (isMerging) {
        unit->MergeShow();
        PlayArrivalCloud(cell);
    } else {
        unit->SetMergeIdle(true);
    }
    PointMergeHand(*unit, isFirstFreeCell);
    AnnounceIfNew(_name);
    boardChanged.Announce();
}

std::int32_t MergeGrid::FirstEmptyCell() const {
    for (std::int32_t cell = 1; cell <= kCellCount; ++cell) {
        if (EntityAt(cell) == nullptr) return cell;
    }
    return kFirstFreeCell;  // not reached: callers check HaveEmptySlots first
}

void MergeGrid::PutOnCell(units::Entity& unit, std::int32_t index) {
    unit.SetAgentEnabled(false);
    unit.tr->SetPosition(allGridSlots[Slot(index)]->tr->Position());
    unit.SetAgentEnabled(true);
    allEntity[Slot(index)] = &unit;
    SetDragCollider(&unit, true);
}

void MergeGrid::PlayArrivalCloud(std::int32_t index) {
    GameObject* cloud = core::ObjectPooling::Instante->GetObject("CloudVFX", true);
    if (cloud == nullptr) return;  // the pool has said so
    cloud->GetTransform().SetPosition(allGridSlots[Slot(index)]->tr->Position() + kCloudAboveCell);
}

void MergeGrid::PointMergeHand(units::Entity& unit, bool isFirstFreeCell) {
    TutorialController& tutorial = *TutorialController::Instante;
    if (isFirstFreeCell) {
        if (tutorial.GetCurrentStep() == kTutorialMergeStep) tutorial.mergeHand->SetSecondTarget(&unit);
    } else if (!GetRuntime().GetServices().preferences.HasKey("first_tutorial")) {
        tutorial.mergeHand->firstEntity = allEntity[0];
    }
}

void MergeGrid::AnnounceIfNew(std::string_view name) {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    if (preferences.HasKey(name)) return;
    if (name != core::kFirstDragonName && name != core::kFirstMonsterName) {
        // The markers first: the screens that show the card read them.
        if (core::IsDragonCardName(name)) {
            preferences.SetInt("have_new_card_dragon", 1);
        } else if (core::IsMonsterCardName(name)) {
            preferences.SetInt("have_new_card_monster", 1);
        }
        newCardFound.Announce(name);
    }
    preferences.SetInt(name, 1);
}

void MergeGrid::SetEntityToGrid() {
    LobbyStartEvent();
    for (std::int32_t cell = 1; cell <= kCellCount; ++cell) {
        units::Entity* unit = EntityAt(cell);
        if (unit == nullptr) continue;
        if (!unit->Object().ActiveSelf()) unit->Object().SetActive(true);  // fallen in battle
        unit->SetAgentEnabled(false);
        unit->tr->SetPosition(allGridSlots[Slot(cell)]->tr->Position());
        unit->SetAgentEnabled(true);
        unit->tr->SetRotation(math::EulerDegrees(kBoardFacing));
        unit->SetMergeIdle(true);
        unit->ResetStats();
    }
}

void MergeGrid::ClearGrid() {
    for (units::Entity*& unit : allEntity) {
        if (unit == nullptr) continue;
        unit->Object().SetActive(false);
        unit = nullptr;
    }
    boardChanged.Announce();
    core::SaveLoadManager::Instante->SaveData();
}

std::int32_t MergeGrid::GetEntityCount() const {
    return static_cast<std::int32_t>(std::count_if(allEntity.begin(), allEntity.end(),
                                                   [](const units::Entity* unit) { return unit != nullptr; }));
}

std::string MergeGrid::GetMaxLevelEntity(core::EntityType entType) const {
    std::string best;
    std::int32_t bestHealth = 0;
    std::int32_t bestDamage = 0;
    for (const units::Entity* unit : allEntity) {
        if (unit == nullptr || unit->entityType != entType) continue;
        if (unit->health >= bestHealth && unit->damage >= bestDamage) {
            best = unit->entityName;
            bestHealth = unit->health;
            bestDamage = unit->damage;
        }
    }
    return best;
}

std::int32_t MergeGrid::GetAllDamage() const {
    std::int32_t sum = 0;
    for (const units::Entity* unit : allEntity) {
        if (unit != nullptr) sum += unit->damage;
    }
    return sum;
}

std::int32_t MergeGrid::GetAllHealth() const {
    std::int32_t sum = 0;
    for (const units::Entity* unit : allEntity) {
        if (unit != nullptr) sum += unit->health;
    }
    return sum;
}

void MergeGrid::LobbyStartEvent() { lobbyStarted.Announce(); }

void MergeGrid::WriteSaveRecord(core::SaveData& record) const {
    auto& units = record.allEntity.emplace();
    units.reserve(static_cast<std::size_t>(GetEntityCount()));
    for (std::size_t k = 0; k < allEntity.size(); ++k) {
        if (const units::Entity* unit = allEntity[k]) units.push_back(core::EntityData{unit->entityName, static_cast<std::int32_t>(k + 1)});
    }
}

void MergeGrid::DisableAllColliders() {
    for (units::Entity* unit : allEntity) SetDragCollider(unit, false);
}

void MergeGrid::EnableAllColliders() {
    for (units::Entity* unit : allEntity) SetDragCollider(unit, true);
}

// The navigation mesh lies up to one voxel above the ground it was built from, and a unit whose
// agent is on is held on the mesh: a glide aimed at the bare cell position would end that far
// short of it and never arrive, leaving the board animating for good. So a drop aims at the
// cell's position at the height of the mesh there.
glm::vec3 MergeGrid::StandingPoint(std::int32_t index) const {
    const glm::vec3 cell = allGridSlots[Slot(index)]->tr->Position();
    const nav::NavMesh* mesh = GetRuntime().GetServices().navigation.Mesh();
    const auto onMesh = mesh != nullptr ? mesh->NearestPoint(cell, kStandingSearch) : std::nullopt;
    return onMesh ? glm::vec3(cell.x, onMesh->y, cell.z) : cell;
}

MergeSlot* MergeGrid::SlotAt(std::int32_t index) const {
    return IsCellNumber(index) ? allGridSlots[Slot(index)] : nullptr;
}

units::Entity* MergeGrid::EntityAt(std::int32_t index) const {
    return IsCellNumber(index) ? allEntity[Slot(index)] : nullptr;
}

// ---- The drop: highlight, decision and the two animations ----

bool MergeGrid::IsMerge(std::int32_t firstIndex, std::int32_t secondIndex) const {
    const units::Entity* first = EntityAt(firstIndex);
    const units::Entity* second = EntityAt(secondIndex);
    return second != nullptr && first != nullptr && firstIndex != secondIndex &&
           first->entityName == second->entityName && !first->nextLevelEntityName.empty();
}

bool MergeGrid::IsTopLevelTwins(std::int32_t firstIndex, std::int32_t secondIndex) const {
    const units::Entity* first = EntityAt(firstIndex);
    const units::Entity* second = EntityAt(secondIndex);
    return second != nullptr && first != nullptr && firstIndex != secondIndex &&
           first->entityName == second->entityName && first->nextLevelEntityName.empty();
}

void MergeGrid::ChangeGridSlotState(std::int32_t firstIndex, std::int32_t secondIndex) {
    currentSelectIndex = firstIndex;
    const bool isGreen =
        IsMerge(firstIndex, secondIndex) || firstIndex == secondIndex || EntityAt(secondIndex) == nullptr;
    if (MergeSlot* start = SlotAt(firstIndex)) start->SetSlotState(MergeSlotState::Default, kSlotGrey);
    if (MergeSlot* target = SlotAt(secondIndex)) {
        target->SetSlotState(MergeSlotState::Dotted, isGreen ? kSlotGreen : kSlotAmber);
    }
    if (lastSelectIndex != secondIndex && lastSelectIndex != -1) {
        if (MergeSlot* previous = SlotAt(lastSelectIndex)) previous->SetSlotState(MergeSlotState::Default, kSlotGrey);
    }
    lastSelectIndex = firstIndex == secondIndex ? -1 : secondIndex;
}

void MergeGrid::ReplaceGrids(std::int32_t firstIndex, std::int32_t secondIndex) {
    // A press released before any drag frame highlighted nothing: currentSelectIndex may still be
    // the initial 0, which names no cell, and SlotAt skips it.
    if (MergeSlot* highlighted = SlotAt(lastSelectIndex != -1 ? lastSelectIndex : currentSelectIndex)) {
        highlighted->SetSlotState(MergeSlotState::Default, kSlotGrey);
    }
    EMBER_ASSERT(IsCellNumber(firstIndex) && IsCellNumber(secondIndex));  // the gesture drops between cells
    const glm::vec3 firstPosition = StandingPoint(firstIndex);
    const glm::vec3 secondPosition = StandingPoint(secondIndex);
    units::Entity* first = allEntity[Slot(firstIndex)];
    EMBER_ASSERT(first != nullptr);  // the press only starts on a unit standing on its cell

    if (isMerging) {
        first->dragPos = firstPosition;  // an earlier drop still animates: back to its own cell
    } else if (IsMerge(firstIndex, secondIndex)) {
        StartRoutine(MergeEntity(first, allEntity[Slot(secondIndex)], firstIndex, secondIndex));
    } else {
        // Twins of the top level only swap; the player is told why nothing came of the pair.
        if (IsTopLevelTwins(firstIndex, secondIndex)) topLevelTwinsDropped.Announce();
        StartRoutine(ReplaceEntity(first, allEntity[Slot(secondIndex)], firstPosition, secondPosition, firstIndex,
                                   secondIndex));
        core::AudioManager::Play(core::sounds::kDrop);
    }
    Vibrate();
}

// A move (second is null), a swap, or a return to the start cell (second is first).
Routine MergeGrid::ReplaceEntity(units::Entity* firstEntity, units::Entity* secondEntity, glm::vec3 firstPosition,
                                 glm::vec3 secondPosition, std::int32_t firstIndex, std::int32_t secondIndex) {
    isMerging = true;
    SetDragCollider(firstEntity, false);
    SetDragCollider(secondEntity, false);
    firstEntity->dragPos = secondPosition;
    if (secondEntity != nullptr) secondEntity->dragPos = firstPosition;
    allEntity[Slot(firstIndex)] = secondEntity;
    allEntity[Slot(secondIndex)] = firstEntity;

    const auto isGliding = [](const units::Entity* unit) { return unit != nullptr && unit->dragPos; };
    while (isGliding(firstEntity) || isGliding(secondEntity)) co_await EndOfFrame{};

    isMerging = false;
    SetDragCollider(firstEntity, true);
    SetDragCollider(secondEntity, true);
    EnableAllColliders();
    boardChanged.Announce();
    core::SaveLoadManager::Instante->SaveData();
}

Routine MergeGrid::MergeEntity(units::Entity* firstEntity, units::Entity* secondEntity, std::int32_t firstIndex,
                               std::int32_t secondIndex) {
    core::ObjectPooling& pool = *core::ObjectPooling::Instante;
    // Both units are given back below; without a unit of the next level to stand in their place
    // the merge would lose them, so the held unit goes back to its cell instead.
    const GameObject* nextLevel = pool.GetObject(firstEntity->nextLevelEntityName, false);
    if (nextLevel == nullptr || nextLevel->GetComponent<units::Entity>() == nullptr) {
        log::Linef("{} and {} do not merge: {} is no unit", firstEntity->entityName, secondEntity->entityName,
                   firstEntity->nextLevelEntityName);
        const glm::vec3 home = StandingPoint(firstIndex);
        co_await ReplaceEntity(firstEntity, firstEntity, home, home, firstIndex, firstIndex);
        co_return;
    }

    isMerging = true;
    firstEntity->dragPos = secondEntity->tr->Position();
    SetDragCollider(firstEntity, false);
    SetDragCollider(secondEntity, false);
    co_await EndOfFrame{};
    while (firstEntity->dragPos) co_await EndOfFrame{};  // still gliding onto the other

    isMerging = false;
    SetDragCollider(firstEntity, true);
    SetDragCollider(secondEntity, true);
    for (units::Entity* merged : {firstEntity, secondEntity}) {
        merged->tr->SetParent(pool.ObjectParent());
        merged->Object().SetActive(false);
    }
    allEntity[Slot(firstIndex)] = nullptr;
    AddEntity(firstEntity->nextLevelEntityName, secondIndex, true);
    core::AudioManager::Play(core::sounds::kMerge);
    TutorialController& tutorial = *TutorialController::Instante;
    if (tutorial.GetCurrentStep() == kTutorialMergeStep) tutorial.NextStep();
    EnableAllColliders();
    core::SaveLoadManager::Instante->SaveData();
}

void MergeGrid::Vibrate() {
    GetRuntime().GetServices().haptics.Vibrate(kDropPulseMilliseconds, kDropPulseAmplitude);
}

}  // namespace ember::merge
