// The drag gesture end to end: pointer samples go into the input queue at screen points of the
// main camera, the pointer router hands them to the pressed unit, the board animates the drop.
#include <filesystem>

#include <gtest/gtest.h>

#include "content/art/game_art.h"
#include "merge/board_world.h"
#include "merge/drag_gesture.h"
#include "merge/tutorial_controller.h"
#include "merge/tutorial_merge_hand.h"
#include "merge/ui_hover_listener.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/render/art_registries.h"
#include "platform/render/particle_looks.h"
#include "platform/ui/ui_elements.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "ui/card_info_panel.h"
#include "ui/ui_controller.h"

namespace ember::merge::test {
namespace {

using core::EntityData;

constexpr glm::vec3 kOffBoard{0.0f, 0.0f, 9.0f};  // m: lobby ground beyond the far row

// Counts saves by their log line. The whole line has to match, so a message that merely contains
// the text does not count. Callers open the capture once the scene is up, which leaves the loading
// out of the count.
int SaveCount(const log::LogCapture& capture) {
    int count = 0;
    for (const std::string& line : capture.Lines()) count += line == "Game data saved!" ? 1 : 0;
    return count;
}

// An idle board: no gesture, every unit on its cell's centre with its collider on.
void ExpectIdleBoard(const BoardWorld& w) {
    EXPECT_FALSE(w.Grid().isDrag);
    EXPECT_FALSE(w.Grid().isMerging);
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const units::Entity* unit = w.UnitOn(cell);
        // An empty cell has nothing to check; which cells should be empty is for the CurrentBoard
        // comparison to say.
        if (unit == nullptr) continue;
        SCOPED_TRACE("cell " + std::to_string(cell));
        // A gesture switches the colliders of all units off, so one that stayed off here would
        // show a drop that did not finish its work.
        EXPECT_TRUE(unit->dragCollider->IsActiveAndEnabled());
        // Only x and z are compared, because the cell's centre is the tile's position and says
        // nothing about the height a unit stands at.
        EXPECT_NEAR(unit->tr->Position().x, w.CellCentre(cell).x, 1e-3f);
        EXPECT_NEAR(unit->tr->Position().z, w.CellCentre(cell).z, 1e-3f);
        // An empty dragPos means that no glide is under way.
        EXPECT_FALSE(unit->dragPos.has_value());
    }
}

// Plays one drag per row on a fresh board and checks the result from several sides: the names on
// the cells, which unit objects stand there, the haptic pulses, the number of saves and the file
// on disk.
TEST(DragAndDrop, ADropMovesSwapsMergesOrReturnsAndIsSavedOnce) {
    struct Case {
        const char* what;
        std::vector<EntityData> units;
        int from;
        int to;  // 0: off the board
        Board after;
    };
    const Case kCases[] = {
        {"onto an empty cell: a move", {{"DragonLVL1", 1}}, 1, 6, BoardOf({"", "", "", "", "", "DragonLVL1"})},
        {"onto another name: a swap", {{"DragonLVL1", 1}, {"MonsterLVL1", 2}}, 1, 2, BoardOf({"MonsterLVL1", "DragonLVL1"})},
        {"onto its twin: a merge", {{"DragonLVL1", 1}, {"DragonLVL1", 2}}, 1, 2, BoardOf({"", "DragonLVL2"})},
        {"twins backwards", {{"MonsterLVL4", 7}, {"MonsterLVL4", 16}}, 16, 7, BoardOf({"", "", "", "", "", "", "MonsterLVL5"})},
        {"top-level twins: a swap", {{"DragonLVL15", 1}, {"DragonLVL15", 2}}, 1, 2, BoardOf({"DragonLVL15", "DragonLVL15"})},
        {"one line, two levels: a swap", {{"DragonLVL1", 1}, {"DragonLVL2", 2}}, 1, 2, BoardOf({"DragonLVL2", "DragonLVL1"})},
        {"onto its start cell", {{"DragonLVL1", 1}, {"DragonLVL1", 2}}, 1, 1, BoardOf({"DragonLVL1", "DragonLVL1"})},
        {"off the board", {{"DragonLVL1", 1}, {"DragonLVL1", 2}}, 2, 0, BoardOf({"DragonLVL1", "DragonLVL1"})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BoardWorld w({.save = SaveWith(c.units)});
        // Both pointers are taken before the drop, while the board still has its starting order.
        // They stay usable after a merge, since merged units are switched off and not destroyed.
        units::Entity* held = w.UnitOn(c.from);
        // Null for an empty target cell, and the same unit as held when the target is the start
        // cell.
        units::Entity* other = c.to != 0 ? w.UnitOn(c.to) : nullptr;
        // Drops whatever was played while the scene loaded, so that the two pulses checked below
        // can only come from this gesture.
        w.world.GetHaptics().Clear();
        log::LogCapture capture;
        w.DragAndDrop(c.from, c.to != 0 ? w.CellPoint(c.to) : w.ScreenPoint(kOffBoard));
        w.Settle();

        EXPECT_EQ(w.CurrentBoard(), c.after);
        ExpectIdleBoard(w);
        EXPECT_EQ(SaveCount(capture), 1);
        const HapticPulse pulse{75, 3};
        EXPECT_EQ(w.world.GetHaptics().Played(), (std::vector<HapticPulse>{pulse, pulse})) << "press and drop";
        // A merge is told by the name expected on the landing cell. For the twins on 1 and 2, cell
        // 2 expects DragonLVL2 while the held unit is a DragonLVL1, so it is a merge; in a swap
        // the held unit's own name is expected there. Off the board, the landing cell is the start
        // cell. The subtraction turns a cell number into an index.
        const bool isMerge = c.after[static_cast<std::size_t>((c.to != 0 ? c.to : c.from) - 1)] != held->entityName;
        if (isMerge) {
            EXPECT_FALSE(held->Object().ActiveSelf());
            EXPECT_FALSE(other->Object().ActiveSelf());
            EXPECT_EQ(w.UnitOn(c.to)->animationState, core::AnimationState::MergeIdle);
        } else if (c.to != 0) {
            // Compares objects, not names. For the top-level twins the names read the same before
            // and after, so only this tells a swap from a drop that did nothing.
            EXPECT_EQ(w.UnitOn(c.to), held);
            if (c.to != c.from) {
                // For a move onto an empty cell other is null, so this also checks that the start
                // cell was left empty.
                EXPECT_EQ(w.UnitOn(c.from), other) << "the other unit took the start cell";
            }
        } else {
            EXPECT_EQ(w.UnitOn(c.from), held);
        }
        const auto saved = core::ReadSaveFile(w.world.DataFolder() / "SaveData.dat");
        ASSERT_TRUE(std::holds_alternative<core::SaveData>(saved));
        // The file should list the occupied cells in ascending order and skip the empty ones. The
        // swap of 1 and 2 gives MonsterLVL1 on 1, then DragonLVL1 on 2.
        std::vector<std::optional<EntityData>> expected;
        for (int cell = 1; cell <= kCellCount; ++cell) {
            const std::optional<std::string>& name = c.after[static_cast<std::size_t>(cell - 1)];
            if (name) expected.push_back(EntityData{*name, cell});
        }
        EXPECT_EQ(std::get<core::SaveData>(saved).allEntity, expected);
    }
}

// The notice belongs to a drop of two equal units that have no level above them. Level 15 onto a
// different name is an ordinary swap, and two of level 14 still merge, into a level 15, without
// it.
TEST(DragAndDrop, OnlyTopLevelTwinsTellThatTheTopLevelIsReached) {
    struct Case {
        const char* what;
        std::vector<EntityData> units;
        bool wantNotice;
    };
    const Case kCases[] = {
        {"dragons of the top level", {{"DragonLVL15", 1}, {"DragonLVL15", 2}}, true},
        {"monsters of the top level", {{"MonsterLVL15", 1}, {"MonsterLVL15", 2}}, true},
        {"top level onto another line", {{"DragonLVL15", 1}, {"MonsterLVL15", 2}}, false},
        {"twins below the top", {{"DragonLVL14", 1}, {"DragonLVL14", 2}}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BoardWorld w({.save = SaveWith(c.units)});
        w.DragAndDrop(1, 2);
        w.Settle();
        EXPECT_EQ(ui::UIController::Instante->lobby.topLevelInfo->ActiveSelf(), c.wantNotice);
    }
}

TEST(DragAndDrop, AMergeShowsThePuffInALookOfItsOwn) {
    render::ArtRegistries registries;
    art::RegisterGameArt(registries);  // the looks the game registers at start
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"DragonLVL1", 2}})});
    log::LogCapture capture;
    w.DragAndDrop(1, 2);
    w.Settle();
    const GameObject* cloud = w.world.GetScene().FindActive("CloudVFX");
    ASSERT_NE(cloud, nullptr);
    const auto* puff = cloud->GetComponent<ParticleEffect>();
    ASSERT_NE(puff, nullptr);
    // Find returns a reference, so two names that end at the same entry give the same address.
    // Comparing with the default look's address shows whether the puff has an entry of its own.
    EXPECT_NE(&registries.particleLooks.Find(puff->Desc().look), &registries.particleLooks.Find("sparks"))
        << puff->Desc().look << " falls back to the default look";
    for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find("No particle look"), std::string::npos) << line;
}

