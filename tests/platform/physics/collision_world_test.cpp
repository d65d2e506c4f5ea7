/*
 * Tests CollisionWorld in two groups: the trigger contacts that Step reports, and ray casts.
 * Contact tests place colliders, call Step and compare the whole list, so a missing, extra or
 * misplaced contact fails; what a step reports depends on the step before it, so many tests take
 * one step first just to open a pair. Ray tests need no step, as a cast uses the poses and
 * switches as they stand. The death test covers ids that no longer belong to a living collider.
 */
#include "platform/physics/collision_world.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace ember::physics {

// Readable failures: "{self 1#1, other 2#1, Enter}". Static: another test file may print contacts too.
static void PrintTo(const Contact& c, std::ostream* out) {
    *out << "{self " << c.self.slot << "#" << c.self.generation << ", other " << c.other.slot << "#"
         << c.other.generation << ", " << (c.kind == ContactKind::Enter ? "Enter" : "Stay") << "}";
}

namespace {

using Contacts = std::vector<Contact>;

// Allowed error for ray points, normals and distances. The overlap table stays 0.01 m away from
// touching, a hundred times this, so rounding cannot decide a case.
inline constexpr float kTolerance = 1.0e-4f;  // m

// The first argument is w, so this is no rotation.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Turns a miss into the empty id, so a comparison fails with a message and no empty optional is
// read.
ColliderId HitOf(const std::optional<RayHit>& hit) { return hit ? hit->collider : ColliderId{}; }

// A zone-sized trigger box at the origin and a unit-sized sphere to walk in and out of it.
struct ZoneAndUnit {
    // Declared before the ids because their initialisers add to it.
    CollisionWorld world;
    // The box reaches 2 m along x and the sphere's radius is 0.5, so on the x axis the two touch
    // at a centre distance of 2.5. The tests choose their positions around that number.
    ColliderId zone = world.Add({.shape = ColliderShape::Box({2, 1, 2}), .isTrigger = true});
    ColliderId unit = world.Add({.shape = ColliderShape::Sphere(0.5f), .position = {10, 0, 0}});

