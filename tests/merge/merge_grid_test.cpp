/*
 * Checks the merge board on a started BoardWorld: how a rebuild reads the save, and how units are
 * added, rated, put back on their cells, merged and cleared. A test picks a save, drives the grid
 * through w.Grid() and reads the outcome from the board, the log, the preferences, the save file
 * or the singletons behind Instante. Boards are compared as lists of unit names in which index 0
 * is cell 1 and an empty name is an empty cell. Starting the world already logs lines and draws
 * the top panel, so the moment a capture, baseline or subscription is made decides what it counts.
 */
#include "merge/merge_grid.h"

#include <gtest/gtest.h>

#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "merge/board_world.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "ui/card_info_panel.h"
#include "ui/ui_controller.h"

namespace ember::merge::test {
namespace {

using core::EntityData;

// Counts matching lines, not matches: a line that holds the text twice still adds one.
int CountLines(const log::LogCapture& capture, std::string_view text) {
    int count = 0;
    for (const std::string& line : capture.Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// Sums the copies over all pool entries, so that a total taken before and after a call shows
// whether the call made the pool grow.
std::size_t PooledCopies() {
    std::size_t copies = 0;
    for (const core::ObjectToPool& entry : core::ObjectPooling::Instante->Entries()) copies += entry.allObjects.size();
    return copies;
}

TEST(MergeGridStart, SavedUnitsStandOnTheirCellsAndEntriesThatCannotAreSkippedWithALine) {
    struct Case {
        const char* what;
        // With nullopt there is no save, and the board comes from the new-game record; a save
        // whose unit list is empty gives an empty board instead.
        std::optional<core::SaveData> save;
        Board board;
        std::vector<std::string> lines;  // each must be logged
    };
    // The list itself is absent here, which differs from a list with no entries; the rebuild has
    // to treat both as a board without units.
    core::SaveData noArray = core::DefaultSaveData();
    noArray.allEntity.reset();
    // The expected log lines name an entry by its position in this list, so inserting or
    // reordering entries changes the numbers in them. Of the eight entries, 5 and 7 are placed:
    // entry 5 takes cell 5 before entry 6 asks for it, and entry 7 lands on cell 1, the lowest one
    // still free.
    core::SaveData odd = SaveWith({});
    odd.allEntity->push_back(std::nullopt);                                // an empty entry
    odd.allEntity->push_back(EntityData{std::nullopt, 3});                 // no name
    odd.allEntity->push_back(EntityData{"NoSuchUnit", 4});                 // no template
    odd.allEntity->push_back(EntityData{"DragonLVL2", 17});                // no such cell
    odd.allEntity->push_back(EntityData{"DragonLVL2", 0});
    odd.allEntity->push_back(EntityData{"MonsterLVL3", 5});
    odd.allEntity->push_back(EntityData{"DragonLVL4", 5});                 // the cell is taken
    odd.allEntity->push_back(EntityData{"DragonLVL5", kFirstFreeCell});    // the first free cell
    const Case kCases[] = {
        {"the new-game record", std::nullopt, BoardOf({"DragonLVL1", "MonsterLVL1"}), {}},
        {"cells 3 and 16", SaveWith({{"MonsterLVL2", 16}, {"DragonLVL3", 3}}),
         BoardOf({"", "", "DragonLVL3", "", "", "", "", "", "", "", "", "", "", "", "", "MonsterLVL2"}), {}},
        {"no unit list", noArray, Board(kCellCount), {}},
        {"odd entries", odd, BoardOf({"DragonLVL5", "", "", "", "MonsterLVL3"}),
         {"saved unit 0 (an empty entry) is not placed", "saved unit 1 (no name in cell 3) is not placed",
          "No object: NoSuchUnit", "saved unit 3 (DragonLVL2 in cell 17) is not placed: no such cell",
          "saved unit 4 (DragonLVL2 in cell 0) is not placed: no such cell",
          "saved unit 6 (DragonLVL4 in cell 5) is not placed: the cell already holds MonsterLVL3"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The capture has to exist before the world, because the skipped entries are logged while
        // the world starts up.
        log::LogCapture capture;
        BoardWorld w({.save = c.save});
        EXPECT_EQ(w.CurrentBoard(), c.board);
        for (const std::string& line : c.lines) EXPECT_TRUE(capture.Contains(line)) << line;
        // A name without a template must not be recorded as a discovered card either.
        EXPECT_FALSE(w.world.Prefs().HasKey("NoSuchUnit"));
        // Cells are numbered from 1 to kCellCount inclusive. The height is not compared, just the
        // place on the board's plane.
        for (int cell = 1; cell <= kCellCount; ++cell) {
            const units::Entity* unit = w.UnitOn(cell);
            if (unit == nullptr) continue;
            EXPECT_EQ(unit->tr->Position().x, w.CellCentre(cell).x) << "cell " << cell;
            EXPECT_EQ(unit->tr->Position().z, w.CellCentre(cell).z) << "cell " << cell;
            EXPECT_EQ(unit->animationState, core::AnimationState::MergeIdle);
            EXPECT_TRUE(unit->dragCollider->IsActiveAndEnabled());
        }
    }
}

// The name of the unit the card popup shows, or nothing while it is closed.
std::optional<std::string> PopupCard() {
    const ui::CardInfoPanel* popup = ui::UIController::Instante->collection.cardInfoPanel;
    // ActiveInHierarchy also counts a popup as closed when one of its parents is switched off.
    if (popup == nullptr || !popup->Object().ActiveInHierarchy()) return std::nullopt;
    return popup->_name;
}

// Adds the same unit twice to an empty board and compares what each call announces. The preference
// named after the unit marks a card as known, which is why the second call has to stay silent.
TEST(MergeGridDiscovery, EachNewCardIsAnnouncedOnceAndRaisesOnlyItsLinesFlag) {
    struct Case {
        const char* name;
        bool isAnnounced;
        bool opensPopup;  // a fighter's card; the chests have none in the collection
        bool raisesDragonFlag;
        bool raisesMonsterFlag;
    };
    const Case kCases[] = {
        {"DragonLVL1", false, false, false, false},   {"MonsterLVL1", false, false, false, false},
        {"DragonLVL2", true, true, true, false},      {"DragonLVL15", true, true, true, false},
        {"MonsterLVL7", true, true, false, true},     {"MoneyChestLVL3", true, false, false, false},
        {"MoneyChestLVL1", true, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // An empty unit list is used, not a missing save, since the new-game record would already
        // put a level 1 dragon and monster on the board.
        BoardWorld w({.save = SaveWith({})});
        prefs::Preferences& preferences = w.world.Prefs();
        ui::UIController& controller = *ui::UIController::Instante;
        const int updatesAtStart = controller.TopPanelUpdateCount();  // the level controller's start draws it
        w.Grid().AddEntity(c.name, kFirstFreeCell, true);
        EXPECT_EQ(PopupCard(), c.opensPopup ? std::optional<std::string>(c.name) : std::nullopt);
        // The popup must be closed here, or the check after the second call could not tell a popup
        // left open from one that was opened again.
        controller.CloseCardInfo();
        w.Grid().AddEntity(c.name, kFirstFreeCell, true);  // the second one is no news
        // Being known affects the announcement alone: both units still stand on the board, in
        // cells 1 and 2.
        EXPECT_EQ(w.CurrentBoard(), BoardOf({c.name, c.name}));
        EXPECT_EQ(PopupCard(), std::nullopt);
        // The difference spans both calls, so 1 means that one of them redrew the panel and the
        // other did not.
        EXPECT_EQ(controller.TopPanelUpdateCount() - updatesAtStart, c.isAnnounced ? 1 : 0);
        // The key is set in every row, including the level 1 units that are not announced.
        EXPECT_EQ(preferences.GetInt(c.name, 0), 1);
        EXPECT_EQ(preferences.GetInt("have_new_card_dragon", 0), c.raisesDragonFlag ? 1 : 0);
        EXPECT_EQ(preferences.GetInt("have_new_card_monster", 0), c.raisesMonsterFlag ? 1 : 0);
    }
}

TEST(MergeGridDiscovery, ARebuildAnnouncesSavedUnitsWhoseKeyIsMissingAndSilentlySetsTheFirstLevels) {
    // With areSavedCardsKnown off, the saved units arrive without their card keys, so the rebuild
    // meets them as new. Of the three, only the level 3 dragon may open the popup; the two level 1
    // units get their keys quietly.
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}, {"DragonLVL3", 3}}), .areSavedCardsKnown = false});
    EXPECT_EQ(PopupCard(), "DragonLVL3");
    for (const char* key : {"DragonLVL1", "MonsterLVL1", "DragonLVL3", "have_new_card_dragon"}) {
        EXPECT_EQ(w.world.Prefs().GetInt(key, 0), 1) << key;
    }
    // The only monster is level 1, and setting its key must not raise the flag for new monster
    // cards.
    EXPECT_FALSE(w.world.Prefs().HasKey("have_new_card_monster"));
}

TEST(MergeGridAddEntity, FillsTheFirstEmptyCellUntilTheBoardIsFull) {
    // Cells 1, 2, 3 and 6 are taken, so the first gap is cell 4, which is index 3 of the board
    // list.
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"DragonLVL1", 2}, {"MonsterLVL1", 3}, {"MonsterLVL1", 6}})});
    w.Grid().AddEntity("DragonLVL2", kFirstFreeCell, true);
    EXPECT_EQ(w.CurrentBoard()[3], "DragonLVL2");
    // Four saved units, the dragon just added and these eleven make 16, which fills the board.
    for (int more = 0; more < 11; ++more) w.Grid().AddEntity("MonsterLVL1", kFirstFreeCell, true);
    EXPECT_EQ(w.Grid().GetEntityCount(), 16);
    EXPECT_FALSE(w.Grid().HaveEmptySlots());
    // Taken once the board is full, so that the two refused calls below are all that could change
    // it.
    const std::size_t copies = PooledCopies();
    w.Grid().AddEntity("DragonLVL5", kFirstFreeCell, true);
    // Names an occupied cell directly, so a full board is tried both with a search for a free cell
    // and with a fixed one.
    w.Grid().AddEntity("DragonLVL5", 7, true);
    EXPECT_EQ(w.Grid().GetEntityCount(), 16);
    EXPECT_FALSE(w.world.Prefs().HasKey("DragonLVL5")) << "a full board requests nothing";
    EXPECT_EQ(PooledCopies(), copies);
}

