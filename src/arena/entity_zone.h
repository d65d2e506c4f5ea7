#pragma once
// An army in the arena: a circular group of units that moves as one body and keeps its units in
// formation on the anchors of its ring. The zone owns the list of units, the anchors, its size and
// the fight with another zone; each unit walks, turns and attacks by itself. The player's zone and
// the bot zones derive from it and add their own steering and their side of winning and losing.
//
// A fight pairs two zones. Both sides run StartFight's routine, hosted by the same component (the
// bot zone's), so switching that zone off ends both. Each routine hands its idle units the
// nearest living enemy and declares the other side beaten once it has no living unit.
#include <cstdint>
#include <vector>

#include "core/unit_catalogue.h"
#include "platform/runtime/component.h"
#include "units/entity.h"

namespace ember::physics { class Rigidbody; }

namespace ember::arena {

class EntityZoneTargetIndicator;

inline constexpr float kDefaultEmptyZoneSize = 7.5f;  // size term of a zone with no units and no damage
inline constexpr float kMaxZoneSize = 12.5f;          // the largest a zone grows, however strong

/// Which child of the ring holds which kind's anchors.
enum class AnchorGroup : std::size_t { Dragon = 0, Monster = 1, MoneyChest = 2 };
inline constexpr std::size_t kAnchorGroupCount = 3;

class EntityZone : public Behaviour {
public:
    /// `circle` is the zone's ring: its first three children are the anchor groups, in the order
    /// of AnchorGroup, each holding its anchors in order.
    EntityZone(GameObject& object, GameObject* circle);

    GameObject* circle = nullptr;  // borrowed: a child of the zone; hiding it hides the ring
    float emptyZoneSize = kDefaultEmptyZoneSize;
    bool isFighting = false;                // from StartFight until WinFight or LoseFight
    std::vector<units::Entity*> allEntity;  // borrowed units, in the order they were given
    float maxZoneSize = 0.0f;               // set when the component is created
    Transform* tr = nullptr;                // the zone's own transform; its scale is the zone's size
    physics::Rigidbody* rb = nullptr;       // the zone's own body, when it has one
    float mainSpeed = 0.0f;                 // m/s: the units' walking speed on their anchors
    EntityZone* enemyTargetZone = nullptr;  // the zone being fought, or last fought
    EntityZoneTargetIndicator* targetIndicator = nullptr;  // borrowed from the HUD; null until handed out

    [[nodiscard]] const std::vector<Transform*>& dragonAnchors() const { return anchors_[0]; }
    [[nodiscard]] const std::vector<Transform*>& monstersAnchors() const { return anchors_[1]; }
    [[nodiscard]] const std::vector<Transform*>& chestAnchors() const { return anchors_[2]; }

    /// Gives the zone its army (the level loader's entry to SetEntity).
    void SetEnt(std::vector<units::Entity*> entity) { SetEntity(std::move(entity)); }
    /// Keeps `entity` as the army (every entry a unit), clears their death flags, then sizes the
    /// zone and sets its walking speed.
    virtual void SetEntity(std::vector<units::Entity*> entity);
    /// Sets mainSpeed; each kind of zone walks at its own pace, so the base sets nothing.
    virtual void SetEntitySpeed() {}
    /// Scales the zone to its army: (emptyZoneSize + t × h + h × n / 16) × 0.8 with h half the
    /// largest size, t the base damage sum over 250 (at most 1) and n the number of units, kept
    /// within [0, maxZoneSize]. With the defaults an empty zone has size 6.
    virtual void UpdateZoneSize();
    /// Ends the fight for this side (the enemy's routine calls it): every unit loses its target
    /// and its melee tuning and walks again, and the phone pulses.
    virtual void WinFight();
    virtual void LoseFight();
    /// Requests the zone's indicator from the HUD at the end of the frame, so a zone filled in
    /// the frame it was activated is seen with its army.
    virtual Routine SpawnTargetIndicator();

    /// Halts every unit where it stands (its agent stopped when it is on the mesh) and makes it
    /// idle: the zone's battle is over or held.
    void StopUnits();
    /// Puts every unit on its anchor at once and gives it the speed it has on its anchor.
    void TeleportEntityToAnchors();
    /// Empties the zone. With `killEntity` every unit dies without paying coins first, and money
    /// chests are hidden as well.
    void ClearEntity(bool killEntity);
    /// The fight against `enemyZone`, to be started as a routine (its first step runs at once).
    /// Both sides' routines must be hosted by the same component.
    Routine StartFight(EntityZone& enemyZone);
    /// Sums of current health and current damage over the living units.
    [[nodiscard]] std::int32_t GetEntityHealth() const;
    [[nodiscard]] std::int32_t GetEntityDamage() const;

    /// The anchor of the `index`-th unit of `type` in the army, or null past the last anchor.
    [[nodiscard]] Transform* AnchorFor(units::EntityType type, std::size_t index) const;
    /// Agent speed of a unit `distance` m from its anchor: dragons and monsters catch up at 1 m/s
    /// over mainSpeed per 1.1 m behind; a chest walks at mainSpeed / 1.1 per metre and stands
    /// still on its anchor.
    [[nodiscard]] float FormationSpeed(units::EntityType type, float distance) const;

    /// Formation keeping, unless the zone is empty, fighting or the arena is frozen.
    void OnPhysicsStep() override;
    /// Moves the indicator while the ring shows; hides it otherwise.
    void OnFrame() override;

protected:
    void OnCreate() override;      // maxZoneSize, tr, rb and the anchors
    void OnActivate() override;    // requests the indicator
    void OnDeactivate() override;  // gives the indicator back

    /// Calls `visit(unit, anchor)` for every unit that has an anchor: walking the army in order,
    /// the k-th unit of a kind takes that kind's k-th anchor. Units past their kind's last anchor
    /// are left out (the army data must not hold more).
    template <typename Visit>
    void ForEachAnchoredUnit(Visit visit) const {
        std::size_t taken[kAnchorGroupCount] = {};
        for (units::Entity* unit : allEntity) {
            if (unit == nullptr) continue;
            const auto group = static_cast<std::size_t>(unit->entityType);
            const std::vector<Transform*>& anchors = anchors_[group];
            const std::size_t index = taken[group]++;
            if (index < anchors.size()) visit(*unit, *anchors[index]);
        }
    }

    /// A one-shot haptic pulse, no cancel.
    void Vibrate(std::int32_t milliseconds, std::int32_t amplitude);

private:
    void EndFight();
    void TuneAgentsForMelee();
    void GiveTargets(const EntityZone& enemyZone);
    [[nodiscard]] bool HasLivingUnit() const;

    std::vector<Transform*> anchors_[kAnchorGroupCount];  // borrowed: children of the ring
};

}  // namespace ember::arena