    void PutUnitAt(float x) { world.SetPose(unit, {x, 0, 0}, kIdentity); }
    // The first step inside reports both kinds, Enter before Stay. The trigger is self; the unit
    // is no trigger, so there is no mirrored pair.
    Contacts Entered() const { return {{zone, unit, ContactKind::Enter}, {zone, unit, ContactKind::Stay}}; }
    Contacts Stayed() const { return {{zone, unit, ContactKind::Stay}}; }
};

TEST(CollisionWorldTriggers, FirstStepInsideEntersAndStaysLaterStepsOnlyStay) {
    ZoneAndUnit t;
    EXPECT_EQ(t.world.Step(), Contacts{});
    t.PutUnitAt(1.0f);
    EXPECT_EQ(t.world.Step(), t.Entered());
    for (int step = 0; step < 3; ++step) {
        t.PutUnitAt(1.0f + 0.1f * static_cast<float>(step));  // walking about inside
        EXPECT_EQ(t.world.Step(), t.Stayed()) << "step " << step;
    }
    // Contacts gives the list of the latest step again without advancing the world.
    EXPECT_EQ(t.world.Contacts(), t.Stayed());
}

TEST(CollisionWorldTriggers, LeavingAndComingBackEntersAgain) {
    ZoneAndUnit t;
    t.PutUnitAt(1.0f);
    // Opens the pair. Without this step the return below would be a first entry and would prove
    // nothing about leaving.
    t.world.Step();
    t.PutUnitAt(2.6f);  // 0.1 m clear of the face
    EXPECT_EQ(t.world.Step(), Contacts{});
    t.PutUnitAt(2.4f);  // 0.1 m into it
    EXPECT_EQ(t.world.Step(), t.Entered());
}

TEST(CollisionWorldTriggers, OnlyPairsWithATriggerReport) {
    CollisionWorld world;
    // Neither collider is given a position, so the two overlap completely; the empty list is due
    // to the missing trigger, not to distance.
    world.Add({.shape = ColliderShape::Sphere(0.5f)});
    world.Add({.shape = ColliderShape::Box({1, 1, 1})});
    EXPECT_EQ(world.Step(), Contacts{});
}

TEST(CollisionWorldTriggers, TwoTriggersReportToBothInIdOrder) {
    CollisionWorld world;
    const ColliderId a = world.Add({.shape = ColliderShape::Box({2, 1, 2}), .isTrigger = true});
    // Spans x from 1 to 5 and overlaps the first box, which ends at 2. Each trigger reports the
    // pair from its own side, so one overlap gives two contacts of each kind.
    const ColliderId b = world.Add({.shape = ColliderShape::Box({2, 1, 2}), .isTrigger = true, .position = {3, 0, 0}});
    const Contacts want = {{a, b, ContactKind::Enter}, {a, b, ContactKind::Stay},
                           {b, a, ContactKind::Enter}, {b, a, ContactKind::Stay}};
    EXPECT_EQ(world.Step(), want);
    EXPECT_EQ(world.Step(), (Contacts{{a, b, ContactKind::Stay}, {b, a, ContactKind::Stay}}));
}

TEST(CollisionWorldTriggers, ReportsComeSortedAndRepeatRunToRun) {
    // Zones along x, units walking through them; two identical worlds must agree step by step.
    const auto run = [] {
        // Created inside the lambda, so the two runs share no state and differences could come
        // only from the world's own ordering.
        CollisionWorld world;
        std::vector<ColliderId> units;
        for (int i = 0; i < 6; ++i) units.push_back(world.Add({.shape = ColliderShape::Sphere(0.5f)}));
        for (int i = 0; i < 3; ++i) {
            world.Add({.shape = ColliderShape::Box({2, 1, 2}), .isTrigger = true, .position = {6.0f * i, 0, 0}});
        }
        std::vector<Contacts> steps;
        for (int step = 0; step < 40; ++step) {
            for (std::size_t i = 0; i < units.size(); ++i) {
                // Unit i trails i metres behind unit 0 in its own lane, and all move 0.4 m per
                // step. The zones stand at x = 0, 6 and 12, and by step 39 unit 0 is at 15.6, past
                // the last one, so the record holds entries, stays and exits. The widest lane, z =
                // 1.5, is still within the zones' half width of 2.
                world.SetPose(units[i], {0.4f * step - static_cast<float>(i), 0, 0.3f * i}, kIdentity);
            }
            steps.push_back(world.Step());
        }
        return steps;
    };
    const std::vector<Contacts> first = run();
    // Compares all 40 steps, including the order inside each list.
    EXPECT_EQ(first, run());
    std::size_t total = 0;
    for (const Contacts& step : first) {
        total += step.size();
        // The order is self, then other, then kind, which puts Enter ahead of Stay for the same
        // pair.
        EXPECT_TRUE(std::is_sorted(step.begin(), step.end(), [](const Contact& x, const Contact& y) {
            if (x.self != y.self) return x.self < y.self;
            if (x.other != y.other) return x.other < y.other;
            return x.kind < y.kind;
        }));
    }
    EXPECT_GT(total, 0u);  // the walk does cross the zones
}

TEST(CollisionWorldTriggers, DisablingEndsPairsAndEnablingEntersAgain) {
    // Switching off either side must end the pair, so the same steps run once for the unit and
    // once for the zone.
    for (const bool disableTheZone : {false, true}) {
        SCOPED_TRACE(disableTheZone ? "zone disabled" : "unit disabled");
        ZoneAndUnit t;
        const ColliderId switched = disableTheZone ? t.zone : t.unit;
        t.PutUnitAt(0.0f);
        t.world.Step();
        t.world.SetEnabled(switched, false);
        EXPECT_FALSE(t.world.IsEnabled(switched));
        EXPECT_EQ(t.world.Step(), Contacts{});
        t.world.SetEnabled(switched, true);
        EXPECT_EQ(t.world.Step(), t.Entered());
        // Off and on again between two steps still ends the pair.
        t.world.SetEnabled(switched, false);
        // No step sees the collider off, so comparing overlaps between steps would miss the gap;
        // the switch itself has to end the pair.
        t.world.SetEnabled(switched, true);
        EXPECT_EQ(t.world.Step(), t.Entered());
    }
}

TEST(CollisionWorldTriggers, ColliderAddedDisabledTakesNoPart) {
    CollisionWorld world;
    world.Add({.shape = ColliderShape::Box({2, 1, 2}), .isTrigger = true});
    const ColliderId unit = world.Add({.shape = ColliderShape::Sphere(0.5f), .isEnabled = false});
    EXPECT_EQ(world.Step(), Contacts{});
    // The last argument leaves triggers out, so the zone cannot be hit and a result could come
    // only from the disabled sphere.
    EXPECT_FALSE(world.RayCast({0, 5, 0}, {0, -1, 0}, INFINITY, false).has_value());
    world.SetPose(unit, {0.5f, 0, 0}, kIdentity);  // moved while off: counts once it is on
    world.SetEnabled(unit, true);
    // Enter and Stay for the one pair: the sphere counts as newly arrived even though it was
    // inside the zone all along.
    EXPECT_EQ(world.Step().size(), 2u);
    const auto hit = world.RayCast({0.5f, 5, 0}, {0, -1, 0}, INFINITY, false);
    ASSERT_TRUE(hit.has_value());
    // The ray comes straight down on the sphere's centre line, so it meets the top at one radius,
    // 0.5.
    EXPECT_NEAR(hit->point.y, 0.5f, kTolerance);
}

TEST(CollisionWorldTriggers, RemovedColliderIsNeverReportedAndItsIdStaysStale) {
    ZoneAndUnit t;
    t.PutUnitAt(0.0f);
    t.world.Step();
    ASSERT_TRUE(t.world.Remove(t.unit));
    EXPECT_EQ(t.world.Step(), Contacts{});
    EXPECT_FALSE(t.world.IsAlive(t.unit));

    // The newcomer takes the freed slot under a new generation and enters afresh.
    const ColliderId newcomer = t.world.Add({.shape = ColliderShape::Sphere(0.5f), .userValue = 42});
    EXPECT_EQ(newcomer.slot, t.unit.slot);
    EXPECT_NE(newcomer, t.unit);
    EXPECT_EQ(t.world.Step(), (Contacts{{t.zone, newcomer, ContactKind::Enter}, {t.zone, newcomer, ContactKind::Stay}}));
    // Asked again now that the slot is in use: a check of the slot alone would take the old id for
    // the newcomer.
    EXPECT_FALSE(t.world.IsAlive(t.unit));
    EXPECT_EQ(t.world.UserValue(newcomer), 42u);
    // The zone and the newcomer; the removed collider no longer counts.
    EXPECT_EQ(t.world.Count(), 2u);
}

TEST(CollisionWorldDeathTest, ACallThroughAStaleOrForeignIdStopsTheProgram) {
    // Runs each death check in a freshly started process, not just a fork, which is slower but
    // dependable if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZoneAndUnit t;
    ASSERT_TRUE(t.world.Remove(t.unit));
    // Fills the freed slot again, so only the generation tells the stale id from a living one.
    const ColliderId newcomer = t.world.Add({.shape = ColliderShape::Sphere(0.5f)});
    ASSERT_EQ(newcomer.slot, t.unit.slot);
    const ColliderId foreign{.slot = 9, .generation = 1};  // no such slot in this world
    // Wrapped as functions so that each call is tried with both the stale and the foreign id,
    // eight checks in all.
    const std::vector<std::function<void(ColliderId)>> calls = {
        [&](ColliderId id) { t.world.SetEnabled(id, false); },
        [&](ColliderId id) { t.world.SetPose(id, {50, 0, 0}, kIdentity); },
        [&](ColliderId id) { (void)t.world.Remove(id); },
        [&](ColliderId id) { (void)t.world.UserValue(id); },
    };
    for (const ColliderId id : {t.unit, foreign}) {
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // The call runs in a child process, so whatever it does there leaves this world
            // unchanged for the next one.
            EXPECT_DEATH(calls[i](id), "stale or foreign ColliderId") << "call " << i << ", slot " << id.slot;
        }
    }
}

