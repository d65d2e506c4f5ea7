/*
 * Tests small helper components in a bare TestWorld, then the check that finds pool templates
 * which would destroy their own copies. Most tests build an object, let the world run for some
 * frames or seconds, and read the result from a transform, a collider's shape or the scene. Where
 * a component does its work on activation, the object is switched off, fitted out and switched on
 * again. Tests of the shipped templates use UnitWorld and its pool instead.
 */
#include <gtest/gtest.h>

#include "content/pool_template_check.h"
#include "content/unit_objects.h"
#include "platform/anim/animation_controller.h"
#include "platform/math/rotation.h"
#include "platform/physics/collider.h"
#include "platform/visual/particle_effect.h"
#include "support/test_world.h"
#include "support/unit_world.h"
#include "units/animation_object_disabler.h"
#include "units/auto_destroy_ps.h"
#include "units/entity_collider.h"
#include "units/projectile_mover.h"

namespace ember::units {
namespace {

using testing::TestWorld;

TEST(EntityCollider, TheDragBoxKeepsItsWorldSizeWhateverTheScale) {
    // localSize is in the object's own space, so it shrinks as the scale grows: 0.75 * 2 and 3.0 *
    // 0.5 both give the 1.5 of scale 1.
    struct Case {
        float scale;
        glm::vec3 localSize;
    };
    constexpr Case kCases[] = {
        {1.0f, {1.5f, 0.5f, 1.75f}},
        {2.0f, {0.75f, 0.25f, 0.875f}},
        {0.5f, {3.0f, 1.0f, 3.5f}},
    };
    TestWorld world;
    for (const Case& c : kCases) {
        GameObject& unit = world.GetScene().CreateObject("unit");
        unit.SetActive(false);
        unit.GetTransform().SetLocalScale(glm::vec3(c.scale));
        auto& box = unit.AddComponent<physics::Collider>(physics::ColliderShape::Box(glm::vec3(0.5f), {0, 0.25f, 0}));
        unit.AddComponent<EntityCollider>();
        unit.SetActive(true);
        // Read before any frame has run, so the resize must be done by the time SetActive(true)
        // returns.
        const glm::vec3 size = box.Shape().halfExtents * 2.0f;
        for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(size[axis], c.localSize[axis]) << "scale " << c.scale;
        // The centre is local too: at scale 2 it has to become 0.125, since 0.125 * 2 is the old
        // height of 0.25.
        EXPECT_FLOAT_EQ(box.Shape().centre.y * c.scale, 0.25f) << "the box still rests where it did";
        world.Frames(1);
        EXPECT_EQ(unit.GetComponent<EntityCollider>(), nullptr) << "it removes itself";
    }
}

TEST(EntityCollider, EveryUnitTemplateGivesTheSameDragBoxInTheWorld) {
    testing::UnitWorld w;
    for (std::string_view name : {"DragonLVL1", "MonsterLVL15", "MoneyChestLVL7"}) {
        GameObject* unit = w.pool->GetObject(name, true);
        ASSERT_NE(unit, nullptr);
        const auto* box = unit->GetComponent<physics::Collider>();
        // The lossy scale includes the parents' scales, so the product is the size in the world
        // wherever the pool keeps its copies.
        const glm::vec3 world = box->Shape().halfExtents * 2.0f * unit->GetTransform().LossyScale();
        EXPECT_FLOAT_EQ(world.x, 1.5f) << name;
        EXPECT_FLOAT_EQ(world.y, 0.5f) << name;
        EXPECT_FLOAT_EQ(world.z, 1.75f) << name;
    }
}

TEST(ProjectileMover, ItMovesAlongItsForwardAtItsSpeedEachPhysicsStep) {
    struct Case {
        float speed;
        glm::vec3 perStep;  // m, facing +x
    };
    // One step lasts 0.02 s, so 15 m/s gives 0.3 m a step and 15 m in the second; a negative speed
    // flies backwards.
    const Case kCases[] = {{0.0f, {0, 0, 0}}, {15.0f, {0.3f, 0, 0}}, {-5.0f, {-0.1f, 0, 0}}};
    for (const Case& c : kCases) {
        TestWorld world;
        GameObject& projectile = world.GetScene().CreateObject("projectile");
        // The quarter turn points forward along +x, so a mover that ignored the rotation would
        // show up on the z axis.
        projectile.GetTransform().SetPositionAndRotation({1, 2, 3}, math::EulerDegrees({0, 90, 0}));
        auto& mover = projectile.AddComponent<ProjectileMover>();
        EXPECT_FLOAT_EQ(mover.speed, 15.0f) << "the default";
        mover.speed = c.speed;
        world.Seconds(1.0);  // 50 physics steps
        const glm::vec3 moved = projectile.GetTransform().Position() - glm::vec3(1, 2, 3);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(moved[axis], c.perStep[axis] * 50.0f, 1e-3f) << "speed " << c.speed;
    }
}

TEST(AnimationObjectDisabler, AnAnimationEventHidesTheObject) {
    TestWorld world;
    auto desc = std::make_shared<anim::AnimatorDesc>();
    // The event sits on the clip's very end; the checks at 0.4 s and 0.6 s lie on either side of
    // it.
    desc->states = {{.name = "Puff", .length = 0.5f, .events = {{.time = 0.5f, .operation = "DisableObject"}}}};
    GameObject& effect = world.GetScene().CreateObject("effect");
    effect.AddComponent<anim::AnimationController>(desc);
    effect.AddComponent<AnimationObjectDisabler>();
    world.Seconds(0.4);
    EXPECT_TRUE(effect.ActiveSelf());
    world.Seconds(0.2);
    EXPECT_FALSE(effect.ActiveSelf());
}

TEST(AutoDestroyPS, TheEffectObjectIsDestroyedOnceItHasPlayedOut) {
    TestWorld world;
    GameObject& holder = world.GetScene().CreateObject("holder");
    GameObject& effect = world.GetScene().CreateObject("one-off effect", &holder);
    effect.SetActive(false);
    effect.AddComponent<ParticleEffect>(ParticleEffectDesc{.duration = 0.5f, .startLifetime = 0.3f, .playOnActivate = true});
    auto& destroyer = effect.AddComponent<AutoDestroyPS>();
    effect.SetActive(true);
    // 0.5 s of emission plus the 0.3 s that a particle born at the last moment still lives. The
    // looks at 0.7 s and 0.9 s bracket that time.
    EXPECT_FLOAT_EQ(destroyer.timeLeft, 0.8f);
    world.Seconds(0.7);
    EXPECT_NE(world.GetScene().FindAny("one-off effect"), nullptr);
    world.Seconds(0.2);
    EXPECT_EQ(world.GetScene().FindAny("one-off effect"), nullptr);
    // The parent must drop the child from its list as well, or it would keep a pointer to a
    // destroyed object.
    EXPECT_EQ(holder.ChildCount(), 0u);
}

TEST(PoolTemplateCheck, ATemplateThatWouldDestroyItsOwnCopyIsNamedAndRefused) {
    TestWorld world;
    const ObjectTemplate safe{"Spark", [](GameObject& root) {
                                  root.AddComponent<ParticleEffect>();
                                  GameObject& child = root.GetScene().CreateObject("trail", &root);
                                  child.AddComponent<ParticleEffect>();
                                  child.AddComponent<AutoDestroyPS>();  // only the child goes
                              }};
    // Here the component is on the root, the very object the pool keeps, so the copy would be lost
    // after playing once.
    const ObjectTemplate selfDestroying{"Smoke", [](GameObject& root) {
                                            root.AddComponent<ParticleEffect>();
                                            root.AddComponent<AutoDestroyPS>();
                                        }};
    const std::vector<core::ObjectToPool> good = {{"Spark", &safe, {}}};
    EXPECT_FALSE(content::FindSelfDestroyingTemplate(good, world.GetRuntime()).has_value());

    // The harmless entry comes first, so the error has to name the offending template and not just
    // the first in the list.
    const std::vector<core::ObjectToPool> bad = {{"Spark", &safe, {}}, {"Smoke", &selfDestroying, {}}};
    const auto error = content::FindSelfDestroyingTemplate(bad, world.GetRuntime());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field, "Smoke");
    EXPECT_NE(error->Message().find("Smoke"), std::string::npos);
    EXPECT_EQ(world.GetScene().ObjectCount(), 0u) << "the check builds off stage";
}

TEST(PoolTemplateCheck, TheShippedTemplatesPass) {
    testing::UnitWorld w;
    EXPECT_FALSE(content::FindSelfDestroyingTemplate(w.build.pool, w.world.GetRuntime()).has_value());
    // Templates are found by string, so a name that no pool entry carries comes back as null here.
    for (std::string_view name : content::kProjectileTemplateNames) {
        EXPECT_NE(w.pool->GetObject(name, false), nullptr) << name;
    }
    EXPECT_NE(w.pool->GetObject(content::kCloudEffectName, false), nullptr);
}

}  // namespace
}  // namespace ember::units