TEST(MergeGridAddEntity, ANameWithoutTemplateOrACellOffTheBoardPlacesNothing) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    // Started after the world, so the lines found below come from the three calls and not from the
    // rebuild.
    log::LogCapture capture;
    w.Grid().AddEntity("DragonLVL16", kFirstFreeCell, true);
    // The numbers 17 and 0 lie just outside the valid range of 1 to 16, one on each side.
    w.Grid().AddEntity("DragonLVL2", 17, false);
    w.Grid().AddEntity("DragonLVL2", 0, false);
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1"}));
    EXPECT_TRUE(capture.Contains("No object: DragonLVL16"));
    EXPECT_TRUE(capture.Contains("DragonLVL2 is not placed: there is no cell 17"));
    EXPECT_FALSE(w.world.Prefs().HasKey("DragonLVL16"));
    // This unit does have a template, so its missing key shows that a refused placement does not
    // count as discovering the card.
    EXPECT_FALSE(w.world.Prefs().HasKey("DragonLVL2"));
}

TEST(MergeGridAddEntity, TheTutorialsMergeHandPointsAtTheUnitsOfTheMergeStep) {
    BoardWorld w({.save = std::nullopt, .isTutorialDone = false});  // the new game: a dragon on cell 1, a monster on cell 2
    const TutorialMergeHand& hand = *TutorialController::Instante->mergeHand;
    EXPECT_EQ(hand.firstEntity, w.UnitOn(1)) << "the rebuild names the unit in cell 1";
    EXPECT_EQ(hand.secondEntity, nullptr);

    // This monster takes cell 3, which is why the dragon added during the merge step is looked for
    // on cell 4.
    w.Grid().AddEntity("MonsterLVL1", kFirstFreeCell, true);
    EXPECT_EQ(hand.secondEntity, nullptr) << "a unit added before the merge step";
    // Sets the step directly instead of buying, so the placement below is the only thing that can
    // name the second unit.
    TutorialController::Instante->currentStep = 1;
    w.Grid().AddEntity("DragonLVL1", kFirstFreeCell, true);
    EXPECT_EQ(hand.secondEntity, w.UnitOn(4)) << "a unit bought during the merge step";

    // The step is still 1 at this point, so the preference alone has to keep the hand from taking
    // a new target.
    w.world.Prefs().SetInt("first_tutorial", 1);
    w.Grid().AddEntity("MonsterLVL1", kFirstFreeCell, true);
    w.Grid().AddEntity("MonsterLVL1", 9, false);
    EXPECT_EQ(hand.secondEntity, w.UnitOn(4)) << "once the tutorial is done the hand is left alone";
    EXPECT_EQ(hand.firstEntity, w.UnitOn(1));
}

