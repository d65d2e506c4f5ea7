#include "content/unit_objects.h"

#include "platform/anim/animation_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/visual/mesh_renderer.h"
#include "units/entity.h"

namespace ember::content {
namespace {

constexpr glm::vec3 kDragBoxHalfSize{0.75f, 0.25f, 0.875f};  // m: the 1.5 x 0.5 x 1.75 drag box

std::shared_ptr<const anim::AnimatorDesc> UnitAnimator(const UnitTemplate& unit) {
    const AnimationTimings& t = unit.animation;
    auto desc = std::make_shared<anim::AnimatorDesc>();
    desc->states = {
        {.name = "Idle", .length = t.idle, .loops = true},
        {.name = "Move", .length = t.move, .loops = true},
        {.name = "Attack", .length = t.attack, .loops = false,
         .events = {{.time = t.attackHit, .operation = "AttackVFX"}, {.time = t.attack, .operation = "AttackAnimationEnd"}}},
        {.name = "Death", .length = t.death, .loops = false, .events = {{.time = t.death, .operation = "DeathDisableEntity"}}},
        {.name = "MergeIdle", .length = t.idle, .loops = true},
        {.name = "MergeShow", .length = 0.6f, .loops = false},
    };
    desc->transitions = {
        {.trigger = "Idle", .to = "Idle"},       {.trigger = "Move", .to = "Move"},
        {.trigger = "Attack", .to = "Attack"},   {.trigger = "Die", .to = "Death"},
        {.trigger = "MergeIdle", .to = "MergeIdle"}, {.trigger = "MergeShow", .to = "MergeShow"},
    };
    desc->exits = {{.from = "Attack", .to = "Idle"}, {.from = "MergeShow", .to = "MergeIdle"}};
    return desc;
}

ObjectTemplate UnitObjectTemplate(const UnitTemplate& unit) {
    auto animator = UnitAnimator(unit);
    return {unit.entityName, [unit, animator](GameObject& root) {
                root.AddComponent<MeshRenderer>(unit.entityName);
                root.AddComponent<nav::NavAgent>();
                root.AddComponent<physics::Collider>(physics::ColliderShape::Box(kDragBoxHalfSize, {0, kDragBoxHalfSize.y, 0}));
                root.AddComponent<anim::AnimationController>(animator);
                auto& entity = root.AddComponent<units::Entity>();
                entity.entityName = unit.entityName;
                entity.entityLVL = unit.entityLVL;
                entity.health = unit.health;
                entity.damage = unit.damage;
                entity.nextLevelEntityName = unit.nextLevelEntityName;
            }};
}

}  // namespace

void AddUnitObjectTemplates(GameBuild& build) {
    if (!build.units) return;
    for (const UnitTemplate& unit : build.units->All()) build.AddToPool(UnitObjectTemplate(unit));
}

}  // namespace ember::content
