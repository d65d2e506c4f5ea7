/*
 * Keeps the player's place in the level list and fills the arena with that level's bot armies.
 * LoadLevel clears the old zones, then for each army takes a zone from the pool, places it on a
 * ring around the centre and gives it units from a stored, listed or newly generated roster.
 * Rosters and opened chests live in the preferences under keys made from level, loop and army, so
 * a replayed level meets the same armies. The player's zone must hold its units before LoadLevel,
 * because generated armies are measured against them.
 */
#include "arena/level_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "arena/bot_zone.h"
#include "arena/circle_zone.h"
#include "arena/player_zone.h"
#include "arena/game_controller.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/debug/assert.h"
#include "platform/log/log.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "core/audio_manager.h"
#include "units/entity.h"

namespace ember::arena {
namespace {

constexpr float kTau = 6.2831855f;
constexpr float kInnerRing = 25.0f;        // m from the centre: bot zones start no nearer
constexpr float kRingInsideCircle = 7.5f;  // m: the outer edge of the ring lies this far inside the circle
// A zone's centre stays this far inside the circle's edge, so even the largest zone counts as
// inside (the arena eliminates zones whose centre is beyond size - zone size / 2).
constexpr float kInsideMargin = kMaxZoneSize / 2.0f;
// The search box of PlaceZone's last resort, when the ring points have missed the mesh.
constexpr glm::vec3 kMeshSearchExtents{200.0f, 50.0f, 200.0f};  // m: wider than any arena
constexpr char kRosterSeparator = ':';
constexpr std::string_view kBotZoneTemplate = "BotZone";

// Keeps empty names between separators: "a::b" gives "a", "" and "b". The index of a name is its
// place in the army and part of its PositionKey, so dropping the empty one would move "b" from
// place 2 to 1.
std::vector<std::string> SplitRoster(const std::string& roster) {
    std::vector<std::string> names;
    // Without this an empty text would give one empty name instead of none.
    if (roster.empty()) return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = roster.find(kRosterSeparator, start);
        names.push_back(roster.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return names;
        start = end + 1;
    }
}

// The inverse of SplitRoster for names that do not contain the separator themselves.
std::string JoinRoster(const std::vector<std::string>& names) {
    std::string roster;
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (j > 0) roster += kRosterSeparator;
        roster += names[j];
    }
    return roster;
}

prefs::Preferences& Prefs(Runtime& runtime) { return runtime.GetServices().preferences; }

}  // namespace

// Level 8 in loop 1 with global level 23 and army 0 gives "8_1_23_0". Rosters are stored under
// this text, so a change to its form loses the saved ones.
std::string RosterKey(std::int32_t level, std::int32_t levelLoop, std::int32_t globalCurrentLevel, std::size_t army) {
    return fmt::format("{0}_{1}_{2}_{3}", level, levelLoop, globalCurrentLevel, army);
}

// Here the loop comes before the level, the other way round from RosterKey: loop 1, level 8, name
// "X", army 0, place 2 gives "1_8_X02". A value of 1 under this key marks an opened chest.
std::string PositionKey(std::int32_t levelLoop, std::int32_t level, std::string_view entityName, std::size_t army,
                        std::size_t place) {
    return fmt::format("{0}_{1}_{2}{3}{4}", levelLoop, level, entityName, army, place);
}

LevelController::LevelController(GameObject& object, std::vector<core::LevelData> levels, core::StatTables unitStats)
    : Singleton(object), allLevels(std::move(levels)), unitStats_(std::move(unitStats)) {
    // The level lookups index the list, and std::clamp in BringSavedLevelIntoList needs an upper
    // bound of at least 1.
    EMBER_ASSERT(!allLevels.empty());
}

// --- Level position ---------------------------------------------------------------------------

void LevelController::OnCreate() {
    Singleton::OnCreate();
    // The save manager must exist and hold its record by now. tempCurrentLevel is not part of the
    // record.
    const core::SaveData& record = core::SaveLoadManager::Instante->saveData;
    globalCurrentLevel = record.globalCurrentLevel;
    currentLevel = record.level;
    levelLoop = record.levelLoop;
    BringSavedLevelIntoList();
}

void LevelController::OnStart() {
    // Relies on OnCreate having brought currentLevel into the list.
    SetLocation(allLevels[CurrentIndex()].location);
    levelChanged.Announce();
}

void LevelController::WriteSaveRecord(core::SaveData& record) const {
    record.level = currentLevel;
    record.levelLoop = levelLoop;
    record.globalCurrentLevel = globalCurrentLevel;
}