TEST(CollisionWorldTriggers, EmptyIdIsIgnoredEverywhere) {
    CollisionWorld world;
    // A default id is the empty one. Unlike a stale id, which stops the program, it may be passed
    // to these calls and has no effect.
    const ColliderId none;
    EXPECT_TRUE(none.IsNone());
    EXPECT_FALSE(world.IsAlive(none));
    EXPECT_FALSE(world.Remove(none));
    // These three calls return nothing to check; the test is that they come back and leave the
    // world empty.
    world.SetEnabled(none, true);
    world.SetPose(none, {1, 2, 3}, kIdentity);
    world.SetShape(none, ColliderShape::Sphere(1.0f));
    EXPECT_FALSE(world.Shape(none).has_value());
    EXPECT_EQ(world.Count(), 0u);
}

TEST(CollisionWorldTriggers, ResizingAShapeKeepsAPairThatStillOverlaps) {
    ZoneAndUnit t;
    // The sphere reaches in to x = 1.8, past the face at 2.
    t.PutUnitAt(2.3f);
    EXPECT_EQ(t.world.Step(), t.Entered());
    t.world.SetShape(t.unit, ColliderShape::Box({0.75f, 0.25f, 0.875f}));  // the drag box
    // The new box reaches in to 2.3 - 0.75 = 1.55, so the overlap never stops and no second Enter
    // may appear. The small box below reaches only to 2.2 and is clear.
    EXPECT_EQ(t.world.Step(), t.Stayed());
    t.world.SetShape(t.unit, ColliderShape::Box({0.1f, 0.1f, 0.1f}));  // now clear of the face
    EXPECT_EQ(t.world.Step(), Contacts{});
    EXPECT_EQ(t.world.Shape(t.unit)->halfExtents, glm::vec3(0.1f));
}

