// The soak run's checks on a real board: a planted fault of each kind is named, and what the game
// does on its own (buying, merging, saving) breaks no rule.
#include "app/monkey/soak_checks.h"

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "arena/game_controller.h"
#include "core/save/save_file.h"
#include "merge/board_world.h"
#include "platform/runtime/game_object.h"
#include "units/entity.h"
#include "ui/ui_controller.h"

namespace ember::app {
namespace {

using merge::test::BoardWorld;

// Two level 1 dragons on cells 1 and 2 and two level 3 monsters on cells 5 and 6. A unit weighs 1
// at level 1 and doubles with each level, so the board weighs 1 + 1 + 4 + 4 = 10, the figure the
// fault messages below start from.
core::SaveData TwoPairs() {
    core::SaveData save = core::DefaultSaveData();
    save.money = 1000;
    save.allEntity = {{{"DragonLVL1", 1}}, {{"DragonLVL1", 2}}, {{"MonsterLVL3", 5}}, {{"MonsterLVL3", 6}}};
    return save;
}

TEST(SoakChecks, EachPlantedFaultIsNamed) {
    struct Case {
        const char* name;
        // Returns void because a plant may use ASSERT_ macros, which leave the enclosing function
        // with a bare return.
        std::function<void(BoardWorld&)> plant;
        const char* want;  // a part of the message
    };
    // Cells count from 1 and allEntity from 0: index 4 is cell 5. Clearing it takes a weight of 4
    // away, 10 to 6, while an extra DragonLVL2 adds 2, 10 to 12.
    const Case kCases[] = {
        {"a unit on two cells", [](BoardWorld& w) { w.Grid().allEntity[9] = w.Grid().allEntity[4]; }, "MonsterLVL3 stands on cells 5 and 10"},
        {"a unit gone", [](BoardWorld& w) { w.Grid().allEntity[4] = nullptr; }, "went from 10 to 6 with 0 unit(s) bought (a unit lost)"},
        {"a unit from nowhere", [](BoardWorld& w) { w.Grid().AddEntity("DragonLVL2", 12, false); }, "went from 10 to 12 with 0 unit(s) bought (a unit duplicated)"},
        {"a unit hidden", [](BoardWorld& w) { w.Grid().allEntity[5]->Object().SetActive(false); }, "MonsterLVL3 on cell 6 is hidden in the lobby"},
        {"a negative balance", [](BoardWorld&) { arena::GameController::Instante->wallet.SetBalance(-200); }, "the balance is -200"},
        {"a save that does not decode", [](BoardWorld& w) { std::ofstream(w.world.DataFolder() / "SaveData.dat") << "not a save"; }, "the save file does not decode"},
        {"a save unlike the board", [](BoardWorld& w) {
             core::SaveData other = TwoPairs();
             // Drops the monster on cell 6, so the file still decodes but holds three units
             // against the board's four.
             other.allEntity->pop_back();
             ASSERT_FALSE(core::WriteSaveFile(w.world.DataFolder() / "SaveData.dat", other));
         }, "a save written at rest differs from the board: the board holds 1:DragonLVL1 2:DragonLVL1 5:MonsterLVL3 6:MonsterLVL3 but the save holds 1:DragonLVL1 2:DragonLVL1 5:MonsterLVL3"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new board and new checks for each case, so no planted fault carries over into the
        // next.
        BoardWorld world({.save = TwoPairs()});
        SoakChecks checks(world.world.DataFolder() / "SaveData.dat");
        // The untouched board has to pass first, or the fault found below could not be put down to
        // the plant.
        ASSERT_EQ(checks.CheckFrame(), std::nullopt);
        c.plant(world);
        const std::optional<std::string> fault = checks.CheckFrame();
        ASSERT_TRUE(fault.has_value());
        EXPECT_NE(fault->find(c.want), std::string::npos) << *fault;
        world.Grid().allEntity[9] = nullptr;  // the pool owns each unit once, also when torn down
    }
}

TEST(SoakChecks, BuyingMergingAndSavingBreakNoRule) {
    BoardWorld world({.save = TwoPairs()});
    SoakChecks checks(world.world.DataFolder() / "SaveData.dat");
    // One checks object sees every step, so each call judges the board against what came before
    // it.
    const auto expectNoFault = [&](const char* after) { EXPECT_EQ(checks.CheckFrame(), std::nullopt) << after; };
    expectNoFault("the start");
    ui::UIController::Instante->BuyDragon();  // a unit more, and a save
    world.world.Frames(1);
    expectNoFault("a purchase");
    // Two weights of 1 become one DragonLVL2 of weight 2, so a merge leaves the total as it was.
    world.DragAndDrop(1, 2);
    world.Settle();
    expectNoFault("a merge and its save");
    world.DragAndDrop(5, 9);
    world.Settle();
    expectNoFault("a move and its save");
    // The starting 10 plus the bought dragon's 1; the merge and the move add nothing.
    EXPECT_EQ(BoardWeight(), 1 + 1 + 4 + 4 + 1);
    EXPECT_EQ(ui::UIController::Instante->UnitsBoughtCount(), 1);
}

}  // namespace
}  // namespace ember::app
