/*
 * Reads the live board, wallet and save file and returns the first broken rule as a sentence.
 * CheckFrame runs the board, money and save checks in that order, each reached only when those
 * before it pass. The board and save checks compare with members kept from earlier calls (weight,
 * purchase count, file stamp), so one SoakChecks object must follow the whole run. The free
 * functions keep no state and read the singletons afresh.
 */
#include "app/monkey/soak_checks.h"

#include <sys/stat.h>

#include <array>
#include <string_view>
#include <variant>

#include <fmt/format.h>

#include "arena/circle_zone.h"
#include "arena/game_controller.h"
#include "core/save/save_file.h"
#include "merge/merge_grid.h"
#include "platform/runtime/game_object.h"
#include "units/entity.h"

namespace ember::app {
namespace {

// Level 1 gives 1 << 0 = 1 and level 4 gives 1 << 3 = 8. The level number must be at least 1, as a
// negative shift count is undefined.
std::int64_t WeightOf(const units::Entity& unit) { return std::int64_t{1} << (core::LevelNumber(unit.entityLVL) - 1); }

// Between two lobby frames only a purchase may change the board.
bool IsInLobby() { return std::string_view(PlayPhase()) == "lobby"; }

std::int64_t Purchases() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    return grid != nullptr ? grid->shop.UnitsBoughtCount() : 0;
}

// An empty name marks a free cell and is left out. Cells count from 1, so names at indices 0 and 3
// give "1:A 4:B".
std::string CellList(const std::array<std::string, merge::kCellCount>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        list += fmt::format("{}{}:{}", list.empty() ? "" : " ", i + 1, names[i]);
    }
    return list.empty() ? "empty" : list;
}

}  // namespace

const char* PlayPhase() {
    const arena::GameController* game = arena::GameController::Instante;
    return game != nullptr ? arena::GamePhaseName(game->Phase()) : "lobby";
}

std::int64_t BoardWeight() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr) return 0;
    std::int64_t weight = 0;
    for (const units::Entity* unit : grid->allEntity) {
        if (unit != nullptr) weight += WeightOf(*unit);
    }
    return weight;
}

std::optional<std::string> CompareBoardWithSave(const core::SaveData& saved) {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr) return "there is no merge board";
    std::array<std::string, merge::kCellCount> want{}, have{};
    if (saved.allEntity) {
        for (const auto& entry : *saved.allEntity) {
            // Entries without a value, a name or a valid cell number are passed over; the cell
            // test also keeps the index inside the array, as cell 1 goes to want[0]. If two
            // entries name one cell, the later one counts.
            if (!entry || !entry->entityName || !merge::IsCellNumber(entry->indexInMerge)) continue;
            want[static_cast<std::size_t>(entry->indexInMerge - 1)] = *entry->entityName;
        }
    }
    for (std::size_t i = 0; i < have.size(); ++i) {
        if (grid->allEntity[i] != nullptr) have[i] = grid->allEntity[i]->entityName;
    }
    if (want == have) return std::nullopt;
    return fmt::format("the board holds {} but the save holds {}", CellList(have), CellList(want));
}

std::optional<std::string> SoakChecks::CheckFrame() {
    if (auto fault = CheckBoard()) return fault;
    if (auto fault = CheckMoney()) return fault;
    return CheckSaveFile();
}

std::optional<std::string> SoakChecks::CheckBoard() {
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr) return std::nullopt;
    for (std::size_t i = 0; i < grid->allEntity.size(); ++i) {
        const units::Entity* unit = grid->allEntity[i];
        if (unit == nullptr) continue;
        // Starting at i + 1 meets each pair of cells once. This runs before the lobby test, so the
        // rule holds during a battle too.
        for (std::size_t j = i + 1; j < grid->allEntity.size(); ++j) {
            if (grid->allEntity[j] == unit) {
                return fmt::format("{} stands on cells {} and {} at once", unit->entityName, i + 1, j + 1);
            }
        }
    }
    const std::int64_t purchases = Purchases();
    if (!IsInLobby()) {
        lastWeight_.reset();  // a battle may change the army: the lobby after it starts afresh
        lastPurchases_ = purchases;
        return std::nullopt;
    }
    for (std::size_t i = 0; i < grid->allEntity.size(); ++i) {
        const units::Entity* unit = grid->allEntity[i];
        if (unit != nullptr && !unit->Object().ActiveInHierarchy()) {
            return fmt::format("{} on cell {} is hidden in the lobby", unit->entityName, i + 1);
        }
    }
    const std::int64_t weight = BoardWeight();
    const std::int64_t bought = purchases - lastPurchases_;
    std::optional<std::string> fault;
    // A weight of 6 and one purchase must give 7. Merging two level-2 units changes nothing, since
    // 2 + 2 = 4 is the weight of level 3. Without a weight from the frame before, this frame only
    // sets the base.
    if (lastWeight_ && weight != *lastWeight_ + bought) {
        fault = fmt::format("the board's weight went from {} to {} with {} unit(s) bought (a unit {})", *lastWeight_,
                            weight, bought, weight < *lastWeight_ + bought ? "lost" : "duplicated");
    }
    // Stored even after a fault, so the next frame is measured from the new weight and one loss is
    // reported once.
    lastWeight_ = weight;
    lastPurchases_ = purchases;
    return fault;
}

std::optional<std::string> SoakChecks::CheckMoney() const {
    const arena::GameController* game = arena::GameController::Instante;
    if (game == nullptr) return std::nullopt;
    if (game->wallet.Balance() < 0) return fmt::format("the balance is {}", game->wallet.Balance());
    if (game->wallet.ShownBalance() < 0) return fmt::format("the balance shown is {}", game->wallet.ShownBalance());
    return std::nullopt;
}

// Decoded whenever the file changes (another inode after the rename, or another size or time):
// every state the file is ever left in is read once.
std::optional<std::string> SoakChecks::CheckSaveFile() {
    struct stat info {};
    if (::stat(saveFile_.c_str(), &info) != 0) {
        if (lastSave_) return fmt::format("the save file {} is gone", saveFile_.string());
        return std::nullopt;  // a new game has not saved yet
    }
    // The stamp is taken before the file is read. If a new save replaces the file in between, the
    // next stat differs from this stamp and the file is decoded again.
    const FileStamp stamp{.device = info.st_dev,
                          .inode = info.st_ino,
                          .size = info.st_size,
                          .modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
    if (lastSave_ == stamp) return std::nullopt;
    const core::SaveFileRead read = core::ReadSaveFile(saveFile_);
    if (const auto* error = std::get_if<core::SaveError>(&read)) {
        return fmt::format("the save file does not decode: {}", error->Text());
    }
    if (std::holds_alternative<core::SaveFileMissing>(read)) return std::nullopt;  // gone between the two calls
    // Set only after a successful decode, so an unreadable file is tried again on the next call.
    // Set before the comparison below, so a save skipped while the board was busy is not compared
    // later with a board that has moved on.
    lastSave_ = stamp;
    // A save written in the lobby with no gesture under way is the board at rest: what the next
    // start lays out. (In a battle the board's units are lent to the arena.)
    const merge::MergeGrid* grid = merge::MergeGrid::Instante;
    if (grid == nullptr || grid->IsBusy() || !IsInLobby()) return std::nullopt;
    if (auto difference = CompareBoardWithSave(std::get<core::SaveData>(read))) {
        return "a save written at rest differs from the board: " + *difference;
    }
    return std::nullopt;
}

}  // namespace ember::app