TEST(CollisionWorldTriggers, ScaleGrowsTheShapeAndItsCentreOffset) {
    ZoneAndUnit t;
    t.PutUnitAt(2.8f);  // 0.3 m clear of the face at radius 0.5
    EXPECT_EQ(t.world.Step(), Contacts{});
    t.world.SetPose(t.unit, {2.8f, 0, 0}, kIdentity, glm::vec3(2.0f));  // radius 1: 0.2 m into it
    EXPECT_EQ(t.world.Step(), t.Entered());
    // A scale lost here would still give a clear result, but with the kept radius of 1 the sphere
    // reaches in to 2.2, beyond the face at 2.
    t.world.MoveKinematic(t.unit, {3.2f, 0, 0}, kIdentity);  // keeps the scale: 0.2 m clear
    EXPECT_EQ(t.world.Step(), Contacts{});

    // An offset centre moves with the scale: local centre 2 m out becomes 4 m out.
    t.world.SetShape(t.unit, ColliderShape::Sphere(0.5f, {-1.2f, 0, 0}));
    t.world.SetPose(t.unit, {5.0f, 0, 0}, kIdentity, glm::vec3(1.0f));  // centre at 3.8: clear
    EXPECT_EQ(t.world.Step(), Contacts{});
    // The offset of -1.2 doubles to -2.4, so the sphere reaches in to 2.6 - 1 = 1.6. If only the
    // radius grew, the centre would stay at 3.8 and the sphere would reach just 2.8, so the Enter
    // shows that the offset was scaled.
    t.world.SetPose(t.unit, {5.0f, 0, 0}, kIdentity, glm::vec3(2.0f));  // centre at 2.6, radius 1
    EXPECT_EQ(t.world.Step(), t.Entered());
}

TEST(CollisionWorldTriggers, NonFinitePoseIsRefusedOnceLoggedAndTheOldPoseKept) {
    log::LogCapture capture;
    ZoneAndUnit t;
    t.PutUnitAt(1.0f);
    t.world.Step();
    t.world.SetPose(t.unit, {NAN, 0, 0}, kIdentity);
    // All four components are finite, but a quaternion of length zero cannot be normalised and so
    // describes no rotation.
    t.world.SetPose(t.unit, {1, 0, 0}, glm::quat(0, 0, 0, 0));
    t.world.SetPose(t.unit, {1, 0, 0}, kIdentity, glm::vec3(INFINITY));
    // Three bad poses, one each for position, rotation and scale, but a single line: a caller that
    // repeats the error every frame does not flood the log.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("not finite"));
    // Stay without Enter shows that the pair survived the refused poses.
    EXPECT_EQ(t.world.Step(), t.Stayed());
    // Rays must see the old pose as well: the sphere's top is still at y = 0.5 over x = 1.
    const auto hit = t.world.RayCast({1, 5, 0}, {0, -1, 0}, INFINITY, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.5f, kTolerance);
}