// A save from a longer level list (or a damaged one) names a level the list does not have; every
// level lookup would read past the list.
void LevelController::BringSavedLevelIntoList() {
    const auto count = static_cast<std::int32_t>(allLevels.size());
    if (currentLevel >= 1 && currentLevel <= count) return;
    // With 20 levels a saved 23 becomes 20 and a saved 0 becomes 1; the loop and the global level
    // stay as saved.
    const std::int32_t inList = std::clamp(currentLevel, 1, count);
    log::Linef("Saved level {} is outside the level list of {}; playing level {}", currentLevel, count, inList);
    currentLevel = inList;
}

// Counts up from the zero that LoadLevel sets; ReportLevelFinish reads it as the level's time.
void LevelController::OnPhysicsStep() { timeInLevel += GetRuntime().GetClock().DeltaTime(); }

void LevelController::SetLocation(GameObject* location) {
    // Hiding comes before showing because neighbouring levels may share a location: in the other
    // order the shared object would end up hidden.
    if (prevLocation != nullptr) prevLocation->SetActive(false);
    if (location != nullptr) location->SetActive(true);
    prevLocation = location;
    // Uses the current level, not the argument, so currentLevel must be up to date before the
    // call.
    SetPlatformTrigger(allLevels[CurrentIndex()], "Idle");
}

void LevelController::SetPlatformTrigger(const core::LevelData& level, const char* trigger) {
    if (level.platformAnim != nullptr) level.platformAnim->SetTrigger(trigger);
}

// Moves three counters together, but only currentLevel wraps: after level 20 of 20 it returns to 1
// and the loop grows by one, while the global and temporary counts run on.
void LevelController::NextLevel() {
    ++globalCurrentLevel;
    ++currentLevel;
    ++tempCurrentLevel;
    if (currentLevel > static_cast<std::int32_t>(allLevels.size())) {
        currentLevel = 1;
        ++levelLoop;
    }
    AfterLevelChange();
}

// The mirror of NextLevel: stepping back from level 1 lands on the last level of the loop before.
void LevelController::PrevLevel() {
    --globalCurrentLevel;
    --currentLevel;
    --tempCurrentLevel;
    if (currentLevel <= 0) {
        currentLevel = static_cast<std::int32_t>(allLevels.size());
        --levelLoop;
    }
    AfterLevelChange();
}

// Called only after currentLevel has wrapped, since SetLocation indexes the list with it. Saving
// comes last, when the new level is in place.
void LevelController::AfterLevelChange() {
    SetLocation(allLevels[CurrentIndex()].location);
    core::AudioManager::Instante->UpdateMusic();
    levelChanged.Announce();
    core::SaveLoadManager::Instante->SaveData();
}

// Gives an empty text for a level outside the list or one without a location, so callers can
// format it unchecked.
std::string LevelController::CurrentLocationName() const {
    if (currentLevel < 1 || CurrentIndex() >= allLevels.size()) return {};
    const GameObject* location = allLevels[CurrentIndex()].location;
    return location != nullptr ? location->Name() : std::string();
}

// --- Chests -----------------------------------------------------------------------------------

// Within the list only: the level map asks about every slot of its block of five, and a list
// whose length is not a multiple of five ends inside a block.
bool LevelController::HaveChestInLevel(std::int32_t level) const {
    // The argument counts from zero, unlike currentLevel. Indices 7, 9, 12 and 14 have a chest,
    // which are levels 8, 10, 13 and 15; the first five levels have none.
    if (level < 5 || level >= static_cast<std::int32_t>(allLevels.size())) return false;
    const std::int32_t m = level % 5;
    return m == 2 || m == 4;
}

// Takes an index from zero as well. With currentLevel 8 the indices 0 to 6 count as opened at
// once, and from index 7 on the stored rosters decide: the level is open as soon as one chest in
// them is marked opened.
MapPointType LevelController::GetChestStateInlevel(std::int32_t level) const {
    if (level < currentLevel - 1) return MapPointType::OpenedChest;  // earlier levels of the pass are done
    if (level < 0 || level >= static_cast<std::int32_t>(allLevels.size())) return MapPointType::ClosedChest;
    const core::StatTables& tables = unitStats_;
    const prefs::Preferences& prefs = Prefs(GetRuntime());
    const std::vector<core::BotZoneData>& armies = allLevels[static_cast<std::size_t>(level)].allBots;
    for (std::size_t army = 0; army < armies.size(); ++army) {
        // An army without a stored roster yields no names here and so cannot open the level's
        // chest.
        const auto names = SplitRoster(prefs.GetString(RosterKey(level + 1, levelLoop, globalCurrentLevel, army), ""));
        for (std::size_t j = 0; j < names.size(); ++j) {
            for (const core::UnitStats& chest : tables.chests) {
                if (names[j] != chest.entityName) continue;
                // Army and place must be counted as in TakeUnit, or the key points at another
                // unit.
                const std::string key = PositionKey(levelLoop, level + 1, names[j], army, j);
                if (prefs.GetInt(key, 0) != 1) continue;
                if (HaveChestInLevel(level)) return MapPointType::OpenedChest;
            }
        }
    }
    return MapPointType::ClosedChest;
}