// The world's origin is a point like any other: a glide there lands instead of being taken for
// "no glide".
TEST(DragAndDrop, AGlideTowardsTheWorldOriginLands) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}})});
    units::Entity& unit = *w.UnitOn(1);
    // Sets the target by hand, so the glide runs without any gesture. An optional that holds (0,
    // 0, 0) is not an empty one, and only the empty state may mean that there is no glide.
    unit.dragPos = glm::vec3(0.0f);
    w.world.Frames(60);
    EXPECT_NEAR(unit.tr->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(unit.tr->Position().z, 0.0f, 1e-4f);  // the agent, on again, stands it on the ground
    EXPECT_FALSE(unit.dragPos.has_value());
}

// Stops in the middle of a gesture to look at the held unit, then releases it, so the drop also
// has to work after a long hold.
TEST(DragAndDrop, TheHeldUnitFollowsThePointerAtDragHeightWithEveryColliderOff) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}})});
    const glm::vec3 target = w.CellCentre(11);
    w.PressAndMove(1, w.CellPoint(11));
    // The unit glides after the pointer over several frames, so it gets time to catch up before
    // its position is read.
    w.world.Frames(30);
    const units::Entity& held = *w.UnitOn(1);
    EXPECT_TRUE(w.Grid().isDrag);
    EXPECT_NEAR(held.tr->Position().y, kDragHeight, 1e-4f);
    EXPECT_NEAR(held.tr->Position().x, target.x, 0.05f);
    EXPECT_NEAR(held.tr->Position().z, target.z, 0.05f);
    EXPECT_FALSE(held.dragPos.has_value()) << "snapped onto the point under the pointer";
    EXPECT_FALSE(held.dragCollider->IsActiveAndEnabled());
    // The unit that is not held loses its collider too. ExpectIdleBoard checks elsewhere that the
    // colliders come back.
    EXPECT_FALSE(w.UnitOn(2)->dragCollider->IsActiveAndEnabled());
    // The start cell stays 1 while the unit hangs over 11; it is the cell a cancelled drop returns
    // to.
    EXPECT_EQ(held.startGridIndex, 1);
    w.Pointer(PointerPhase::Release, w.CellPoint(11));
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"", "MonsterLVL1", "", "", "", "", "", "", "", "", "DragonLVL1"}));
}

