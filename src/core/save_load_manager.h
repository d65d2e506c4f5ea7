#pragma once
// Reads the save file once, in its creation step, and writes it whole at the game's save moments.
// Nothing is written until the first-run tutorial has finished its merge step (the preference
// "first_tutorial" exists), so a player who leaves during it starts again from the new game.
#include <filesystem>

#include "core/save/save_data.h"
#include "core/singleton.h"

namespace ember::core {

class SaveLoadManager : public Singleton<SaveLoadManager> {
public:
    SaveLoadManager(GameObject& object, std::filesystem::path saveFile)
        : Singleton(object), saveFile_(std::move(saveFile)) {}

    /// The record as loaded at start; saving builds a new record and leaves this one alone.
    core::SaveData saveData;

    void LoadData();
    /// Writes the board, the money and the level position, durably; the old file stays when the
    /// write fails (the log says why).
    void SaveData();

protected:
    void OnCreate() override;

private:
    [[nodiscard]] core::SaveData BuildRecord() const;
    void EnsureSettingKeys();

    std::filesystem::path saveFile_;
};

}  // namespace ember::core
