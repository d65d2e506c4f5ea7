#pragma once
// The battle HUD: its panel, which holds the zones' indicators, the on-screen stick and the
// overlay canvas the indicators are placed on. Owned by the screen controller, whose
// AddTargetIndicator forwards here; the other screens go over the panel and come back from it.
namespace ember {
class GameObject;
class Runtime;
}  // namespace ember

namespace ember::arena {
class EntityZone;
class EntityZoneTargetIndicator;
}  // namespace ember::arena

namespace ember::ui {

class Canvas;

inline constexpr const char* kPlayerIndicatorName = "PlayerZoneTargetIndicator";
inline constexpr const char* kEnemyIndicatorName = "EnemyZoneTargetIndicator";

class BattleHudScreen {
public:
    // Set by the scene; shown means open. Any may be missing in a partial scene.
    Canvas* OverlayCanvas = nullptr;
    GameObject* gameJoystick = nullptr;
    GameObject* inGamePanel = nullptr;  // the battle HUD; holds the indicators

    /// The indicator for `target` from the pool, under the battle HUD and initialised; a chest
    /// indicator for another zone whose army holds a money chest. Null when the scene has no
    /// indicator of that kind.
    arena::EntityZoneTargetIndicator* AddTargetIndicator(Runtime& runtime, arena::EntityZone& target, bool playerIndicator);
};

}  // namespace ember::ui