TEST(DragAndDrop, UnitsBackFromABattleAreHeldLikeAnyOtherAndStillLand) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}})});
    // Puts the units into the state they have after a battle. The gesture has to take over from
    // there just as it does from the merge idle.
    w.Grid().SetEntityToGrid();  // idle, not in the merge idle
    w.world.Frames(2);
    log::LogCapture capture;
    w.PressAndMove(1, w.CellPoint(10));
    w.world.Frames(20);
    EXPECT_NEAR(w.UnitOn(1)->tr->Position().y, kDragHeight, 1e-4f) << "the board holds it, not the crowd";
    EXPECT_NEAR(w.UnitOn(1)->tr->Position().z, w.CellCentre(10).z, 0.3f);
    w.Pointer(PointerPhase::Release, w.CellPoint(10));
    w.Settle();
    // The first drop left the dragon on 10, so dropping the monster there sends the dragon to cell
    // 2, the monster's start cell.
    w.DragAndDrop(2, 10);  // and swap them
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"", "DragonLVL1", "", "", "", "", "", "", "", "MonsterLVL1"}));
    ExpectIdleBoard(w);
    EXPECT_EQ(SaveCount(capture), 2);
}

// Every unit on its cell's standing point, facing the camera.
void ExpectUnitsStandOnTheirCells(const BoardWorld& w) {
    // Half a turn about y points a unit towards smaller z, the camera's side of the board.
    const glm::quat facingTheCamera = math::EulerDegrees({0.0f, 180.0f, 0.0f});
    for (int cell = 1; cell <= kCellCount; ++cell) {
        const units::Entity* unit = w.UnitOn(cell);
        if (unit == nullptr) continue;
        SCOPED_TRACE("cell " + std::to_string(cell));
        // Measures against the standing point in all three axes, so a unit left hanging above its
        // cell fails here, which the x and z checks of ExpectIdleBoard would let pass.
        EXPECT_LT(glm::distance(unit->tr->Position(), w.Grid().StandingPoint(cell)), 1e-3f);
        EXPECT_LT(math::AngleBetween(unit->tr->Rotation(), facingTheCamera), 0.1f) << "degrees turned";
    }
}