// --- Loading a level --------------------------------------------------------------------------

float LevelController::CircleSize() const { return GameController::Instante->circleZone->zone->LocalScale().x; }

// Between 25 m and the circle's size less 7.5 m. Once the circle is below 32.5 the two ends swap;
// the draw still lies between them, and InsideCircle keeps the zone within the circle.
float LevelController::DrawRingRadius() {
    // At circle size 75 the draw lies between 25 and 67.5; at size 30 the outer end is 22.5 and
    // the draw lies between 22.5 and 25.
    const float outer = CircleSize() - kRingInsideCircle;
    return GetRuntime().GetRandom().Range(std::min(kInnerRing, outer), std::max(kInnerRing, outer));
}

// Pulls a point straight toward the arena's centre at the origin until it is within the limit; its
// direction stays the same. When the circle is smaller than the margin the limit is 0 and the
// point becomes the centre.
glm::vec3 LevelController::InsideCircle(glm::vec3 position) const {
    const float limit = std::max(CircleSize() - kInsideMargin, 0.0f);
    const float distance = glm::length(glm::vec2(position.x, position.z));
    if (distance <= limit) return position;
    // The distance is above a limit of at least 0 here, so the division never meets zero.
    return position * (limit / distance);
}

// Tries the caller's radii first and then fresh ones at the same angle, so the zone keeps its own
// sector of the arena. After kMaxPlacementAttempts misses it falls back to the nearest mesh point.
// `level` and `army` serve only the log line. The zone must have an agent.
void LevelController::PlaceZone(BotZone& zone, float angle, float r1, float r2, std::int32_t level,
                                std::size_t army) {
    nav::NavAgent& agent = *zone.agent;
    for (int attempt = 1;; ++attempt) {
        // The agent is off while the zone jumps and on again before the question, so IsOnNavMesh
        // answers for the new position.
        agent.SetEnabled(false);
        zone.tr->SetPosition(InsideCircle({std::sin(angle) * r1, 0.0f, std::cos(angle) * r2}));
        agent.SetEnabled(true);
        if (agent.IsOnNavMesh()) return;
        // Leaves before another draw, with the agent enabled and the zone at its last try.
        if (attempt == kMaxPlacementAttempts) break;
        r1 = DrawRingRadius();
        r2 = DrawRingRadius();
    }
    const nav::NavMesh* mesh = GetRuntime().GetServices().navigation.Mesh();
    const glm::vec3 missed = zone.tr->Position();
    // Empty when there is no mesh or no point of it within the search box; the zone then stays at
    // its last try.
    const auto nearest = mesh != nullptr ? mesh->NearestPoint(missed, kMeshSearchExtents) : std::nullopt;
    log::Linef("Level {} army {}: no ring point reached the navigation mesh in {} tries; {}", level, army,
               kMaxPlacementAttempts, nearest ? "placed on the nearest mesh point" : "left where it is");
    if (!nearest) return;
    agent.SetEnabled(false);
    zone.tr->SetPosition(*nearest);
    agent.SetEnabled(true);
}

// Counts the chests of one army that are marked opened in the current level and loop. `savedNames`
// must be the whole roster in its stored order, because the index is part of the key.
std::int32_t LevelController::OpenedChests(const std::vector<std::string>& savedNames, const core::StatTables& tables,
                                           std::size_t army) const {
    const prefs::Preferences& prefs = Prefs(GetRuntime());
    std::int32_t opened = 0;
    for (std::size_t j = 0; j < savedNames.size(); ++j) {
        for (const core::UnitStats& chest : tables.chests) {
            if (savedNames[j] != chest.entityName) continue;
            if (prefs.GetInt(PositionKey(levelLoop, currentLevel, chest.entityName, army, j), 0) == 1) ++opened;
        }
    }
    return opened;
}

