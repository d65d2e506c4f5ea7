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
//
// In a data folder that cannot be written the file is read as usual and never written, moved or
// copied. Whatever start-up found that the player must know (progress not kept, a damaged save
// set aside, a save left alone) is held as one notice for the screens to show.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/save/save_data.h"
#include "core/singleton.h"

namespace ember::core {

struct SaveError;

/// What happened to the player's progress at start, for the one notice the screens show.
struct ProgressNotice {
    enum class Kind {
        None,
        NotKept,             // the data folder cannot be written; detail: why
        DamagedSetAside,     // the save was damaged and a new game starts; detail: the kept copy's file name
        SaveLeftAsItIs,      // the save cannot be read or set aside, stays, and nothing is saved; detail: why
    };
    Kind kind = Kind::None;
    std::string detail;
};

class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    /// An empty `saveFile` keeps no progress: the game starts on the new-game record and saves
    /// nothing. A non-empty `writeProblem` (why the data folder cannot be written) reads the file
    /// and never writes it.
    SaveLoadManager(GameObject& object, std::filesystem::path saveFile, std::string writeProblem = {})
        : Singleton(object), saveFile_(std::move(saveFile)), writeProblem_(std::move(writeProblem)) {}

    /// What the player must be told about their progress, as found by LoadData.
    [[nodiscard]] const ProgressNotice& Notice() const { return notice_; }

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
    void LeaveSaveAsItIs(const std::string& why);
    bool KeepFileWithUnplacedUnits();

    std::filesystem::path saveFile_;
    std::string writeProblem_;       // non-empty: the folder cannot be written; nothing is written
    ProgressNotice notice_;
    bool isSavingRefused_ = false;   // the file did not load and stays: never written over this run
    bool isRecordFromFile_ = false;  // saveData was loaded from the file, not the new game
    bool isLoadedFileKept_ = false;  // the file with the units the board left out is copied already
};

}  // namespace ember::core
