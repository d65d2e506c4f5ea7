#include "content/unit_objects.h"

#include <algorithm>
#include <cmath>

#include <vector>

#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/visual/mesh_renderer.h"
#include "platform/visual/particle_effect.h"
#include "units/animation_object_disabler.h"
#include "units/archer.h"
#include "units/dragon.h"
#include "units/entity_collider.h"
#include "units/idle_variation.h"
#include "units/mage.h"
#include "units/money_chest.h"
#include "units/monster.h"
#include "units/projectile_mover.h"

namespace ember::content {
namespace {

// The models are made at table-top size; on a phone screen the board's units read better larger.
// The drag box keeps its world size (EntityCollider divides it by the scale).
constexpr float kUnitModelScale = 1.5f;
// Levels grow, quickly at first and then less and less: a level-5 unit stands a fifth larger than
// a level-1 one, and a level-15 one, wings and fists included, still inside its board cell. The
// look's scale says the level's size; the root scale maps it onto that curve (sizes are model
// scales: a level-1 look is 0.62 and each level adds 0.045).
constexpr float kLevelOneLook = 0.62f;
constexpr float kLevelOneSize = 0.57f;      // a level-1 unit, a little under its look's size
constexpr float kMostGrowth = 0.165f;       // what the biggest levels add to it at most
constexpr float kGrowthLookSpan = 0.15f;    // the look's growth (about three levels) that takes 63 % of it

// The root's scale: the board's enlargement times the size the level grows to over the look's own.
float RootScale(const UnitTemplate& unit) {
    const float look = unit.look.scale;
    const float grown = std::max(look - kLevelOneLook, 0.0f);
    const float size = kLevelOneSize + kMostGrowth * (1.0f - std::exp(-grown / kGrowthLookSpan));
    return kUnitModelScale * size / look;
}

// The drag box as it stands in the world, resting on the ground; EntityCollider keeps it this
// size whatever the root's scale.
constexpr glm::vec3 kDragBoxHalfSize{0.75f, 0.25f, 0.875f};  // m

// Where the attacks come from, in the unit's own space (+Z forward, m). The models carry their
// level's size, so one place per kind serves every level.
constexpr glm::vec3 kMouthPosition{0.0f, 0.9f, 0.8f};         // a dragon's breath
constexpr glm::vec3 kFistPosition{0.0f, 0.3f, 0.9f};          // where a monster's blow lands
constexpr glm::vec3 kThrowPosition{0.3f, 1.3f, 0.5f};         // a monster's raised hand
constexpr glm::vec3 kBowPosition{0.0f, 1.1f, 0.6f};           // an archer's bow
constexpr glm::vec3 kStaffPosition{0.35f, 1.4f, 0.4f};        // the tip of a mage's staff
constexpr glm::vec3 kMoneyDisplayPosition{0.0f, 1.6f, 0.0f};  // over an opened chest

constexpr float kMergeShowSeconds = 0.6f;
constexpr float kMoneyDisplayLoopSeconds = 1.0f;
// Longer than the chest's 2 s until it is hidden, so the display is still closing when it goes;
// a reused chest plays the last of it before showing again (the animator keeps its state while
// hidden).
constexpr float kMoneyDisplayCloseSeconds = 2.25f;

// --- Animations -----------------------------------------------------------------------------

std::shared_ptr<const anim::AnimatorDesc> UnitAnimator(const UnitTemplate& unit) {
    const AnimationTimings& t = unit.animation;
    // A broken chest stays on the field showing its money until the chest panel pays it; every
    // other unit hides itself when its death clip ends.
    const anim::AnimationEvent deathEnd = unit.kind == UnitKind::MoneyChest
                                              ? anim::AnimationEvent{.time = t.death, .operation = "SpawnMoneyChest"}
                                              : anim::AnimationEvent{.time = t.death, .operation = "DeathDisableEntity"};
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {
        {.name = "Idle", .length = t.idle, .loops = true},
        {.name = "Move", .length = t.move, .loops = true},
        {.name = "Attack", .length = t.attack, .loops = false,
         .events = {{.time = t.attackHit, .operation = "AttackVFX"}, {.time = t.attack, .operation = "AttackAnimationEnd"}}},
        {.name = "Death", .length = t.death, .loops = false, .events = {deathEnd}},
        {.name = "MergeIdle", .length = t.idle, .loops = true},
        {.name = "MergeShow", .length = kMergeShowSeconds, .loops = false},
    };
    desc->transitions = {
        {.trigger = "Idle", .to = "Idle"},       {.trigger = "Move", .to = "Move"},
        {.trigger = "Attack", .to = "Attack"},   {.trigger = "Die", .to = "Death"},
        {.trigger = "MergeIdle", .to = "MergeIdle"}, {.trigger = "MergeShow", .to = "MergeShow"},
    };
    desc->exits = {{.from = "Attack", .to = "Idle"}, {.from = "MergeShow", .to = "MergeIdle"}};
    if (unit.kind == UnitKind::Archer || unit.kind == UnitKind::Mage) {
        desc->floats = {{.name = std::string(units::kIdleStateParameter), .value = 0.0f}};
    }
    return desc;
}

std::shared_ptr<const anim::AnimatorDesc> MoneyDisplayAnimator() {
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {
        {.name = "Show", .length = kMoneyDisplayLoopSeconds, .loops = true},
        {.name = "Close", .length = kMoneyDisplayCloseSeconds, .loops = false},
    };
    desc->transitions = {{.trigger = "Close", .to = "Close"}};
    desc->exits = {{.from = "Close", .to = "Show"}};
    return desc;
}

/// A pooled object that hides itself `seconds` after it is handed out. The state loops so that
/// each new flight times itself afresh: the animator keeps its clock while the object is hidden,
/// and the loop's event sits at the point where the clock stood when the last flight ended.
std::shared_ptr<const anim::AnimatorDesc> SelfHidingAnimator(float seconds) {
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {{.name = "Play", .length = seconds, .loops = true,
                     .events = {{.time = seconds, .operation = "DisableObject"}}}};
    return desc;
}

// --- Effects on a unit ----------------------------------------------------------------------

struct EffectLook {
    const char* look;
    float duration;       // s of emission
    float startLifetime;  // s per particle
    glm::vec4 color;
    bool loop = false;
};

constexpr EffectLook kStepDust{"dust", 0.5f, 0.4f, {0.75f, 0.68f, 0.55f, 0.8f}, true};
constexpr EffectLook kFireBreath{"fire", 0.35f, 0.35f, {1.0f, 0.55f, 0.15f, 1.0f}};
constexpr EffectLook kImpact{"sparks", 0.15f, 0.3f, {1.0f, 0.95f, 0.7f, 1.0f}};
constexpr EffectLook kGroundCrack{"dust", 0.2f, 0.5f, {0.55f, 0.45f, 0.35f, 1.0f}};

ParticleEffect& AddEffect(GameObject& unit, const char* name, glm::vec3 position, const EffectLook& look) {
    GameObject& child = unit.GetScene().CreateObject(name, &unit);
    child.GetTransform().SetLocalPosition(position);
    return child.AddComponent<ParticleEffect>(ParticleEffectDesc{
        .look = look.look, .duration = look.duration, .startLifetime = look.startLifetime, .loop = look.loop,
        .color = look.color});
}

Transform* AddProjectileAnchor(GameObject& unit, const std::string& projectileTemplate, glm::vec3 position) {
    if (projectileTemplate.empty()) return nullptr;  // fights hand to hand
    GameObject& anchor = unit.GetScene().CreateObject("ProjectileAnchor", &unit);
    anchor.GetTransform().SetLocalPosition(position);
    return &anchor.GetTransform();
}

anim::AnimationController& AddMoneyDisplay(GameObject& chest,
                                           const std::shared_ptr<const anim::AnimatorDesc>& animator) {
    GameObject& display = chest.GetScene().CreateObject("MoneyDisplay", &chest);
    display.GetTransform().SetLocalPosition(kMoneyDisplayPosition);
    display.AddComponent<MeshRenderer>("Coin");
    display.SetActive(false);  // the chest's opening shows it
    return display.AddComponent<anim::AnimationController>(animator);
}

// --- The kind component ---------------------------------------------------------------------

template <typename Kind>
units::Entity& AddRanged(GameObject& root, const UnitTemplate& unit, glm::vec3 anchorPosition) {
    auto& ranged = root.AddComponent<Kind>();
    ranged.idleAnimationCount = unit.idleAnimationCount;
    ranged.projectileTemplate = unit.projectileTemplate;
    ranged.projectileAnchor = AddProjectileAnchor(root, unit.projectileTemplate, anchorPosition);
    return ranged;
}

units::Entity& AddKind(GameObject& root, const UnitTemplate& unit,
                       const std::shared_ptr<const anim::AnimatorDesc>& displayAnimator) {
    switch (unit.kind) {
        case UnitKind::Dragon: {
            auto& dragon = root.AddComponent<units::Dragon>();
            dragon._particleSystem = &AddEffect(root, "FireBreathVFX", kMouthPosition, kFireBreath);
            return dragon;
        }
        case UnitKind::Monster: {
            auto& monster = root.AddComponent<units::Monster>();
            monster._particleSystem = {&AddEffect(root, "ImpactVFX", kFistPosition, kImpact),
                                       &AddEffect(root, "GroundCrackVFX", kFistPosition, kGroundCrack)};
            monster.projectileTemplate = unit.projectileTemplate;
            monster.projectileAnchor = AddProjectileAnchor(root, unit.projectileTemplate, kThrowPosition);
            return monster;
        }
        case UnitKind::Archer: return AddRanged<units::Archer>(root, unit, kBowPosition);
        case UnitKind::Mage: return AddRanged<units::Mage>(root, unit, kStaffPosition);
        case UnitKind::MoneyChest: {
            auto& chest = root.AddComponent<units::MoneyChest>();
            chest.minMoneyCount = unit.minMoneyCount;
            chest.maxMoneyCount = unit.maxMoneyCount;
            chest.moneyChest = &AddMoneyDisplay(root, displayAnimator);
            return chest;
        }
    }
    return root.AddComponent<units::Entity>();
}

ObjectTemplate UnitObjectTemplate(const UnitTemplate& unit) {
    auto animator = UnitAnimator(unit);
    auto displayAnimator = unit.kind == UnitKind::MoneyChest ? MoneyDisplayAnimator() : nullptr;
    return {unit.entityName, [unit, animator, displayAnimator](GameObject& root) {
                root.GetTransform().SetLocalScale(glm::vec3(RootScale(unit)));
                root.AddComponent<MeshRenderer>(unit.entityName);
                root.AddComponent<nav::NavAgent>();
                root.AddComponent<physics::Collider>(physics::ColliderShape::Box(kDragBoxHalfSize, {0, kDragBoxHalfSize.y, 0}));
                root.AddComponent<units::EntityCollider>();
                root.AddComponent<anim::AnimationController>(animator);
                units::Entity& entity = AddKind(root, unit, displayAnimator);
                entity.entityName = unit.entityName;
                entity.entityLVL = unit.entityLVL;
                entity.health = unit.health;
                entity.damage = unit.damage;
                entity.nextLevelEntityName = unit.nextLevelEntityName;
                entity.stepVFX = &AddEffect(root, "StepVFX", glm::vec3(0.0f), kStepDust);
            }};
}

// --- Projectiles and puffs ------------------------------------------------------------------

struct ProjectileLook {
    const char* name;    // the pool name units fire by
    const char* model;   // the mesh it flies as
    float speed;         // m/s
    float flightSeconds; // s until it hides: about the farthest a unit attacks from
    const char* trail;   // particle look behind it; null for none
    glm::vec4 trailColor{1.0f};
};

constexpr ProjectileLook kProjectiles[] = {
    {"Arrow", "Arrow", 20.0f, 0.6f, nullptr},
    {"MagicOrb", "MageOrb", 12.0f, 0.8f, "magic", {0.6f, 0.5f, 1.0f, 1.0f}},
    {"FireBall", "Fireball", 12.0f, 0.9f, "fire", {1.0f, 0.5f, 0.1f, 1.0f}},
};

ObjectTemplate ProjectileTemplate(const ProjectileLook& look) {
    auto animator = SelfHidingAnimator(look.flightSeconds);
    return {look.name, [look, animator](GameObject& root) {
                root.AddComponent<MeshRenderer>(look.model);
                root.AddComponent<units::ProjectileMover>().speed = look.speed;
                if (look.trail != nullptr) {
                    root.AddComponent<ParticleEffect>(ParticleEffectDesc{.look = look.trail, .duration = look.flightSeconds,
                                                                         .startLifetime = 0.25f, .loop = true,
                                                                         .playOnActivate = true, .color = look.trailColor});
                }
                root.AddComponent<anim::AnimationController>(animator);
                root.AddComponent<units::AnimationObjectDisabler>();
            }};
}

ObjectTemplate CloudTemplate() {
    const ParticleEffectDesc puff{.look = "cloud", .duration = 0.3f, .startLifetime = 0.6f,
                                  .playOnActivate = true, .color = {1.0f, 1.0f, 1.0f, 0.9f}};
    auto animator = SelfHidingAnimator(puff.duration + puff.startLifetime);
    return {std::string(kCloudEffectName), [puff, animator](GameObject& root) {
                root.AddComponent<MeshRenderer>(std::string(kCloudEffectName));
                root.AddComponent<ParticleEffect>(puff);
                root.AddComponent<anim::AnimationController>(animator);
                root.AddComponent<units::AnimationObjectDisabler>();
            }};
}

}  // namespace

void AddUnitObjectTemplates(GameBuild& build) {
    if (!build.units) return;
    for (const UnitTemplate& unit : build.units->All()) build.AddToPool(UnitObjectTemplate(unit));
    for (const ProjectileLook& look : kProjectiles) build.AddToPool(ProjectileTemplate(look));
    build.AddToPool(CloudTemplate());
}

}  // namespace ember::content