// Sets up the battle's zones for a level counted from 1; -1 stands for the current level.
void LevelController::LoadLevel(std::int32_t levelNum) {
    timeInLevel = 0.0f;
    const std::int32_t level = levelNum == -1 ? currentLevel : levelNum;
    EMBER_ASSERT(level >= 1 && level <= static_cast<std::int32_t>(allLevels.size()));
    const core::LevelData& data = allLevels[static_cast<std::size_t>(level - 1)];
    // Must come before the loop refills botsInLevel, and before the trigger below, since it may
    // set the platform to "Idle" itself.
    RemoveAllBots();
    if (const char* trigger = core::PlatformTrigger(platformState)) SetPlatformTrigger(data, trigger);

    const core::StatTables& tables = unitStats_;
    prefs::Preferences& prefs = Prefs(GetRuntime());
    // The army's share of a full turn: four armies stand at 0, 0.25, 0.5 and 0.75.
    float f = 0.0f;
    // The army list is read again at every step: the developer panel may change it in between.
    for (std::size_t army = 0; army < data.allBots.size(); ++army) {
        GameObject* zoneObject = core::ObjectPooling::Instante->GetObject(kBotZoneTemplate, true);
        const std::string roster = RosterKey(level, levelLoop, globalCurrentLevel, army);
        // Looked up before FillArmy can store a roster, so an army met for the first time has no
        // opened chests.
        const std::int32_t opened = OpenedChests(SplitRoster(prefs.GetString(roster, "")), tables, army);
        const float angle = f * kTau;
        const float r1 = DrawRingRadius();
        const float r2 = DrawRingRadius();
        const float n = static_cast<float>(data.allBots.size());
        auto* zone = zoneObject != nullptr ? zoneObject->GetComponent<BotZone>() : nullptr;
        if (zone != nullptr && opened >= 1 && HaveChestInLevel(level - 1)) {
            // The zone already came from the pool, so it is switched off here; it never enters
            // botsInLevel and does not count as an opponent.
            zoneObject->SetActive(false);  // its chest was opened: this army stays away for the pass
        } else if (zone != nullptr) {
            botsInLevel.push_back(zoneObject);
            // The zone takes its place first, so the units are handed to a zone that already
            // stands where it belongs, and it starts to roam only when they are active.
            PlaceZone(*zone, angle, r1, r2, level, army);
            zone->SetEnt(FillArmy(level, army, tables));
            zone->SetEntityActive();
            zone->MoveToRandomPosition();
        }
        // Advances for a skipped army too, which leaves its sector empty and the others where they
        // were.
        f += 1.0f / n;
    }
}

// Picks the names from the first source that has them: the stored roster, the level's own list, or
// the generator. Then it takes a unit for each name.
std::vector<units::Entity*> LevelController::FillArmy(std::int32_t level, std::size_t army, const core::StatTables& tables) {
    prefs::Preferences& prefs = Prefs(GetRuntime());
    const std::string roster = RosterKey(level, levelLoop, globalCurrentLevel, army);
    std::vector<std::string> names;
    // Asks for the key and not for a non-empty text, so a stored empty roster stays empty instead
    // of being generated again.
    if (prefs.HasKey(roster)) {
        names = SplitRoster(prefs.GetString(roster, ""));
    } else if (const core::BotZoneData& data = allLevels[static_cast<std::size_t>(level - 1)].allBots[army];
               !data.allEntity.empty()) {
        for (core::EntityNames name : data.allEntity) names.emplace_back(core::EntityNamesText(name));
    } else {
        names = GenerateArmyNames(level, army, tables);
        // Only generated rosters are stored. Without this a replay would draw another army, and
        // the places in the chest keys would no longer fit.
        prefs.SetString(roster, JoinRoster(names));
    }
    std::vector<units::Entity*> units;
    for (std::size_t place = 0; place < names.size(); ++place) {
        // A name that yields no unit is left out, but `place` still counts it, so the units after
        // it keep their keys.
        if (units::Entity* unit = TakeUnit(names[place], army, place)) units.push_back(unit);
    }
    return units;
}