// Gives saved units hand-picked stats and asks the grid for the strongest of one kind and for the
// sums over the whole board.
TEST(MergeGridStats, TheStrongestUnitOfAKindNeedsNeitherLessHealthNorLessDamage) {
    struct Unit {
        int cell;
        core::EntityType type;
        std::int32_t health;
        std::int32_t damage;
    };
    struct Case {
        const char* what;
        std::vector<Unit> units;
        core::EntityType asked;
        int winnerCell;  // 0: none
    };
    // A later unit replaces the current best when neither of its values is lower. In the first row
    // 120 is at least 100 but 8 is below 10, so cell 1 stays; in the tie both values are equal, so
    // cell 5 takes over.
    const Case kCases[] = {
        {"more health but less damage does not replace", {{1, core::EntityType::Dragon, 100, 10}, {2, core::EntityType::Dragon, 120, 8}},
         core::EntityType::Dragon, 1},
        {"more of both replaces", {{1, core::EntityType::Dragon, 100, 10}, {2, core::EntityType::Dragon, 120, 12}}, core::EntityType::Dragon, 2},
        {"the later cell wins a tie", {{1, core::EntityType::Dragon, 100, 10}, {5, core::EntityType::Dragon, 100, 10}},
         core::EntityType::Dragon, 5},
        {"other kinds do not count", {{1, core::EntityType::Monster, 900, 90}, {2, core::EntityType::Dragon, 100, 10}},
         core::EntityType::Dragon, 2},
        {"no unit of the kind", {{1, core::EntityType::Dragon, 100, 10}}, core::EntityType::MoneyChest, 0},
        {"an empty board", {}, core::EntityType::Dragon, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<EntityData> saved;
        // The level in the name repeats the cell number, so the name the grid returns tells which
        // cell won. The kind is overwritten below, so a unit named as a dragon can count as a
        // monster.
        for (const Unit& unit : c.units) saved.push_back({"DragonLVL" + std::to_string(unit.cell), unit.cell});
        BoardWorld w({.save = SaveWith(saved)});
        std::int32_t health = 0;
        std::int32_t damage = 0;
        for (const Unit& unit : c.units) {
            units::Entity& entity = *w.UnitOn(unit.cell);
            entity.entityType = unit.type;
            entity.health = unit.health;
            entity.damage = unit.damage;
            entity.currentHealth = 1;  // the sums read the base values
            entity.currentDamage = 1;
            // The sums cover every kind, not just the one asked for: the row with a monster and a
            // dragon expects 900 + 100 health and 90 + 10 damage.
            health += unit.health;
            damage += unit.damage;
        }
        const std::string winner = c.winnerCell == 0 ? "" : "DragonLVL" + std::to_string(c.winnerCell);
        EXPECT_EQ(w.Grid().GetMaxLevelEntity(c.asked), winner);
        EXPECT_EQ(w.Grid().GetAllHealth(), health);
        EXPECT_EQ(w.Grid().GetAllDamage(), damage);
    }
}

TEST(MergeGridSetEntityToGrid, FallenAndDisplacedUnitsStandFreshOnTheirCellsAndTheLobbyIsReported) {
    BoardWorld w({.save = SaveWith({{"DragonLVL2", 3}, {"MonsterLVL4", 8}})});
    units::Entity& fallen = *w.UnitOn(3);
    units::Entity& wanderer = *w.UnitOn(8);
    // One unit is dead and switched off, the other alive but hurt and away from its cell;
    // SetEntityToGrid has to bring both back to the same fresh state.
    fallen.Death(false);
    fallen.Object().SetActive(false);
    wanderer.tr->SetPosition({20.0f, 0.0f, 20.0f});
    wanderer.currentHealth = 3;
    w.world.Frames(2);

    w.Grid().SetEntityToGrid();
    for (units::Entity* unit : {&fallen, &wanderer}) {
        SCOPED_TRACE(unit->entityName);
        EXPECT_TRUE(unit->Object().ActiveInHierarchy());
        EXPECT_FALSE(unit->isDeath);
        EXPECT_EQ(unit->currentHealth, unit->health);
        EXPECT_EQ(unit->animationState, core::AnimationState::Idle) << "ResetStats comes after the merge idle";
    }
    EXPECT_EQ(wanderer.tr->Position().x, w.CellCentre(8).x);
    EXPECT_EQ(wanderer.tr->Position().z, w.CellCentre(8).z);
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"", "", "DragonLVL2", "", "", "", "", "MonsterLVL4"}));

    // Once when the game started on the board, once now.
    const analytics::RecordedEvent lobbyStart{"lobby_start", {{"lobby_name", std::string("1_Grassland")}}};
    // Compares the whole list of recorded events, so an additional event of another kind would
    // fail it as well as a third lobby start.
    EXPECT_EQ(w.analytics.Events(), std::vector<analytics::RecordedEvent>(2, lobbyStart));
    EXPECT_EQ(w.analytics.SendCount(), 2);
}