// Fills the whole board, so a unit dragged across it passes close to others, and then checks that
// none of them was pushed aside or turned.
TEST(DragAndDrop, UnitsPassedByAHeldOrGlidingUnitStayOnTheirCellsFacingTheCamera) {
    struct Case {
        const char* what;
        int from;
        int to;
        bool isBackFromBattle;  // idle rather than in the merge idle
    };
    constexpr Case kCases[] = {
        {"a swap of neighbours", 6, 7, false},
        {"a swap across the board", 1, 16, false},
        {"across the board after a battle", 16, 1, true},
        {"a merge across the board", 1, 13, false},
    };
    const char* kNames[] = {"DragonLVL1", "MonsterLVL1", "DragonLVL2", "MonsterLVL2"};
    std::vector<EntityData> full;
    // The four names repeat along each row, so a column holds one name. Cells 1 and 13 both take
    // index 0, DragonLVL1, and merge. Cells 6 and 7 take 1 and 2, cells 1 and 16 take 0 and 3, so
    // those pairs differ and swap. Changing the names or the row length changes what the cases
    // test.
    for (int cell = 1; cell <= kCellCount; ++cell) full.push_back({kNames[(cell - 1) % 4], cell});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BoardWorld w({.save = SaveWith(full)});
        if (c.isBackFromBattle) w.Grid().SetEntityToGrid();
        w.world.Frames(2);
        w.DragAndDrop(c.from, c.to);
        w.Settle();
        // Two more seconds' worth of checks would miss nothing a short wait shows, so the wait is
        // long: a unit that starts to drift only after the landing is caught too.
        w.world.Frames(120);  // and they stay so
        ExpectUnitsStandOnTheirCells(w);
    }
}