// Builds a health and damage band from the player's zone as it is now and draws an army to fit it.
// The army's coefficient is scaled for the loop, so 0.8 with a pass factor of 1.5 asks for 1.2.
std::vector<std::string> LevelController::GenerateArmyNames(std::int32_t level, std::size_t army,
                                                            const core::StatTables& tables) {
    const core::LevelData& levelData = allLevels[static_cast<std::size_t>(level - 1)];
    const core::BotZoneData& data = levelData.allBots[army];
    const PlayerZone& player = *GameController::Instante->playerZone;
    const float coefficient = data.coefficient * core::PassCoefficient(levelData, levelLoop);
    const core::ArmyBand band =
        core::MakeArmyBand(player.GetEntityHealth(), player.GetEntityDamage(), coefficient, data.minRange, data.maxRange);
    // Only the first army may carry the chest; HaveChestInLevel wants the index, hence level - 1.
    const core::ArmyRequest request{.isFirstArmy = army == 0, .takesChest = army == 0 && HaveChestInLevel(level - 1)};
    core::GeneratedArmy generated = core::GenerateArmy(tables, band, request, GetRuntime().GetRandom());
    // An army outside the band is still used; the miss is only logged.
    if (!generated.isInBand) {
        log::Linef("Level {} army {}: no army within health {}-{} and damage {}-{} in {} attempts; taking the "
                   "closest (health {}, damage {})",
                   level, army, band.minHp, band.maxHp, band.minDmg, band.maxDmg, generated.attempts, generated.health,
                   generated.damage);
    }
    // A member of a local is not moved on return by itself; without std::move the names would be
    // copied.
    return std::move(generated.entityNames);
}

// Gives null for an empty name, for a name the pool has no object for, and for an object without
// an Entity component.
units::Entity* LevelController::TakeUnit(const std::string& entityName, std::size_t army, std::size_t place) {
    if (entityName.empty()) return nullptr;
    GameObject* object = core::ObjectPooling::Instante->GetObject(entityName, true);
    auto* unit = object != nullptr ? object->GetComponent<units::Entity>() : nullptr;
    if (unit == nullptr) return nullptr;
    // Gives the unit the kind of key that OpenedChests looks up, with the current level and loop
    // in it.
    unit->positionNameOnLevel = PositionKey(levelLoop, currentLevel, unit->entityName, army, place);
    return unit;
}

// --- The bot zones of the battle ----------------------------------------------------------------

void LevelController::RemoveAllBots() {
    // With no zones listed the platform's animation is left alone as well.
    if (botsInLevel.empty()) return;
    for (GameObject* zone : botsInLevel) {
        // Beaten zones stay in the list although they are already inactive; they are not switched
        // off a second time.
        if (zone->ActiveSelf()) zone->SetActive(false);  // its deactivation releases the units
    }
    botsInLevel.clear();
    SetPlatformTrigger(allLevels[CurrentIndex()], "Idle");
}

// Spreads the zones still in play around the ring again with new radii, in the circle's present
// size. Beaten zones are not moved, but their sectors stay reserved.
void LevelController::ResetBotsPositions() {
    const float count = static_cast<float>(botsInLevel.size());
    float f = 0.0f;
    for (std::size_t i = 0; i < botsInLevel.size(); ++i) {
        const float angle = f * kTau;
        const float r1 = DrawRingRadius();
        const float r2 = DrawRingRadius();
        GameObject* zoneObject = botsInLevel[i];
        if (zoneObject->ActiveInHierarchy()) {
            BotZone& zone = *zoneObject->GetComponent<BotZone>();
            PlaceZone(zone, angle, r1, r2, currentLevel, i);
            // PlaceZone moves only the zone, so its units are brought to the anchors after it.
            zone.TeleportEntityToAnchors();
            zone.SetEntityActive();
            EnableAllAgentInBots();
        }
        f += 1.0f / count;
    }
}

void LevelController::EnableAllAgentInBots() {
    for (GameObject* zoneObject : botsInLevel) {
        BotZone& zone = *zoneObject->GetComponent<BotZone>();
        if (zone.agent != nullptr) zone.agent->SetEnabled(true);
        zone.MoveToRandomPosition();
    }
}

bool LevelController::HaveBotsInLevel() const { return BotsInLevel() > 0; }

// botsInLevel keeps beaten zones until RemoveAllBots, so its length is not the number of opponents
// left; the active ones are counted instead.
std::int32_t LevelController::BotsInLevel() const {
    return static_cast<std::int32_t>(
        std::count_if(botsInLevel.begin(), botsInLevel.end(), [](const GameObject* zone) { return zone->ActiveInHierarchy(); }));
}

// Adds up the x scale of the active zones, and is 0 when none is left.
float LevelController::GetBotsSize() const {
    float sum = 0.0f;
    for (const GameObject* zone : botsInLevel) {
        if (zone->ActiveInHierarchy()) sum += zone->GetTransform().LocalScale().x;
    }
    return sum;
}

}  // namespace ember::arena
