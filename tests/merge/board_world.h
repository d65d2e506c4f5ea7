#pragma once
// The game scene in a test world, started from a given save record, with the pointer driven
// through the input queue at screen points the main camera shows.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_scene.h"
#include "content/loading_scene.h"
#include "core/save/save_data.h"
#include "core/save/save_file.h"
#include "merge/merge_grid.h"
#include "merge/merge_slot.h"
#include "platform/analytics/analytics_reporter.h"
#include "platform/camera/camera.h"
#include "platform/runtime/game_object.h"
#include "support/fixture_setup.h"
#include "support/known_cards.h"
#include "support/test_world.h"
#include "units/entity.h"

namespace ember::merge::test {

using Board = std::vector<std::optional<std::string>>;  // cell 1 first; null: empty

/// A record of level 1 with `units` as (name, cell) pairs.
/// The money the save file in `dataFolder` holds; -1 when it does not read.
inline std::int32_t SavedMoneyIn(const std::filesystem::path& dataFolder) {
    const auto read = core::ReadSaveFile(dataFolder / "SaveData.dat");
    const auto* record = std::get_if<core::SaveData>(&read);
    return record != nullptr ? record->money : -1;
}

inline core::SaveData SaveWith(std::vector<core::EntityData> units) {
    core::SaveData record = core::DefaultSaveData();
    record.allEntity.emplace();
    for (auto& unit : units) record.allEntity->push_back(std::move(unit));
    return record;
}

/// A board with `names` in cells 1, 2, ... (an empty name leaves the cell empty).
inline Board BoardOf(std::vector<std::string> names) {
    Board board(kCellCount);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!names[k].empty()) board[k] = names[k];
    }
    return board;
}

struct BoardWorldDesc {
    std::optional<core::SaveData> save;  // none: no file, the new-game record
    bool isTutorialDone = true;          // "first_tutorial" set, so saves are written
    bool areSavedCardsKnown = true;      // the saved units' cards found before, so no popup covers the board
    content::AdIds adIds{};              // none: the ad controllers stay without advertisements
    bool debugMode = false;              // the developer panels show
};

class BoardWorld {
public:
    explicit BoardWorld(const BoardWorldDesc& desc = {}) {
        world.GetRuntime().GetServices().analytics = &analytics;
        if (desc.isTutorialDone) world.Prefs().SetInt("first_tutorial", 1);
        if (desc.save && desc.areSavedCardsKnown) testing::MarkSavedCardsKnown(world.Prefs(), *desc.save);
        if (desc.save) {
            if (const auto error = core::WriteSaveFile(world.DataFolder() / "SaveData.dat", *desc.save)) {
                testing::FailSetup("the save file: " + error->Text());
            }
        }
        content::RegisterGameScene(world.GetRuntime(), {.dataFolder = world.DataFolder(), .contentFolder = EMBER_CONTENT_DIR,
                                                        .adIds = desc.adIds, .debugMode = desc.debugMode});
        if (!world.GetRuntime().LoadSceneByName(content::kGameSceneName)) testing::FailSetup("the game scene did not load");
        world.Frames(1);  // the first run of every controller lays out the board
        if (MergeGrid::Instante == nullptr) testing::FailSetup("the game scene has no board");
    }

    analytics::RecordingAnalytics analytics;  // before the world: the scene may report to it to the end
    testing::TestWorld world;

    [[nodiscard]] MergeGrid& Grid() const { return *MergeGrid::Instante; }
    [[nodiscard]] std::int32_t SavedMoney() const { return SavedMoneyIn(world.DataFolder()); }
    [[nodiscard]] units::Entity* UnitOn(int cell) const { return Grid().EntityAt(cell); }
    [[nodiscard]] MergeSlot& SlotOf(int cell) const { return *Grid().SlotAt(cell); }
    [[nodiscard]] glm::vec3 CellCentre(int cell) const { return SlotOf(cell).tr->Position(); }

    [[nodiscard]] Board CurrentBoard() const {
        Board board;
        for (const units::Entity* unit : Grid().allEntity) {
            board.push_back(unit != nullptr ? std::optional(unit->entityName) : std::nullopt);
        }
        return board;
    }

    [[nodiscard]] glm::vec2 ScreenPoint(glm::vec3 point) {
        return glm::vec2(camera::Camera::Main(world.GetRuntime())->WorldToScreenPoint(point));
    }
    [[nodiscard]] glm::vec2 CellPoint(int cell) { return ScreenPoint(CellCentre(cell)); }
    [[nodiscard]] glm::vec2 UnitPoint(int cell) { return ScreenPoint(UnitOn(cell)->tr->Position()); }

    void Pointer(PointerPhase phase, glm::vec2 at, int frames = 1) {
        world.Input().Push({phase, at});
        world.Frames(frames);
    }
    /// Presses the unit on `from`, moves to `to` over a few frames and holds it there.
    void PressAndMove(int from, glm::vec2 to) {
        const glm::vec2 start = UnitPoint(from);
        Pointer(PointerPhase::Press, start);
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step) {
            Pointer(PointerPhase::Move, start + (to - start) * (static_cast<float>(step) / kSteps));
        }
    }
    void DragAndDrop(int from, glm::vec2 to) {
        PressAndMove(from, to);
        Pointer(PointerPhase::Release, to);
    }
    void DragAndDrop(int from, int to) { DragAndDrop(from, CellPoint(to)); }

    /// Runs frames until no drop animates (at most a few seconds).
    void Settle() {
        for (int frame = 0; frame < 300 && Grid().isMerging; ++frame) world.Frames(1);
        ASSERT_FALSE(Grid().isMerging) << "the drop never finished";
        world.Frames(1);
    }
};

}  // namespace ember::merge::test