// Overlap of a trigger (placed first) and another collider, near the surfaces and deep inside.
TEST(CollisionWorldTriggers, ShapesOverlapExactlyWhenTheyTouch) {
    struct Placed {
        ColliderShape shape;
        glm::vec3 position;
        glm::quat rotation;
    };
    struct Case {
        const char* name;
        Placed trigger;
        Placed other;
        bool overlaps;
    };
    // A quarter turn about z lays the capsule's long axis along x. Its height of 2 includes the
    // caps, so the tip is 1 m from the centre and touches the box face at 2 when the centre is at
    // 3.
    const glm::quat lying = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));  // capsule along x
    const ColliderShape zone = ColliderShape::Box({2, 1, 2});
    const ColliderShape unit = ColliderShape::Sphere(0.5f);
    const ColliderShape capsule = ColliderShape::Capsule(0.5f, 2.0f);
    const float d = 0.01f;  // m either side of touching
    // Each component of a unit step at 45 degrees. Multiplied by 0.5 - d or 0.5 + d, it puts the
    // sphere's centre that far from the box's edge, just inside or just outside its radius.
    const float diagonal = std::sqrt(0.5f);
    // The turned box separates a true shape test from a bounds test. Its corners lie at 2 *
    // sqrt(2) = 2.83 on the axes, so a sphere at (2.2, 2.2) is inside its bounds, yet that centre
    // is 3.11 out along the face normal, 1.11 from the face and clear of the radius 0.5.
    const Case kCases[] = {
        {"sphere in box, near the face", {zone, {}, kIdentity}, {unit, {2.5f - d, 0, 0}, kIdentity}, true},
        {"sphere off box face", {zone, {}, kIdentity}, {unit, {2.5f + d, 0, 0}, kIdentity}, false},
        {"sphere deep inside box", {zone, {}, kIdentity}, {ColliderShape::Sphere(0.2f), {0.3f, 0, 0.3f}, kIdentity}, true},
        {"sphere at box edge, diagonal", {zone, {}, kIdentity}, {unit, {2 + (0.5f - d) * diagonal, 0, 2 + (0.5f - d) * diagonal}, kIdentity}, true},
        {"sphere past box edge, diagonal", {zone, {}, kIdentity}, {unit, {2 + (0.5f + d) * diagonal, 0, 2 + (0.5f + d) * diagonal}, kIdentity}, false},
        {"sphere off a turned box's face, inside its bounds", {zone, {}, AboutY(45)}, {unit, {2.2f, 0, 2.2f}, kIdentity}, false},
        {"sphere at a turned box's corner", {zone, {}, AboutY(45)}, {unit, {2 * std::sqrt(2.0f) + 0.5f - d, 0, 0}, kIdentity}, true},
        {"sphere trigger touching sphere", {unit, {}, kIdentity}, {unit, {1 - d, 0, 0}, kIdentity}, true},
        {"sphere trigger apart from sphere", {unit, {}, kIdentity}, {unit, {1 + d, 0, 0}, kIdentity}, false},
        {"box in box", {zone, {}, kIdentity}, {ColliderShape::Box({0.75f, 0.25f, 0.875f}), {2.75f - d, 0, 0}, AboutY(0)}, true},
        {"box beside box", {zone, {}, kIdentity}, {ColliderShape::Box({0.75f, 0.25f, 0.875f}), {2.75f + d, 0, 0}, AboutY(0)}, false},
        {"small box deep inside box", {zone, {}, kIdentity}, {ColliderShape::Box({0.2f, 0.2f, 0.2f}), {}, AboutY(30)}, true},
        {"capsule standing at box face", {zone, {}, kIdentity}, {capsule, {2.5f - d, 0, 0}, kIdentity}, true},
        {"capsule standing off box face", {zone, {}, kIdentity}, {capsule, {2.5f + d, 0, 0}, kIdentity}, false},
        {"capsule standing on box top", {zone, {}, kIdentity}, {capsule, {0, 2 - d, 0}, kIdentity}, true},
        {"capsule standing above box top", {zone, {}, kIdentity}, {capsule, {0, 2 + d, 0}, kIdentity}, false},
        {"capsule lying, tip at box face", {zone, {}, kIdentity}, {capsule, {3 - d, 0, 0}, lying}, true},
        {"capsule lying, tip off box face", {zone, {}, kIdentity}, {capsule, {3 + d, 0, 0}, lying}, false},
        {"capsule deep inside box", {zone, {}, kIdentity}, {ColliderShape::Capsule(0.3f, 1.5f), {0.5f, 0, 0}, lying}, true},
        {"capsule trigger, sphere at its cap", {capsule, {}, kIdentity}, {unit, {0, 1.5f - d, 0}, kIdentity}, true},
        {"capsule trigger, sphere over its cap", {capsule, {}, kIdentity}, {unit, {0, 1.5f + d, 0}, kIdentity}, false},
        {"capsule trigger, sphere at its side", {capsule, {}, kIdentity}, {unit, {1 - d, 0.4f, 0}, kIdentity}, true},
        {"capsules side by side, touching", {capsule, {}, kIdentity}, {capsule, {1 - d, 0, 0}, kIdentity}, true},
        {"capsules side by side, apart", {capsule, {}, kIdentity}, {capsule, {1 + d, 0, 0}, kIdentity}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no pair or collider carries over from the one before.
        CollisionWorld world;
        const ColliderId trigger = world.Add({.shape = c.trigger.shape, .isTrigger = true,
                                              .position = c.trigger.position, .rotation = c.trigger.rotation});
        world.Add({.shape = c.other.shape, .position = c.other.position, .rotation = c.other.rotation});
        const Contacts contacts = world.Step();  // a copy: the world reuses its list
        EXPECT_EQ(!contacts.empty(), c.overlaps);
        for (int step = 0; step < 2 && c.overlaps; ++step) {
            EXPECT_EQ(world.Step().size(), 1u) << "still inside, step " << step;  // Stay, no flicker
        }
        if (!contacts.empty()) {
            // The trigger has to be self, whichever kinds of shape meet.
            EXPECT_EQ(contacts.front().self, trigger);
        }
    }
}

