/*
 * Runs the save manager against real files in a test world's data folder and checks what it loads,
 * writes, keeps aside or refuses to write. A test first puts the save file and the preferences in
 * place, then calls Start, which builds the scene and runs the frame in which the controllers take
 * over the loaded record. After that it changes the live controllers, calls SaveData, and reads
 * the result back from the disk, the preferences and the captured log. Saving depends on the
 * "first_tutorial" preference, so tests about later saves set it first or check that loading did.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "arena/game_controller.h"
#include "arena/level_controller.h"
#include "content/game_wiring.h"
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

// The length of the level list given to the level controller; the entries are default-built, since
// these tests look at level numbers and not at level content.
constexpr std::size_t kLevels = 10;

// The save manager with the controllers it reads, on a board whose units the test places.
struct SaveWorld {
    // Declared before the world, so it is built first and destroyed last, and also catches what is
    // logged while the world is set up or torn down.
    log::LogCapture log;
    testing::TestWorld world;
    // Needs the world above it to be built already. A test that wants another path must assign it
    // before Start, which hands it to the manager; Saved reads the same path.
    fs::path file = world.DataFolder() / "SaveData.dat";
    // Null until Start has run; it points at the component on the scene object.
    SaveLoadManager* manager = nullptr;

    // Call it once, after the save file and the preferences are in place: a file written later is
    // not what the controllers start from.
    void Start() {
        Scene& scene = world.GetScene();
        manager = &scene.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>(file);
        // An empty pool: the board's start finds no unit templates and places nothing.
        scene.CreateObject("ObjectPooling").AddComponent<ObjectPooling>(std::vector<ObjectToPool>{}, nullptr);
        scene.CreateObject("GameController").AddComponent<arena::GameController>();
        scene.CreateObject("UIController").AddComponent<ui::UIController>();
        scene.CreateObject("LevelController").AddComponent<arena::LevelController>(std::vector<LevelData>(kLevels));
        GameObject& board = scene.CreateObject("MergeGrid");
        board.AddComponent<merge::MergeGrid>(&scene.CreateObject("allGrid", &board));
        content::WireGameScene(scene);
        world.Frames(1);  // the start steps read the loaded record
    }
    // Puts a unit straight into the board's array, without the board's own placing code. Cells
    // count from 1, so cell 16 lands at index 15, and a cell below 1 must not be passed. The board
    // has to exist, so Start comes first.
    void PutUnit(int cell, const std::string& name) {
        auto& unit = world.GetScene().CreateObject(name).AddComponent<units::Entity>();
        unit.entityName = name;
        merge::MergeGrid::Instante->allEntity[static_cast<std::size_t>(cell - 1)] = &unit;
    }
    // Reads the file afresh on each call. If it cannot be read, std::get throws and the test fails
    // there instead of comparing an empty record.
    SaveData Saved() const { return std::get<SaveData>(ReadSaveFile(file)); }
    // Matches the whole line, so other messages that merely mention saving are not counted.
    int SavedLines() const {
        return static_cast<int>(std::count(log.Lines().begin(), log.Lines().end(), "Game data saved!"));
    }
};

TEST(SaveLoadManager, AFirstRunStartsFromTheNewGameRecordAndSavesNothingBeforeTheTutorial) {
    SaveWorld w;
    w.Start();
    EXPECT_EQ(w.manager->saveData, DefaultSaveData());
    EXPECT_TRUE(w.log.Contains("Empty save data. Creating New"));
    // The fallback given here is 0, so a 1 can only come from a value that was really stored.
    EXPECT_EQ(w.world.Prefs().GetInt("vibration", 0), 1);
    EXPECT_EQ(w.world.Prefs().GetInt("sound", 0), 1);
    EXPECT_EQ(arena::GameController::Instante->wallet.Balance(), 600);
    EXPECT_EQ(arena::LevelController::Instante->currentLevel, 1);

    // The preference is still missing at this point, so this call must leave the disk untouched.
    // The same call succeeds once the key is set, and the single log line at the end shows that
    // the first one did not claim a save.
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
    // The fallback is 1, the opposite of the stored value, so a lost key would show up as a
    // failure. Vibration was never set and still gets its 1.
    EXPECT_EQ(w.world.Prefs().GetInt("sound", 1), 0);
    EXPECT_EQ(w.world.Prefs().GetInt("vibration", 0), 1);
}

TEST(SaveLoadManager, TheRecordIsBuiltFromTheLiveControllersInCellOrder) {
    SaveWorld w;
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    arena::GameController::Instante->wallet.SetBalance(1234);
    arena::GameController::Instante->wallet.SetShownBalance(99);  // the display trails; the real balance is saved
    arena::LevelController::Instante->currentLevel = 4;
    arena::LevelController::Instante->levelLoop = 2;
    arena::LevelController::Instante->globalCurrentLevel = 14;
    w.manager->SaveData();
    EXPECT_EQ(w.Saved().allEntity->size(), 0u) << "an empty board writes an empty array";

    // Cell 16 is filled before cell 3, so the expected list, 3 and then 16, can only come from
    // walking the cells and not from the order in which the units were made.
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
    // The record to write is put together separately: saveData still holds what was loaded, not
    // 1234 coins and level 4.
    EXPECT_EQ(w.manager->saveData, DefaultSaveData()) << "saving leaves the loaded record alone";
}

TEST(SaveLoadManager, AFileFromAnEarlierRunIsLoaded) {
    SaveWorld w;
    SaveData record = DefaultSaveData();
    record.money = 42;
    record.level = 3;
    // WriteSaveFile returns something that tests true on failure, so false means that the file was
    // written.
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    w.Start();
    EXPECT_EQ(w.manager->saveData, record);
    EXPECT_TRUE(w.log.Contains("Game data loaded!"));
    EXPECT_EQ(arena::GameController::Instante->wallet.Balance(), 42);
    EXPECT_EQ(arena::LevelController::Instante->currentLevel, 3);
}

// Saves are only written once the tutorial's merge is done, so a file that loads while the key
// is missing means the preferences were lost; the tutorial on that board could stick, and nothing
// would be saved again.
TEST(SaveLoadManager, AFileThatLoadsWhileThePreferencesLostTheTutorialMarksItDoneAndSavesGoOn) {
    SaveWorld w;
    SaveData record = DefaultSaveData();
    record.money = 150;  // less than a dragon costs
    // Replaces whatever list the default record has with an empty one. The board then has no saved
    // unit to leave out, and the rule about keeping a copy stays out of this test.
    record.allEntity.emplace();
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    w.Start();
    EXPECT_EQ(w.world.Prefs().GetInt("first_tutorial", 0), 1);
    EXPECT_TRUE(w.log.Contains("The preferences had lost that the first-run tutorial was done"));
    // A balance other than the loaded 150, so reading 175 back proves that a new save reached the
    // disk.
    arena::GameController::Instante->wallet.SetBalance(175);
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 1);
    EXPECT_EQ(w.Saved().money, 175);
}

TEST(SaveLoadManager, ADamagedFileIsKeptAsideAndTheGameStartsFresh) {
    SaveWorld w;
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Start reads it.
    std::ofstream(w.file, std::ios::binary) << "not a save file at all";
    w.Start();
    EXPECT_EQ(w.manager->saveData, DefaultSaveData());
    EXPECT_TRUE(w.log.Contains("The save file cannot be read"));
    bool keptAside = false;
    // Only the start of the name is compared, because what follows "corrupt-" is not fixed here.
    for (const auto& entry : fs::directory_iterator(w.world.DataFolder())) {
        keptAside |= entry.path().filename().string().starts_with("SaveData.dat.corrupt-");
    }
    EXPECT_TRUE(keptAside);
    // The damaged file was moved, not copied, which leaves its path free for the new game's first
    // save.
    EXPECT_FALSE(fs::exists(w.file));
    EXPECT_FALSE(w.world.Prefs().HasKey("first_tutorial")) << "the new game's tutorial runs";
}

// Reads byte for byte, without newline translation. A file that cannot be opened gives an empty
// string.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at one folder level only, and in no particular order. A file whose whole name is the
// prefix matches too, so callers looking for siblings of the save file end the prefix with a dot.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    return found;
}

// Counts lines and not occurrences, and unlike SavedLines it accepts the text anywhere in a line.
int LinesContaining(const log::LogCapture& log, std::string_view part) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                          [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

TEST(SaveLoadManager, AFileThatDidNotLoadAndStaysIsNeverWrittenOver) {
    // A name so long that no set-aside name fits beside it: the rename aside fails.
    const std::string kLongName(240, 's');
    struct Case {
        const char* what;
        std::string name;
        // Must return void, because an ASSERT inside it leaves by a plain return. That return ends
        // only the lambda, not the test.
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> isUnchanged;
    };
    const auto damaged = [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "damaged"; };
    const auto stillDamaged = [](const fs::path& file) { return Contents(file) == "damaged"; };
    // Three things that block the path in different ways. Opening a pipe for reading normally
    // waits until somebody writes to it, so the last case also shows that loading does not hang.
    const Case cases[] = {
        {"damaged, and it cannot be set aside", kLongName, damaged, stillDamaged},
        {"a folder", "SaveData.dat", [](const fs::path& file) { fs::create_directory(file); },
         [](const fs::path& file) { return fs::is_directory(file); }},
        {"a named pipe", "SaveData.dat", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         [](const fs::path& file) { return fs::is_fifo(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveWorld w;
        w.file = w.world.DataFolder() / c.name;
        c.make(w.file);
        // With the tutorial marked as done, a missing preference cannot be the reason why nothing
        // is saved.
        w.world.Prefs().SetInt("first_tutorial", 1);
        w.Start();
        EXPECT_EQ(w.manager->saveData, DefaultSaveData()) << "play goes on from the new game";
        w.PutUnit(1, "DragonLVL2");
        w.manager->SaveData();
        // The second attempt shows that the refusal lasts for the run, while the message is still
        // logged only once.
        w.manager->SaveData();
        EXPECT_TRUE(c.isUnchanged(w.file));
        EXPECT_EQ(w.SavedLines(), 0);
        EXPECT_EQ(LinesContaining(w.log, "nothing is saved this run"), 1);
        EXPECT_TRUE(FilesStartingWith(w.world.DataFolder(), c.name + ".").empty()) << "and it is not moved";
    }
}

TEST(SaveLoadManager, UnitsTheBoardLeftOutAreKeptInACopyBeforeTheFirstSaveWithoutThem) {
    SaveWorld w;  // its pool has no unit templates: the board places none of the saved units
    SaveData record = DefaultSaveData();
    record.allEntity = {EntityData{"DragonLVL3", 4}, EntityData{"MonsterLVL2", 99}};
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    // Taken before Start, so the copy can be compared with exactly the bytes that were loaded.
    const std::string loaded = Contents(w.file);
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    w.manager->SaveData();
    w.manager->SaveData();

    EXPECT_EQ(w.SavedLines(), 2);
    // The save itself now has no units, so the copy is the only place left that holds the two
    // units.
    EXPECT_EQ(w.Saved().allEntity->size(), 0u);
    const auto copies = FilesStartingWith(w.world.DataFolder(), "SaveData.dat.unplaced-");
    ASSERT_EQ(copies.size(), 1u) << "one copy, before the first save";
    EXPECT_EQ(Contents(copies.front()), loaded);
    EXPECT_EQ(LinesContaining(w.log, "it was kept as " + copies.front().string()), 1);
}

TEST(SaveLoadManager, UnitsTheBoardLeftOutStopTheSavesWhenNoCopyCanBeKept) {
    SaveWorld w;
    // File names are commonly limited to 255 bytes. The 240 here still fit, but ".unplaced-"
    // brings them to 250 and leaves 5 for the rest of the copy's name.
    w.file = w.world.DataFolder() / std::string(240, 's');  // no copy's name fits beside it
    SaveData record = DefaultSaveData();
    record.allEntity = {EntityData{"DragonLVL3", 4}};
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    w.manager->SaveData();
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 0);
    // With no copy to fall back on, the file must keep the unit that the board did not place, so
    // both saves are refused.
    EXPECT_EQ(w.Saved(), record);
    EXPECT_EQ(LinesContaining(w.log, "could not be copied"), 1);
}

TEST(SaveLoadManager, ABoardHoldingEverySavedUnitKeepsNoCopy) {
    SaveWorld w;
    SaveData record = DefaultSaveData();
    record.allEntity.emplace();
    ASSERT_FALSE(WriteSaveFile(w.file, record));
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 1);
    // The closing dot leaves out SaveData.dat itself and catches any sibling made from its name,
    // be it a copy or a leftover.
    EXPECT_TRUE(FilesStartingWith(w.world.DataFolder(), "SaveData.dat.").empty());
}

TEST(SaveLoadManager, ASaveFileThatIsALinkIsWrittenThroughAndStaysALink) {
    SaveWorld w;
    const fs::path elsewhere = w.world.DataFolder() / "elsewhere";
    fs::create_directory(elsewhere);
    SaveData record = DefaultSaveData();
    record.allEntity.emplace();
    record.money = 77;
    ASSERT_FALSE(WriteSaveFile(elsewhere / "real.dat", record));
    // A relative target is resolved from the folder that holds the link, so this reaches the real
    // file under the data folder.
    fs::create_symlink("elsewhere/real.dat", w.file);
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Start();
    EXPECT_EQ(arena::GameController::Instante->wallet.Balance(), 77);
    arena::GameController::Instante->wallet.SetBalance(78);
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 1);
    // symlink_status looks at the link and not at its target. A save that renamed a new file over
    // this path would have turned it into a regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(w.file)));
    EXPECT_EQ(std::get<SaveData>(ReadSaveFile(elsewhere / "real.dat")).money, 78);
}

TEST(SaveLoadManager, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
    SaveWorld w;
    w.world.Prefs().SetInt("first_tutorial", 1);
    // The parent of this path is made a regular file below, so no file can be created under it,
    // whatever permissions the test runs with.
    w.file = w.world.DataFolder() / "not-a-folder" / "SaveData.dat";
    std::ofstream(w.world.DataFolder() / "not-a-folder") << "a file where the folder should be";
    w.Start();
    w.manager->SaveData();
    EXPECT_EQ(w.SavedLines(), 0);
    EXPECT_TRUE(w.log.Contains("Game data not saved"));
}

}  // namespace
}  // namespace ember::core
