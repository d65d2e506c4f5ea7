#pragma once
// A computer-controlled army: a zone that travels over the arena's navigation mesh with an agent
// of its own. It wanders between random points inside the circle and pauses at each, keeps clear
// of other bot zones and of the player while the player fights someone else, and starts a fight
// when it touches the free player zone. Five seconds in a row outside the circle eliminate it.
//
// Bot zones come from the pool as "BotZone" and are filled by the level controller; every
// object is reused. Trigger contacts: a collider tagged "Zone" entering sends the zone to a new
// point; one tagged "Bot" staying inside pushes it away from that bot zone.
//
// Distances here are measured over the ground (x and z): a zone is a circle on the ground, and
// its agent's height on the mesh says nothing about whether two rings touch.
#include <glm/vec3.hpp>

#include "arena/entity_zone.h"

namespace ember::nav { class NavAgent; }

namespace ember::arena {

inline constexpr float kDefaultStayTime = 5.0f;       // s: longest pause at a destination
inline constexpr float kEliminationSeconds = 5.0f;    // s outside the circle before elimination
inline constexpr float kBotMainSpeed = 4.0f;          // m/s: the bot units' walking pace
inline constexpr float kArrivalDistance = 0.5f;       // m from the destination that counts as there
inline constexpr float kTouchDivisor = 2.5f;          // zones touch within (sb + sp) / 2.5
inline constexpr float kKeepClearDivisor = 1.5f;      // a busy player is avoided within (sb + sp) / 1.5

class BotZone : public EntityZone {
public:
    using EntityZone::EntityZone;

    glm::vec3 movePosition{0.0f};  // current destination, world position
    float stayTime = kDefaultStayTime;
    float time = 0.0f;             // s of pause left once the destination is reached
    float timeOutsideZone = 0.0f;  // s continuously outside the circle
    nav::NavAgent* agent = nullptr;  // the zone's own agent, taken at creation

    /// The base part, then every unit (all present) is put on its anchor with its agent switched
    /// off and on around the move, and marked as an enemy (its death pays coins).
    void SetEntity(std::vector<units::Entity*> entity) override;
    void SetEntitySpeed() override { mainSpeed = kBotMainSpeed; }
    /// Units take to the arena: agents on, drag colliders off, agents released where on the mesh.
    void SetEntityActive();
    /// A new wandering destination inside the square of half-width c - sb round the centre, and
    /// a pause of up to stayTime there. A fighting zone keeps its place.
    void MoveToRandomPosition();
    void ResetBot();
    void MoveAwayFromPlayer();
    void MoveAwayFromBot(const Transform& other);

    void WinFight() override;   // the player's zone was beaten: units stand in "Idle"
    void LoseFight() override;  // emptied (units die without coins) and switched off

    void OnPhysicsStep() override;
    void OnTriggerEnter(physics::Collider& other) override;
    void OnTriggerStay(physics::Collider& other) override;

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void MoveAwayFrom(const Transform& other);
    void SendAgentIfOnMesh();
    void StartFightWithPlayer(EntityZone& player);
    [[nodiscard]] float Size() const;
};

/// Distance between two points over the ground (x and z only).
float GroundDistance(glm::vec3 a, glm::vec3 b);

}  // namespace ember::arena