TEST(CollisionWorldRays, HitsTheNearerOfTwoBoxesWithItsPointAndNormal) {
    CollisionWorld world;
    const ColliderId near = world.Add({.shape = ColliderShape::Box({1, 1, 1}), .position = {0, 0, 5}});
    const ColliderId far = world.Add({.shape = ColliderShape::Box({1, 1, 1}), .position = {0, 0, 10}});
    // The direction has length 2, but the distance below is still 4: distances are in metres, not
    // in multiples of the direction.
    const auto fromFront = world.RayCast({0.5f, 0.25f, 0}, {0, 0, 2});
    ASSERT_TRUE(fromFront.has_value());
    EXPECT_EQ(fromFront->collider, near);
    EXPECT_NEAR(glm::distance(fromFront->point, glm::vec3(0.5f, 0.25f, 4)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(fromFront->normal, glm::vec3(0, 0, -1)), 0.0f, kTolerance);
    EXPECT_NEAR(fromFront->distance, 4.0f, kTolerance);
    const auto fromBehind = world.RayCast({0, 0, 20}, {0, 0, -1});
    ASSERT_TRUE(fromBehind.has_value());
    EXPECT_EQ(fromBehind->collider, far);
    // From this side the far box is met first, at its back face, 10 + 1 = 11.
    EXPECT_NEAR(fromBehind->point.z, 11.0f, kTolerance);

    // Takes effect for rays at once, with no step between; the next hit is the far box's front
    // face at z = 9.
    world.SetEnabled(near, false);
    const auto past = world.RayCast({0.5f, 0.25f, 0}, {0, 0, 1});
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->collider, far);
    EXPECT_NEAR(past->distance, 9.0f, kTolerance);
}

TEST(CollisionWorldRays, TurnedAndScaledBoxGivesTheTurnedFaceNormal) {
    CollisionWorld world;
    // A 2 m cube scaled to 4 m across x, turned 30° about Y; its +x face normal turns with it.
    const glm::quat turned = AboutY(30);
    const ColliderId box = world.Add({.shape = ColliderShape::Box({1, 1, 1}), .rotation = turned, .scale = {2, 1, 1}});
    const glm::vec3 faceNormal = turned * glm::vec3(1, 0, 0);
    // Starts 10 m out along the turned normal. The scaled half width is 1 * 2 = 2, so the face is
    // 8 m away; ignoring the scale would give 9.
    const auto hit = world.RayCast(faceNormal * 10.0f, -faceNormal);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, box);
    EXPECT_NEAR(hit->distance, 8.0f, kTolerance);
    EXPECT_NEAR(glm::distance(hit->normal, faceNormal), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(hit->point, faceNormal * 2.0f), 0.0f, kTolerance);
}

