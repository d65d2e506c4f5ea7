#pragma once
// The game scene: every controller of the game, its object templates and its pool, built in
// steps while the loading screen shows.
#include <filesystem>
#include <string>

#include "content/game_settings.h"
#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_mesh.h"
#include "platform/runtime/runtime.h"

namespace ember::content {

struct GameSceneDesc {
    std::filesystem::path dataFolder;           // where the save file lives
    std::string writeProblem = {};              // why the folder cannot be written; set: the save is read, never written
    std::filesystem::path contentFolder;        // the game's data files, such as units.json
    AdIds adIds{};                              // from the data folder's settings
    bool debugMode = false;                     // the developer panels show (--debug)
};

/// The walkable ground of the lobby and the arena, and how its navigation mesh is built.
nav::FlatGroundDesc ArenaGround();
nav::NavMeshDesc ArenaNavMesh();

/// Makes the game scene loadable by its name. A content file that cannot be used stops the
/// program with status 2 (the log names the file and the field).
void RegisterGameScene(Runtime& runtime, GameSceneDesc desc);

}  // namespace ember::content
