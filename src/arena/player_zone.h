#pragma once
// The player's army in the arena: a zone steered by the on-screen joystick "Movement", its ring
// turning towards the direction of travel so the formation faces where it goes. It tells the
// game controller how each fight ended: a lost fight ends the battle, a won one lets it go on or,
// when no bot zone is left, starts the win sequence. Its follow camera backs off as it grows.
//
// The stick moves the zone only in a step in which both axes are non-zero. The keyboard is a
// desktop addition: a key held alone pushes along one axis, and that moves the zone too.
// The zone stays on the playable ground: a step that would carry its ring's rim off the
// navigation surface slides along the edge or is refused, so the units, which walk only on that
// surface, always stand round their ring and the follow camera never frames an empty one.
#include "arena/entity_zone.h"

namespace ember { class Joystick; }
namespace ember::physics { class Collider; }

namespace ember::arena {

inline constexpr float kPlayerZoneSpeed = 6.0f;          // m/s: the player's units on their anchors
inline constexpr glm::vec3 kArenaEntryPoint{5.0f, 0.0f, 0.0f};  // where the zone enters the arena

class PlayerZone : public EntityZone {
public:
    using EntityZone::EntityZone;

    float moveSpeed = 0.0f;      // m/s per axis at full deflection (scene value)
    float rotationSpeed = 0.0f;  // degrees per second the ring turns at most (scene value)
    physics::Collider* _collider = nullptr;  // borrowed: the zone's own; on only in the arena

    /// Enters the arena: shows the ring at kArenaEntryPoint, switches the collider on, starts the
    /// indicator's totals and takes the units out of their board pose.
    void EnableCircle();
    /// Leaves the arena: hides the ring, switches the collider off and forgets the last enemy.
    void DisableCircle();
    /// A bot zone's way to end the battle when the last bot zone was eliminated outside the circle.
    void WinFightVoid() { WinFight(); }

    void SetEntity(std::vector<units::Entity*> entity) override;  // the player's units pay no coins
    void SetEntitySpeed() override { mainSpeed = kPlayerZoneSpeed; }
    void UpdateZoneSize() override;
    void WinFight() override;
    void LoseFight() override;
    Routine SpawnTargetIndicator() override;

    void OnStart() override;
    void OnPhysicsStep() override;

protected:
    void OnActivate() override {}  // the player's indicator is requested once, at the start

private:
    void Steer(float dt);
    /// Where the zone may go from `from` on its way by `step`: the whole step, else one of its two
    /// axes (sliding along the edge), else nowhere; see IsHeldOnGround.
    [[nodiscard]] glm::vec3 StepOnGround(glm::vec3 from, glm::vec3 step) const;
    /// How many of the ring's rim points around `centre` stand on the navigation surface.
    [[nodiscard]] int RimPointsOnGround(glm::vec3 centre) const;

    Joystick* joystick_ = nullptr;  // borrowed; found by name when first needed
};

}  // namespace ember::arena