TEST(CollisionWorldRays, ThinBoardCellsAreHitAcrossTheirWholeTop) {
    // A camera looking down at a 4 × 4 board of thin cells: every ray aimed inside a cell's top
    // must hit that cell, at the top's height, facing up.
    CollisionWorld world;
    std::vector<ColliderId> cells;
    for (int i = 0; i < 16; ++i) {
        // Cells are 1 m wide at a spacing of 1.2 m, which leaves gaps of 0.2 m. The remainder
        // picks the column along x and the quotient the row along z.
        const glm::vec3 at(1.2f * static_cast<float>(i % 4), 0, 1.2f * static_cast<float>(i / 4));
        cells.push_back(world.Add({.shape = ColliderShape::Box({0.5f, 0.05f, 0.5f}), .position = at}));
    }
    const glm::vec3 camera(1.8f, 12, -8);
    for (int i = 0; i < 16; ++i) {
        // The middle, a point 0.01 m from two edges, and one off to the side, so hits near the rim
        // are tested as well.
        for (const glm::vec2 offset : {glm::vec2(0, 0), glm::vec2(0.49f, 0.49f), glm::vec2(-0.49f, 0.3f)}) {
            const glm::vec3 target(1.2f * static_cast<float>(i % 4) + offset.x, 0.05f, 1.2f * static_cast<float>(i / 4) + offset.y);
            // Not normalised and not limited to the target's distance, so the ray itself must find
            // the top at the point aimed for.
            const auto hit = world.RayCast(camera, target - camera);
            ASSERT_TRUE(hit.has_value()) << "cell " << i;
            EXPECT_EQ(hit->collider, cells[static_cast<std::size_t>(i)]) << "cell " << i;
            EXPECT_NEAR(glm::distance(hit->point, target), 0.0f, kTolerance) << "cell " << i;
            EXPECT_NEAR(glm::distance(hit->normal, glm::vec3(0, 1, 0)), 0.0f, kTolerance) << "cell " << i;
        }
    }
}

TEST(CollisionWorldRays, ReachTriggersAndInsideStarts) {
    CollisionWorld world;
    const ColliderId trigger = world.Add({.shape = ColliderShape::Sphere(1.0f), .isTrigger = true, .position = {0, 0, 5}});
    const ColliderId wall = world.Add({.shape = ColliderShape::Box({5, 5, 0.5f}), .position = {0, 0, 9000}});
    const ColliderId capsule = world.Add({.shape = ColliderShape::Capsule(0.5f, 3.0f), .position = {0, 0, -5}});

    EXPECT_EQ(HitOf(world.RayCast({0, 0, 0}, {0, 0, 1})), trigger);
    // Passing false skips the trigger in front, and the ray goes on to the wall's face at 8999.5
    // m.
    EXPECT_EQ(HitOf(world.RayCast({0, 0, 0}, {0, 0, 1}, INFINITY, false)), wall);  // unlimited reaches 9 km
    // The trigger's surface is at 5 - 1 = 4 m, so a reach of 3.9 falls 0.1 m short.
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 3.9f).has_value());
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 8000.0f, false).has_value());
    // The nearest collider on this line is the capsule, more than 19 km away, so an infinite reach
    // still has a limit.
    EXPECT_FALSE(world.RayCast({0, 0, -20000}, {0, 0, 1}, INFINITY, false).has_value());  // beyond kMaxRayLength
    // Starting inside the trigger: it is not hit, what lies beyond is.
    EXPECT_EQ(HitOf(world.RayCast({0, 0, 5}, {0, 0, 1})), wall);
    const auto down = world.RayCast({0, 0, 0}, {0, 0, -1});
    EXPECT_EQ(HitOf(down), capsule);
    // A miss is read as 0, which fails the check without touching an empty optional.
    EXPECT_NEAR(down ? down->distance : 0.0f, 4.5f, kTolerance);

    // Rays that cannot be cast hit nothing.
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, NAN, 1}).has_value());
    EXPECT_FALSE(world.RayCast({INFINITY, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, -1.0f).has_value());
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, NAN).has_value());
}

TEST(CollisionWorldRays, MovedColliderIsHitWhereItNowIsBeforeAnyStep) {
    CollisionWorld world;
    const ColliderId zone = world.Add({.shape = ColliderShape::Box({2, 1, 2}), .position = {0, 0, 0}});
    // No Step follows, so both casts depend on the move alone: the old place must be empty and the
    // new one occupied.
    world.MoveKinematic(zone, {20, 0, 0}, kIdentity);
    EXPECT_FALSE(world.RayCast({0, 10, 0}, {0, -1, 0}).has_value());
    const auto hit = world.RayCast({20, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, zone);
}

}  // namespace
}  // namespace ember::physics
