#pragma once
// The level list and the player's place in it: which level of the list is played, which pass
// through the list, and the overall level count. At battle start LoadLevel places one bot zone
// per army of the level around the arena and fills it: a remembered roster, a fixed army from the
// level data, or an army generated to the player's strength. The controller also answers the
// arena's questions about the bot zones of the running battle.
//
// Rosters and opened chests live in the preferences store, keyed by level, pass and overall
// level ("{level}_{loop}_{global}_{army}" and "{loop}_{level}_{chest name}{army}{place}"), so a
// replay after a loss meets the same armies and an opened chest's army stays away for the pass.
//
// Nothing here can hang on content: placement and generation repeat a bounded number of times,
// then take the nearest mesh point or the closest army and say so in the log.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/bot_army_generator.h"
#include "core/level_data.h"
#include "core/platform_state.h"
#include "core/event.h"
#include "core/save/save_data.h"
#include "core/singleton.h"

namespace ember::arena { class BotZone; }
namespace ember::units { class Entity; }

namespace ember::arena {

/// Chest state of a level on the level map.
enum class MapPointType : std::int32_t { OpenedChest = 0, ClosedChest = 1 };

inline constexpr int kMaxPlacementAttempts = 32;  // ring points tried before snapping to the mesh

class LevelController : public core::Singleton<LevelController> {
public:
    /// `allLevels` must hold at least one level. `unitStats` are the loaded unit templates' names,
    /// health and damage, that the bot armies are made of.
    LevelController(GameObject& object, std::vector<core::LevelData> allLevels, core::StatTables unitStats = {});

    std::vector<core::LevelData> allLevels;
    std::vector<GameObject*> botsInLevel;  // borrowed from the pool, in placement order
    std::int32_t globalCurrentLevel = 1;
    std::int32_t currentLevel = 1;  // 1 … allLevels.size()
    std::int32_t levelLoop = 1;
    std::int32_t tempCurrentLevel = 1;  // level changes since the game started, plus 1
    float timeInLevel = 0.0f;           // s since the last LoadLevel, in physics steps
    core::PlatformState platformState = core::PlatformState::None;  // the developer's choice of how the arena platform changes at battle start

    core::Event<> levelChanged;  // the level position was read at start or changed since

    /// The level position's part of a save record.
    void WriteSaveRecord(core::SaveData& record) const;

    /// Next level of the list; after the last, the first of the next pass. Saves.
    void NextLevel();
    /// The level before; before the first, the last of the pass before. Saves.
    void PrevLevel();
    /// Places and fills the bot zones of level `levelNum` (1-based; -1: the current level).
    void LoadLevel(std::int32_t levelNum);
    /// Scatters the active bot zones around the arena again (after a resurrection).
    void ResetBotsPositions();
    /// Gives every bot zone of the level back to the pool. No bots: nothing happens.
    void RemoveAllBots();
    [[nodiscard]] bool HaveBotsInLevel() const;
    [[nodiscard]] std::int32_t BotsInLevel() const;
    [[nodiscard]] float GetBotsSize() const;
    /// Switches every bot zone's agent on and sends it off to a new point.
    void EnableAllAgentInBots();
    /// Whether the level at 0-based index `level` of the list carries a money chest: the third
    /// and fifth of every group of five from the second group on (7, 9, 12, 14, …). A level
    /// beyond the list has none.
    [[nodiscard]] bool HaveChestInLevel(std::int32_t level) const;
    /// Whether the chest of the level at 0-based `level` has been opened on this pass. Earlier
    /// levels of the pass count as opened; a level beyond the list reads closed.
    [[nodiscard]] MapPointType GetChestStateInlevel(std::int32_t level) const;

    /// The name of the current level's location object ("" when the level has none).
    [[nodiscard]] std::string CurrentLocationName() const;
    [[nodiscard]] const core::LevelData& CurrentLevelData() const { return allLevels[CurrentIndex()]; }

    // The level position comes from the save record at creation, not at the first run: the game
    // controller's first run lays out the board and reports "lobby_start", which names the level.
    void OnCreate() override;
    void OnStart() override;  // shows the saved level's location
    void OnPhysicsStep() override;

private:
    [[nodiscard]] std::size_t CurrentIndex() const { return static_cast<std::size_t>(currentLevel - 1); }
    void BringSavedLevelIntoList();
    void SetLocation(GameObject* location);
    void AfterLevelChange();
    void SetPlatformTrigger(const core::LevelData& level, const char* trigger);

    core::StatTables unitStats_;

    [[nodiscard]] float CircleSize() const;
    [[nodiscard]] float DrawRingRadius();
    void PlaceZone(BotZone& zone, float angle, float r1, float r2, std::int32_t level, std::size_t army);
    [[nodiscard]] glm::vec3 InsideCircle(glm::vec3 position) const;
    [[nodiscard]] std::int32_t OpenedChests(const std::vector<std::string>& savedNames, const core::StatTables& tables,
                                            std::size_t army) const;
    std::vector<units::Entity*> FillArmy(std::int32_t level, std::size_t army, const core::StatTables& tables);
    std::vector<std::string> GenerateArmyNames(std::int32_t level, std::size_t army, const core::StatTables& tables);
    units::Entity* TakeUnit(const std::string& entityName, std::size_t army, std::size_t place);

    GameObject* prevLocation = nullptr;  // the location shown now
};

/// "{0}_{1}_{2}_{3}": the roster key of army `army` of level `level` (1-based).
std::string RosterKey(std::int32_t level, std::int32_t levelLoop, std::int32_t globalCurrentLevel, std::size_t army);
/// "{0}_{1}_{2}{3}{4}": the key of a unit's place in a level's army; a chest's opened flag.
std::string PositionKey(std::int32_t levelLoop, std::int32_t level, std::string_view entityName, std::size_t army,
                        std::size_t place);

}  // namespace ember::arena
