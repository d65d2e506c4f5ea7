#pragma once
// What a long run of random play must never break, checked after every frame: no gesture loses or
// duplicates a unit, a unit stands on one cell at most, the balance never goes below zero, and
// the save file decodes whenever it changes. In the lobby every unit of the board is shown.
//
// A unit of level L counts as 2^(L-1) level-1 units (a merge turns two of level L into one of
// L+1), so the board's total weight stays the same through every move, swap and merge. In the
// lobby it changes only by a purchase (+1 each); across a battle it is taken afresh.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

#include "core/save/save_data.h"

namespace ember::app {

/// Where the battle cycle stands, as the scenario runner's `state` names it: "lobby", "battle",
/// "fight", "chest" (a chest payout holds the battle) or "result".
[[nodiscard]] const char* PlayPhase();

/// The board's weight: the sum of 2^(level-1) over its units.
[[nodiscard]] std::int64_t BoardWeight();

/// Whether the board (MergeGrid.allEntity) holds exactly the units of `saved`, each on its cell.
/// Returns what differs, in words, or nullopt.
[[nodiscard]] std::optional<std::string> CompareBoardWithSave(const core::SaveData& saved);

class SoakChecks {
public:
    explicit SoakChecks(std::filesystem::path saveFile) : saveFile_(std::move(saveFile)) {}

    /// The checks of one frame; the first rule broken, in words, or nullopt. The first call takes
    /// the board as it is.
    [[nodiscard]] std::optional<std::string> CheckFrame();

private:
    [[nodiscard]] std::optional<std::string> CheckBoard();
    [[nodiscard]] std::optional<std::string> CheckMoney() const;
    [[nodiscard]] std::optional<std::string> CheckSaveFile();

    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

    std::filesystem::path saveFile_;
    std::optional<std::int64_t> lastWeight_;  // null: the board was not in the lobby last frame
    std::int64_t lastPurchases_ = 0;
    std::optional<FileStamp> lastSave_;       // the save file as last decoded; null: none yet
};

}  // namespace ember::app
