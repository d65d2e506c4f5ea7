#pragma once
// Reads the save file once, in its creation step, and writes it whole at the game's save moments.
// Nothing is written until the first-run tutorial has finished its merge step (the preference
// "first_tutorial" exists), so a player who leaves during it starts again from the new game; a
// file that loads therefore sets that key again when the preferences have lost it.
//
// A file that was there and did not load is never written over: a damaged one is set aside and
// the game starts fresh; when it cannot be set aside, or cannot be read at all (no permission,
// not a regular file), it stays where it is and nothing is saved for the rest of the run. A file
// holding units the board could not place is copied beside itself before the first save that
// leaves them out.
#include <filesystem>
#include <functional>
#include <vector>

#include "core/save/save_data.h"
#include "core/singleton.h"

namespace ember::core {

struct SaveError;

class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    /// An empty `saveFile` keeps no progress: the game starts on the new-game record and saves
    /// nothing (a data folder that cannot be written; the program has said so once).
    SaveLoadManager(GameObject& object, std::filesystem::path saveFile)
        : Singleton(object), saveFile_(std::move(saveFile)) {}

    /// The record as loaded at start; saving builds a new record and leaves this one alone.
    core::SaveData saveData;

    /// The owners of the saved values, set by the scene: each writes its part of a new record
    /// (the money, the level position, the board), in order.
    std::vector<std::function<void(core::SaveData&)>> recordWriters;
    /// Whether the board left saved units out at start (set by the scene; none: it did not).
    std::function<bool()> hasLeftOutSavedUnits;

    void LoadData();
    /// Writes the board, the money and the level position, durably; the old file stays when the
    /// write fails (the log says why).
    void SaveData();

protected:
    void OnCreate() override;

private:
    [[nodiscard]] core::SaveData BuildRecord() const;
    void EnsureSettingKeys();
    void MarkTutorialDone();
    void SetDamagedFileAside(const SaveError& error);
    bool KeepFileWithUnplacedUnits();

    std::filesystem::path saveFile_;
    bool isSavingRefused_ = false;   // the file did not load and stays: never written over this run
    bool isRecordFromFile_ = false;  // saveData was loaded from the file, not the new game
    bool isLoadedFileKept_ = false;  // the file with the units the board left out is copied already
};

}  // namespace ember::core
