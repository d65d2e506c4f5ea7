#include "core/save_load_manager.h"

#include "core/save/save_file.h"
#include "platform/files/set_aside.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"

namespace ember::core {

void SaveLoadManager::OnCreate() {
    Singleton::OnCreate();
    LoadData();
}

void SaveLoadManager::EnsureSettingKeys() {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    if (!preferences.HasKey("vibration")) preferences.SetInt("vibration", 1);
    if (!preferences.HasKey("sound")) preferences.SetInt("sound", 1);
}

void SaveLoadManager::LoadData() {
    EnsureSettingKeys();
    if (!writeProblem_.empty()) notice_ = {ProgressNotice::Kind::NotKept, writeProblem_};
    if (saveFile_.empty()) {
        saveData = DefaultSaveData();
        return;
    }
    SaveFileRead read = ReadSaveFile(saveFile_);
    if (auto* loaded = std::get_if<core::SaveData>(&read)) {
        saveData = std::move(*loaded);
        isRecordFromFile_ = true;
        log::Line("Game data loaded!");
        MarkTutorialDone();
        return;
    }
    if (auto* error = std::get_if<SaveError>(&read)) {
        if (error->kind == SaveErrorKind::Unreadable) {
            // Not known to be damaged: it may hold the player's progress, so it is left alone.
            log::Linef("The save file cannot be read: {}; it stays as it is and nothing is saved this run",
                       error->Text());
            isSavingRefused_ = true;
            LeaveSaveAsItIs(error->Text());
        } else if (!writeProblem_.empty()) {
            log::Linef("The save file cannot be read: {}; it stays as it is", error->Text());  // nothing is written here
        } else {
            SetDamagedFileAside(*error);
        }
    }
    saveData = DefaultSaveData();
    log::Line("Empty save data. Creating New");
}

// A save file is only ever written once the tutorial's merge is done, so one that loads means the
// tutorial is over even when the preferences lost the key (a new or damaged preferences file).
// Without this the tutorial would start on the saved board, where it can stick (a full board, too
// little money for its dragon), and nothing would be saved again.
void SaveLoadManager::MarkTutorialDone() {
    prefs::Preferences& preferences = GetRuntime().GetServices().preferences;
    if (preferences.HasKey("first_tutorial")) return;
    preferences.SetInt("first_tutorial", 1);
    log::Line("The preferences had lost that the first-run tutorial was done; it is marked done again");
}

// A damaged save is kept aside for a look later, never overwritten by the next save.
void SaveLoadManager::SetDamagedFileAside(const SaveError& error) {
    log::Linef("The save file cannot be read: {}", error.Text());
    auto aside = files::SetAsideDamagedFile(saveFile_);
    if (auto* path = std::get_if<std::filesystem::path>(&aside)) {
        log::Linef("The damaged save file was kept as {}", path->string());
        notice_ = {ProgressNotice::Kind::DamagedSetAside, path->filename().string()};
        return;
    }
    log::Linef("The damaged save file could not be kept aside: {}; it stays as it is and nothing is saved this run",
               std::get<files::SetAsideError>(aside).reason);
    isSavingRefused_ = true;
    LeaveSaveAsItIs(error.Text());
}

// A folder that cannot be written says so already, and that covers this file too.
void SaveLoadManager::LeaveSaveAsItIs(const std::string& why) {
    if (notice_.kind == ProgressNotice::Kind::None) notice_ = {ProgressNotice::Kind::SaveLeftAsItIs, why};
}

// The board leaves out saved units it cannot place (an unknown name, no such cell): the next save
// would lose them for good, so the file as loaded is copied beside itself first.
bool SaveLoadManager::KeepFileWithUnplacedUnits() {
    if (!isRecordFromFile_ || isLoadedFileKept_ || !hasLeftOutSavedUnits || !hasLeftOutSavedUnits()) return true;
    auto kept = files::KeepCopyBeside(saveFile_, "unplaced");
    if (auto* path = std::get_if<std::filesystem::path>(&kept)) {
        log::Linef("The save file holds units that are not on the board; it was kept as {}", path->string());
        isLoadedFileKept_ = true;
        return true;
    }
    log::Linef("The save file holds units that are not on the board and could not be copied: {}; "
               "nothing is saved this run",
               std::get<files::SetAsideError>(kept).reason);
    isSavingRefused_ = true;
    return false;
}

core::SaveData SaveLoadManager::BuildRecord() const {
    core::SaveData record;
    for (const auto& write : recordWriters) write(record);
    return record;
}

void SaveLoadManager::SaveData() {
    if (saveFile_.empty() || !writeProblem_.empty() || isSavingRefused_ || !GetRuntime().GetServices().preferences.HasKey("first_tutorial")) return;
    if (!KeepFileWithUnplacedUnits()) return;
    if (auto error = WriteSaveFile(saveFile_, BuildRecord())) {
        log::Linef("Game data not saved: {}", error->Text());
        return;
    }
    log::Line("Game data saved!");
}

}  // namespace ember::core