TEST(DragAndDrop, TheCellUnderTheHeldUnitShowsWhatADropWouldDo) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 5}, {"DragonLVL1", 7}, {"MonsterLVL1", 8},
                                    {"DragonLVL15", 9}, {"DragonLVL15", 10}})});
    // State and colour are checked as a pair. Dotted marks the cell a drop would go to, and the
    // colour tells the outcome: green for a move, a merge or staying, amber for a swap. Other
    // cells are Default and grey.
    const auto expectLook = [&](int cell, MergeSlotState state, glm::vec4 colour, const char* why = "") {
        EXPECT_EQ(w.SlotOf(cell).State(), state) << "cell " << cell << " " << why;
        EXPECT_EQ(w.SlotOf(cell).meshRenderer->GetMaterial().color, colour) << "cell " << cell << " " << why;
    };
    w.PressAndMove(5, w.CellPoint(6));
    expectLook(6, MergeSlotState::Dotted, kSlotGreen);  // empty: a move
    // The start cell carries no mark while the unit hangs over another cell; it is marked only
    // once it is the target itself.
    expectLook(5, MergeSlotState::Default, kSlotGrey);
    w.Pointer(PointerPhase::Move, w.CellPoint(7), 2);
    expectLook(7, MergeSlotState::Dotted, kSlotGreen);  // its twin: a merge
    expectLook(6, MergeSlotState::Default, kSlotGrey, "moving on resets the cell left");
    w.Pointer(PointerPhase::Move, w.CellPoint(8), 2);
    expectLook(8, MergeSlotState::Dotted, kSlotAmber);  // another name: a swap
    expectLook(7, MergeSlotState::Default, kSlotGrey);
    w.Pointer(PointerPhase::Move, w.CellPoint(5), 2);
    expectLook(5, MergeSlotState::Dotted, kSlotGreen);  // over itself: it stays
    expectLook(8, MergeSlotState::Default, kSlotGrey);
    w.Pointer(PointerPhase::Move, w.ScreenPoint(kOffBoard), 2);
    expectLook(5, MergeSlotState::Dotted, kSlotGreen, "off the board the start cell is the target");
    w.Pointer(PointerPhase::Release, w.ScreenPoint(kOffBoard));
    w.Settle();
    // After the landing no mark may be left on any cell, the last target included.
    for (int cell = 1; cell <= kCellCount; ++cell) expectLook(cell, MergeSlotState::Default, kSlotGrey);

    w.PressAndMove(9, w.CellPoint(10));
    // Equal names alone do not make the cell green: these two have no level above them, so the
    // drop would swap them.
    expectLook(10, MergeSlotState::Dotted, kSlotAmber, "top-level twins swap");
    w.Pointer(PointerPhase::Release, w.CellPoint(10));
    w.Settle();
    expectLook(10, MergeSlotState::Default, kSlotGrey);
}

TEST(DragAndDrop, APressWhileADropAnimatesReachesNoUnit) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"DragonLVL1", 2}, {"MonsterLVL1", 3}})});
    log::LogCapture capture;
    w.DragAndDrop(1, 2);
    // DragAndDrop returns one frame after the release, while the drop still animates. Were it
    // finished already, the press below would test nothing, hence the ASSERT.
    ASSERT_TRUE(w.Grid().isMerging);
    const glm::vec2 monster = w.UnitPoint(3);
    w.Pointer(PointerPhase::Press, monster, 3);
    EXPECT_FALSE(w.Grid().isDrag);
    // Lets go before the drop has settled, so the whole press falls inside the animation and no
    // pointer is left down for later.
    w.Pointer(PointerPhase::Release, monster);
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"", "DragonLVL2", "MonsterLVL1"}));
    EXPECT_EQ(SaveCount(capture), 1) << "only the merge was saved";
    ExpectIdleBoard(w);
}

