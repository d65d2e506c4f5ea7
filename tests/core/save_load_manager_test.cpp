#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/level_controller.h"
#include "ui/ui_controller.h"
#include "core/object_pooling.h"
#include "core/save/save_file.h"
#include "core/save_load_manager.h"
#include "merge/merge_grid.h"
#include "platform/log/log.h"
#include "platform/runtime/game_object.h"
#include "support/test_world.h"
#include "units/entity.h"

namespace ember::core {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLevels = 10;

// The save manager with the controllers it reads, on a board whose units the test places.
struct SaveWorld {
    log::LogCapture log;
    testing::TestWorld world;
    fs::path file = world.DataFolder() / "SaveData.dat";
    SaveLoadManager* manager = nullptr;

    void Start() {
        Scene& scene = world.GetScene();
        manager = &scene.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>(file);
        // An empty pool: the board's start finds no unit templates and places nothing.
        scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>(std::vector<ObjectToPool>{}, nullptr);
        scene.CreateObject("GameController").AddComponent<GameController>();
        scene.CreateObject("UIController").AddComponent<ui::UIController>();
        scene.CreateObject("LevelController").AddComponent<LevelController>(std::vector<LevelData>(kLevels));
        GameObject& board = scene.CreateObject("MergeGrid");
        board.AddComponent<merge::MergeGrid>(&scene.CreateObject("allGrid", &board));
        world.Frames(1);  // the start steps read the loaded record
    }
    void PutUnit(int cell, const std::string& name) {
        auto& unit = world.GetScene().CreateObject(name).AddComponent<units::Entity>();
        unit.entityName = name;
        merge::MergeGrid::Instante->allEntity[static_cast<std::size_t>(cell - 1)] = &unit;
    }
    SaveData Saved() const { return std::get<SaveData>(ReadSaveFile(file)); }
    int SavedLines() const {
        return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), "Game data saved!"));
    }
};

TEST(SaveLoadManager, AFirstRunStartsFromTheNewGameRecordAndSavesNothingBeforeTheTutorial) {
    SaveWorld w;
    w.Start();
    EXPECT_EQ(w.manager->saveData, DefaultSaveData());
    EXPECT_TRUE(w.log.Contains("Empty save data. Creating New"));
    EXPECT_EQ(w.world.Prefs().GetInt("vibration", 0), 1);
    EXPECT_EQ(w.world.Prefs().GetInt("sound", 0), 1);
    EXPECT_EQ(GameController::Instante->moneyCount, 600);
    EXPECT_EQ(LevelController::Instante->currentLevel, 1);

    w.manager->SaveData();
    EXPECT_FALSE(fs::exists(w.file)) << "no save until the tutorial's merge step is done";
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.manager->SaveData();
    EXPECT_TRUE(fs::exists(w.file));
    EXPECT_EQ(w.SavedLines(), 1);
}

TEST(SaveLoadManager, SettingsThatExistAreLeftAlone) {
    SaveWorld w;
    w.world.Prefs().SetInt("sound", 0);
    w.Start();
    EXPECT_EQ(w.world.Prefs().GetInt("sound", 1), 0);
    EXPECT_EQ(w.world.Prefs().GetInt("vibration", 0), 1);
}

TEST(SaveLoadManager, TheRecordIsBuiltFromTheLiveControllersInCellOrder) {
    SaveWorld w;
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    GameController::Instante->moneyCount = 1234;
    GameController::Instante->moneyVisible = 99;  // the display trails; the real balance is saved
    LevelController::Instante->currentLevel = 4;
    LevelController::Instante->levelLoop = 2;
    LevelController::Instante->globalCurrentLevel = 14;
    w.manager->SaveData();
    EXPECT_EQ(w.Saved().allEntity->size(), 0u) << "an empty board writes an empty array";

    w.PutUnit(16, "MonsterLVL3");
    w.PutUnit(3, "DragonLVL2");
    w.manager->SaveData();
    w.manager->SaveData();  // twice in a row: the same file
    const SaveData saved = w.Saved();
    EXPECT_EQ(saved.money, 1234);
    EXPECT_EQ(saved.level, 4);
    EXPECT_EQ(saved.levelLoop, 2);
    EXPECT_EQ(saved.globalCurrentLevel, 14);
    const std::vector<std::optional<EntityData>> expected{EntityData{"DragonLVL2", 3}, EntityData{"MonsterLVL3", 16}};
    EXPECT_EQ(*saved.allEntity, expected);
    EXPECT_EQ(w.manager->saveData, DefaultSaveData()) << "saving leaves the loaded record alone";
}

TEST(SaveLoadManager, AFileFromAnEarlierRunIsLoaded) {
    SaveWorld w;
    SaveData record = DefaultSaveData();
    record.money = 42;
    record.level = 3;
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    w.Start();
    EXPECT_EQ(w.manager->saveData, record);
    EXPECT_TRUE(w.log.Contains("Game data loaded!"));
    EXPECT_EQ(GameController::Instante->moneyCount, 42);
    EXPECT_EQ(LevelController::Instante->currentLevel, 3);
}

TEST(SaveLoadManager, ADamagedFileIsKeptAsideAndTheGameStartsFresh) {
    SaveWorld w;
    std::ofstream(w.file, std::ios::binary) << "not a save file at all";
    w.Start();
    EXPECT_EQ(w.manager->saveData, DefaultSaveData());
    EXPECT_TRUE(w.log.Contains("The save file cannot be read"));
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(w.world.DataFolder())) {
        keptAside |= entry.path().filename().string().starts_with("SaveData.dat.corrupt-");
    }
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(fs::exists(w.file));
}

TEST(SaveLoadManager, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
    SaveWorld w;
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.file = w.world.DataFolder() / "not-a-folder" / "SaveData.dat";
    std::ofstream(w.world.DataFolder() / "not-a-folder") << "a file where the folder should be";
    w.Start();
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 0);
    EXPECT_TRUE(w.log.Contains("Game data not saved"));
}

}  // namespace
}  // namespace ember::core