TEST(MergeGridClearGrid, GivesEveryUnitBackAndSavesTheEmptyBoardOnce) {
    BoardWorld w({.save = SaveWith({{"DragonLVL2", 3}, {"MonsterLVL4", 8}})});
    // The pointers are taken beforehand because a cleared board no longer leads to its units; the
    // objects themselves stay readable, as they are switched off and not destroyed.
    units::Entity* units[] = {w.UnitOn(3), w.UnitOn(8)};
    log::LogCapture capture;
    w.Grid().ClearGrid();
    EXPECT_EQ(w.CurrentBoard(), Board(kCellCount));
    for (const units::Entity* unit : units) EXPECT_FALSE(unit->Object().ActiveSelf());
    EXPECT_EQ(CountLines(capture, "Game data saved!"), 1);
    const auto saved = core::ReadSaveFile(w.world.DataFolder() / "SaveData.dat");
    // Stops the test when the file could not be read, since std::get below would throw on the
    // other alternative.
    ASSERT_TRUE(std::holds_alternative<core::SaveData>(saved));
    // The list must be present and empty. A list missing from the record would compare unequal.
    EXPECT_EQ(std::get<core::SaveData>(saved).allEntity, std::vector<std::optional<EntityData>>{});
}

// Every change of the units on the cells is announced once, when the board holds it: a purchase,
// a move, a merge, and the board cleared.
TEST(MergeGridBoardChanged, EachPlacementDropMergeAndClearingIsAnnouncedOnce) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"DragonLVL1", 2}})});
    int heard = 0;
    // Subscribed after the start, so the placements of the rebuild are not counted.
    w.Grid().boardChanged.Subscribe([&heard] { ++heard; });
    w.Grid().AddEntity("MonsterLVL1", kFirstFreeCell, true);
    EXPECT_EQ(heard, 1) << "a purchase";
    // The purchased monster took cell 3, the first free one. The wait afterwards gives the drop
    // time to finish before the board is read.
    w.DragAndDrop(3, 9);
    w.world.Seconds(1.5);
    EXPECT_EQ(w.UnitOn(9)->entityName, "MonsterLVL1");
    EXPECT_EQ(heard, 2) << "a move";
    // Dropping a unit on its equal leaves one unit of the next level on the target cell. Two units
    // go and one comes, yet this has to be heard as a single change.
    w.DragAndDrop(1, 2);
    w.world.Seconds(1.5);
    EXPECT_EQ(w.UnitOn(2)->entityName, "DragonLVL2");
    EXPECT_EQ(heard, 3) << "a merge: the new unit placed";
    w.Grid().ClearGrid();
    EXPECT_EQ(heard, 4) << "cleared";
}

}  // namespace
}  // namespace ember::merge::test