// Covers three ways the interface cuts in: a panel open before the press, a panel opened during a
// hold, and a control under the held unit. The first must start nothing; the other two must end
// with the unit on its start cell.
TEST(DragAndDrop, AnOpenPanelOrThePointerOverTheInterfaceKeepsGesturesAwayYetAHeldUnitAlwaysLands) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}})});
    ui::UIController& controller = *ui::UIController::Instante;
    log::LogCapture capture;
    GameObject* panels[] = {controller.settingsPanel, controller.gameModesPanel, controller.collectionPanel,
                            &controller.collection.cardInfoPanel->Object()};
    for (GameObject* panel : panels) {
        SCOPED_TRACE(panel->Name());
        // Pressed while the panel is open: no gesture, and the release after it closed drops nothing.
        panel->SetActive(true);
        w.PressAndMove(1, w.CellPoint(6));
        EXPECT_FALSE(w.Grid().isDrag);
        EXPECT_FALSE(w.UnitOn(1)->dragPos.has_value());
        // Closed before the release on purpose: nothing covers the board any more, so only the
        // fact that no gesture began keeps this release from moving the unit to cell 6.
        panel->SetActive(false);
        w.Pointer(PointerPhase::Release, w.CellPoint(6));
        // Plain frames instead of Settle, as there is no drop to wait for.
        w.world.Frames(5);
        EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1"}));
        EXPECT_EQ(SaveCount(capture), 0);

        // Opened while a unit is held: the unit goes back to its start cell.
        w.PressAndMove(1, w.CellPoint(6));
        ASSERT_TRUE(w.Grid().isDrag);
        panel->SetActive(true);
        // The same release with no panel open would move the unit to the empty cell 6.
        w.Pointer(PointerPhase::Release, w.CellPoint(6));
        w.Settle();
        panel->SetActive(false);
        EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1"}));
        ExpectIdleBoard(w);
        // Going back to the start cell is a finished drop as well, and it is saved like one.
        EXPECT_EQ(SaveCount(capture), 1);
        // Starts the count afresh, so the next panel's check for 0 saves does not see this one.
        capture.Clear();
    }

    // A control at the bottom of the screen: dragging over it holds the unit still, and letting
    // go over it sends the unit home.
    Scene& scene = w.world.GetScene();
    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    GameObject& bar = scene.CreateObject("buyBar", &canvas);
    bar.AddComponent<ui::RectTransform>(
        ui::RectDesc{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 200}});
    bar.AddComponent<ui::Image>("bar");
    // The bar is anchored along the whole bottom edge and is 200 high, so a y of 100 lies half-way
    // up it.
    const glm::vec2 overBar{360, 100};
    w.PressAndMove(2, overBar);
    EXPECT_TRUE(UIHoverListener::Instante->isUIOverride);
    w.world.Frames(30);  // it finishes the glide it had begun
    // Taken after the glide has ended. From here on the position has to stay exactly equal,
    // because any new target would move the unit.
    const glm::vec3 heldAt = w.UnitOn(2)->tr->Position();
    w.world.Frames(10);
    EXPECT_EQ(w.UnitOn(2)->tr->Position(), heldAt) << "the drag sets no new target over the interface";
    EXPECT_FALSE(w.UnitOn(2)->dragPos.has_value());
    w.Pointer(PointerPhase::Release, overBar);
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1"}));
    ExpectIdleBoard(w);
}

TEST(DragAndDrop, APressWhoseRayMeetsNoCellOfTheUnitStartsNothing) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 1}, {"MonsterLVL1", 2}})});
    units::Entity& strayed = *w.UnitOn(1);
    strayed.tr->SetPosition(kOffBoard);  // standing on the lobby ground, off every cell
    w.world.Frames(2);
    log::LogCapture capture;
    // The press is aimed at the unit's own position, not at its cell, so it does hit the unit, but
    // out on the lobby ground. The board entry still says cell 1, and the drag must not start from
    // that entry alone.
    w.DragAndDrop(1 /*its board entry*/, w.CellPoint(6));
    EXPECT_FALSE(w.Grid().isDrag);
    w.world.Frames(30);
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL1", "MonsterLVL1"}));
    EXPECT_FALSE(w.Grid().isMerging);
    EXPECT_EQ(SaveCount(capture), 0);
    // No gesture began, so the colliders must not have been switched off at all.
    for (int cell : {1, 2}) EXPECT_TRUE(w.UnitOn(cell)->dragCollider->IsActiveAndEnabled());
}

TEST(DragAndDrop, ATapLandsTheUnitBackOnItsCell) {
    BoardWorld w({.save = SaveWith({{"DragonLVL1", 3}})});
    log::LogCapture capture;
    const glm::vec2 unit = w.UnitPoint(3);
    // Both samples go into the queue before a frame runs. The Pointer helper would run a frame
    // after the press and so give the gesture time to drag.
    w.world.Input().Push({PointerPhase::Press, unit});
    w.world.Input().Push({PointerPhase::Release, unit});  // released before any drag frame
    w.world.Frames(1);
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"", "", "DragonLVL1"}));
    ExpectIdleBoard(w);
    // A tap counts as a drop onto the start cell, so it is saved once like the others.
    EXPECT_EQ(SaveCount(capture), 1);
}

TEST(DragAndDrop, AMergeIntoAUnitWithoutTemplateLeavesBothUnitsOnTheBoard) {
    BoardWorld w({.save = SaveWith({{"DragonLVL3", 1}, {"DragonLVL3", 2}})});
    // Gives both twins the unknown name, so the outcome does not depend on which of the two is
    // asked for the next level.
    for (int cell : {1, 2}) w.UnitOn(cell)->nextLevelEntityName = "DragonLVL99";
    log::LogCapture capture;
    w.DragAndDrop(1, 2);
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"DragonLVL3", "DragonLVL3"}));
    EXPECT_TRUE(capture.Contains("DragonLVL3 and DragonLVL3 do not merge: DragonLVL99 is no unit"));
    ExpectIdleBoard(w);
    // Both units still have to be visible, so the missing template must be noticed before either
    // twin is switched off for the merge.
    for (int cell : {1, 2}) EXPECT_TRUE(w.UnitOn(cell)->Object().ActiveInHierarchy());
}

TEST(DragAndDrop, DuringTheTutorialOnlyAMergeAdvancesItAndItsSaveIsTheFirst) {
    // No save file is written for this world, so a file found later can only come from the game
    // itself.
    BoardWorld w({.save = std::nullopt, .isTutorialDone = false});  // the new game: a dragon on cell 1, a monster on cell 2
    TutorialController& tutorial = *TutorialController::Instante;
    log::LogCapture capture;
    ui::UIController::Instante->BuyDragon();  // the tutorial's purchase: a dragon on cell 3
    ASSERT_EQ(tutorial.GetCurrentStep(), 1);
    // The dragon goes to 2 and the monster to 1. The next drop takes that dragon on to 5, and the
    // last one brings it to its twin on 3, which leaves the monster on 1 and a DragonLVL2 on 3.
    w.DragAndDrop(1, 2);  // a swap
    w.Settle();
    w.DragAndDrop(2, 5);  // a move
    w.Settle();
    EXPECT_EQ(tutorial.GetCurrentStep(), 1);
    EXPECT_EQ(SaveCount(capture), 0);
    // Checks the disk as well as the log, so a save that went unreported would show too.
    EXPECT_FALSE(std::filesystem::exists(w.world.DataFolder() / "SaveData.dat"));
    w.DragAndDrop(5, 3);  // the merge
    w.Settle();
    EXPECT_EQ(w.CurrentBoard(), BoardOf({"MonsterLVL1", "", "DragonLVL2"}));
    EXPECT_EQ(tutorial.currentStep, 2);
    // The field and the getter part here: the field has moved on to 2, while the getter answers
    // -1.
    EXPECT_EQ(tutorial.GetCurrentStep(), -1);
    EXPECT_EQ(SaveCount(capture), 1) << "the merge ends the tutorial's part that holds the saves back";
    EXPECT_EQ(tutorial.mergeHand->firstEntity, w.UnitOn(1)) << "the merged unit's placement renames cell 1's unit";
}

}  // namespace
}  // namespace ember::merge::test
