/*
 * Checks that a Crowd walks agents over a NavMesh: they go round obstacles, come to rest, keep
 * apart, and never leave the mesh or exceed their speed. Tests add agents, keep the AgentId they
 * get back, set destinations, and then advance the crowd in fixed steps with Update, reading
 * position, velocity and arrival between steps. Setting a destination moves nobody until Update
 * runs, whereas Stop and Warp show their effect at once. Further tests cover bad input, ids of
 * removed agents, and growth up to the largest number of agents.
 */
#include "platform/nav/crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "test_arena.h"

namespace ember::nav {
namespace {

using test::BuildArena;
using test::kHalfSize;

constexpr float kStep = 0.02f;  // s; the game's physics step

// Measures on the ground plane only, so a change of height when an agent is placed on the mesh
// does not count as movement.
float Distance2D(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2{a.x, a.z}, glm::vec2{b.x, b.z}); }
// Limits compared with this are squared as well: 0.25 stands for 0.5 m/s and 1.0 for 1 m/s.
float SquaredSpeed(glm::vec3 v) { return glm::dot(v, v); }

// West of the wall to east of it: the path has to go round the wall's end.
constexpr glm::vec3 kWest{-8.0f, 0.0f, 0.0f};
constexpr glm::vec3 kEast{8.0f, 0.0f, 0.0f};

// Gives each test its own arena and an empty crowd, so agents of one test never meet those of
// another.
class CrowdTest : public ::testing::Test {
protected:
    /// Steps until the agent arrives, at most `seconds`; returns the seconds it took.
    float RunUntilArrived(AgentId id, float seconds) {
        float t = 0.0f;
        // If the agent never arrives, the result is simply a time at or just past the limit, so
        // callers must still check HasArrived.
        while (t < seconds && !crowd.HasArrived(id)) {
            crowd.Update(kStep);
            t += kStep;
        }
        return t;
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) crowd.Update(kStep);
    }

    // The mesh is declared before the crowd because the crowd is built from it; members are
    // destroyed in reverse, so the mesh also outlasts the crowd.
    NavMesh mesh = BuildArena();
    Crowd crowd{mesh};
};

TEST_F(CrowdTest, AgentWalksRoundTheWallAndComesToRestAtItsStoppingDistance) {
    for (const float stop : {0.0f, 0.5f, 3.0f}) {
        const AgentId id = crowd.Add(kWest, {.speed = 6.0f, .stoppingDistance = stop});
        ASSERT_TRUE(crowd.SetDestination(id, kEast));
        float fastest = 0.0f;
        // The speed and the position are sampled after every step, so a brief cut across the wall
        // cannot go unnoticed between start and arrival.
        for (float t = 0.0f; t < 10.0f && !crowd.HasArrived(id); t += kStep) {
            crowd.Update(kStep);
            fastest = std::max(fastest, glm::length(crowd.Velocity(id)));
            ASSERT_TRUE(mesh.IsOnMesh(crowd.Position(id))) << "stop " << stop << ", t " << t;
        }
        ASSERT_TRUE(crowd.HasArrived(id)) << "stop " << stop;
        EXPECT_NEAR(fastest, 6.0f, 0.01f) << "it walked at its speed on the way";
        Run(1.0f);  // time to brake
        EXPECT_TRUE(crowd.HasArrived(id)) << "stop " << stop;
        EXPECT_LT(SquaredSpeed(crowd.Velocity(id)), 0.25f) << "stop " << stop;
        // The agent must rest at its stopping distance: with 3.0 it stands about 3 m short of the
        // destination instead of gliding on towards it.
        EXPECT_NEAR(crowd.RemainingDistance(id), stop, 0.1f) << "stop " << stop;
        // Each round starts from the same place, so the resting agent is removed before it can get
        // in the way of the next one near the destination.
        crowd.Remove(id);
    }
}

TEST_F(CrowdTest, RestingAgentWalksAgainWhenItsDestinationMovesAway) {
    const AgentId id = crowd.Add({-8.0f, 0.0f, -10.0f}, {.stoppingDistance = 0.5f});
    crowd.SetDestination(id, {-4.0f, 0.0f, -10.0f});
    RunUntilArrived(id, 5.0f);
    Run(1.0f);
    // With a stopping distance of 0.5, the agent rests near x = -4.5. This spot is the reference
    // for the nudge below.
    const glm::vec3 rested = crowd.Position(id);
    EXPECT_LT(SquaredSpeed(crowd.Velocity(id)), 0.25f);

    // A nudge of the destination within the resume margin leaves it standing.
    crowd.SetDestination(id, {-3.95f, 0.0f, -10.0f});
    Run(0.5f);
    EXPECT_LT(Distance2D(crowd.Position(id), rested), 0.01f);

    crowd.SetDestination(id, {2.0f, 0.0f, -10.0f});
    // Checked before any Update: the new destination must clear the arrival by itself, or a caller
    // polling HasArrived would take the old arrival for the new one.
    EXPECT_FALSE(crowd.HasArrived(id));
    float fastest = 0.0f;
    for (float t = 0.0f; t < 5.0f && !crowd.HasArrived(id); t += kStep) {
        crowd.Update(kStep);
        fastest = std::max(fastest, SquaredSpeed(crowd.Velocity(id)));
    }
    EXPECT_GT(fastest, 1.0f);
    EXPECT_TRUE(crowd.HasArrived(id));
    EXPECT_NEAR(Distance2D(crowd.Position(id), {2.0f, 0.0f, -10.0f}), 0.5f, 0.1f);
}

TEST_F(CrowdTest, PlacementOnOrOffTheMesh) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool wantOnMesh;
        float wantShift;  // m the agent is moved horizontally to reach the mesh
    };
    // The mesh ends about 1 m either side of the wall's middle. A point at x = -0.8 is therefore
    // moved 0.2 m to x = -1, and one at x = 0 is moved a full metre.
    const Case cases[] = {
        {"open ground", {-6.0f, 0.0f, 3.0f}, true, 0.0f},
        {"a little above the ground", {-6.0f, 0.6f, 3.0f}, true, 0.0f},
        {"beside the wall, inside its margin", {-0.8f, 0.0f, 3.0f}, true, 0.2f},
        {"inside the wall, a metre from the mesh", {0.0f, 0.0f, 3.0f}, true, 1.0f},
        {"inside a box", {-8.0f, 0.0f, 8.0f}, false, 0.0f},
        {"on a box roof", {-8.0f, 1.5f, 8.0f}, false, 0.0f},
        {"far past the ground's edge", {kHalfSize + 20.0f, 0.0f, 0.0f}, false, 0.0f},
        {"high above the ground", {-6.0f, 5.0f, 3.0f}, false, 0.0f},
    };
    // Each place is tried through both Add and Warp, which must agree on whether the agent gets
    // onto the mesh and where it ends up.
    for (const auto& [name, at, wantOnMesh, wantShift] : cases) {
        const AgentId added = crowd.Add(at);
        EXPECT_EQ(crowd.IsOnMesh(added), wantOnMesh) << "add: " << name;
        const AgentId warped = crowd.Add({-6.0f, 0.0f, -3.0f});
        // Gives the agent a destination first, so that the check below can see Warp drop it.
        crowd.SetDestination(warped, kEast);
        EXPECT_EQ(crowd.Warp(warped, at), wantOnMesh) << "warp: " << name;
        EXPECT_EQ(crowd.IsOnMesh(warped), wantOnMesh) << "warp: " << name;
        EXPECT_FALSE(crowd.Destination(warped).has_value()) << "warp drops the destination";
        for (const AgentId id : {added, warped}) {
            const glm::vec3 p = crowd.Position(id);
            if (wantOnMesh) {
                EXPECT_TRUE(mesh.IsOnMesh(p)) << name;
                EXPECT_NEAR(Distance2D(p, at), wantShift, 0.26f) << name;  // within a cell
            } else {
                // The comparison is exact and includes the height: a failed placement neither
                // snaps nor rounds the position.
                EXPECT_EQ(p, at) << name << ": an agent off the mesh keeps its position";
            }
        }
        // The placements are checked before this step because both agents stand on the same spot,
        // and on the mesh they may push each other apart.
        crowd.Update(kStep);
        if (!wantOnMesh) {
            EXPECT_EQ(crowd.Position(warped), at) << name << ": off the mesh it does not move";
            EXPECT_EQ(crowd.Velocity(warped), glm::vec3{0.0f}) << name;
            EXPECT_FALSE(crowd.SetDestination(warped, kWest)) << name;
        }
        // Both leave before the next case, so that agents from earlier cases cannot disturb it.
        crowd.Remove(added);
        crowd.Remove(warped);
    }
}

// Being off the mesh is not final: the same id works again after a Warp to a valid place.
TEST_F(CrowdTest, AgentWarpedBackOntoTheMeshWalksAgain) {
    const AgentId id = crowd.Add({-8.0f, 0.0f, 8.0f});  // inside a box
    ASSERT_FALSE(crowd.IsOnMesh(id));
    ASSERT_TRUE(crowd.Warp(id, kWest));
    ASSERT_TRUE(crowd.SetDestination(id, kEast));
    RunUntilArrived(id, 15.0f);
    EXPECT_TRUE(crowd.HasArrived(id));
}

TEST_F(CrowdTest, NonFiniteInputIsRefused) {
    log::LogCapture capture;
    // A refused Add returns the empty id, so callers can test it with IsNone.
    EXPECT_TRUE(crowd.Add({NAN, 0.0f, 0.0f}).IsNone());
    EXPECT_TRUE(capture.Contains("position is not finite"));
    const AgentId id = crowd.Add(kWest);
    EXPECT_FALSE(crowd.SetDestination(id, {INFINITY, 0.0f, 0.0f}));
    EXPECT_FALSE(crowd.Warp(id, {0.0f, NAN, 0.0f}));
    // The refused calls have left the agent where it was and still on the mesh.
    EXPECT_TRUE(crowd.IsOnMesh(id));
    EXPECT_NEAR(Distance2D(crowd.Position(id), kWest), 0.0f, 1e-4f);
    crowd.SetSpeed(id, NAN);
    crowd.SetRadius(id, -1.0f);
    // A speed or radius that is NaN or negative is not ignored like a bad position; the value
    // becomes 0, so this agent would stand still.
    EXPECT_EQ(crowd.Speed(id), 0.0f);
    EXPECT_EQ(crowd.Radius(id), 0.0f);
}

TEST_F(CrowdTest, DestinationSnapsToTheNearestMeshPointOrIsRefusedWhenNoneIsNear) {
    const AgentId id = crowd.Add(kWest);
    ASSERT_TRUE(crowd.SetDestination(id, {0.0f, 0.0f, 3.0f}));  // inside the wall
    ASSERT_TRUE(crowd.Destination(id).has_value());
    // The point lies in the middle of the wall, so either side is an equally good answer; hence
    // the absolute value.
    EXPECT_NEAR(std::abs(crowd.Destination(id)->x), 1.0f, 0.26f);  // its eroded side
    EXPECT_TRUE(mesh.IsOnMesh(*crowd.Destination(id)));

    // Taken by value, so the comparison after the refused call is against the destination as it
    // was before.
    const glm::vec3 kept = *crowd.Destination(id);
    EXPECT_FALSE(crowd.SetDestination(id, {kHalfSize + 30.0f, 0.0f, 0.0f}));
    EXPECT_EQ(crowd.Destination(id), kept) << "a refused destination changes nothing";
}

TEST_F(CrowdTest, StopHoldsStillAndKeepsThePathReleaseResumesIt) {
    const AgentId id = crowd.Add(kWest, {.speed = 5.0f});
    crowd.SetDestination(id, kEast);
    Run(1.0f);
    ASSERT_GT(SquaredSpeed(crowd.Velocity(id)), 1.0f);

    // No Update runs between this call and the velocity check, so Stop itself has to clear the
    // velocity.
    crowd.Stop(id);
    EXPECT_TRUE(crowd.IsStopped(id));
    EXPECT_EQ(crowd.Velocity(id), glm::vec3{0.0f}) << "stops at once, no braking";
    const glm::vec3 stoppedAt = crowd.Position(id);
    // Another agent dropped on top of it and walking through it cannot push it either.
    const AgentId other = crowd.Add(stoppedAt + glm::vec3{-0.2f, 0.0f, 0.1f});
    crowd.SetDestination(other, stoppedAt + glm::vec3{1.0f, 0.0f, 0.0f});
    Run(2.0f);
    // Exact equality, because even a tiny push from the other agent would count as a failure.
    EXPECT_EQ(crowd.Position(id), stoppedAt);
    EXPECT_EQ(crowd.Velocity(id), glm::vec3{0.0f});
    // Standing still because of Stop is not arrival: the agent is still far from its destination,
    // which it keeps.
    EXPECT_FALSE(crowd.HasArrived(id));
    ASSERT_TRUE(crowd.Destination(id).has_value());
    EXPECT_NEAR(Distance2D(*crowd.Destination(id), kEast), 0.0f, 1e-3f);

    crowd.Release(id);
    EXPECT_FALSE(crowd.IsStopped(id));
    RunUntilArrived(id, 10.0f);
    EXPECT_TRUE(crowd.HasArrived(id)) << "the kept destination is reached without a new one";
}

TEST_F(CrowdTest, RemovedIdsAreStaleAndCannotReachTheAgentThatReusesTheSlot) {
    const AgentId first = crowd.Add(kWest, {.speed = 2.0f});
    crowd.Remove(first);
    EXPECT_FALSE(crowd.IsAlive(first));
    EXPECT_EQ(crowd.Count(), 0u);

    const AgentId second = crowd.Add(kEast, {.speed = 3.0f});
    // An id holds a slot and a generation. As the slot is the same for both agents here, only the
    // generation can tell the old id from the new one.
    EXPECT_EQ(second.slot, first.slot) << "the slot is reused";
    EXPECT_NE(second, first);
    EXPECT_TRUE(crowd.IsAlive(second));
    EXPECT_FALSE(crowd.IsAlive(first));
    EXPECT_FALSE(crowd.IsAlive(AgentId{}));

    // The empty id names no agent: calls through it do nothing and leave the live agent alone.
    const AgentId none;
    crowd.SetSpeed(none, 9.0f);
    crowd.SetRadius(none, 2.0f);
    crowd.Stop(none);
    EXPECT_FALSE(crowd.SetDestination(none, kWest));
    EXPECT_FALSE(crowd.Warp(none, kWest));
    crowd.Remove(none);
    EXPECT_TRUE(crowd.IsAlive(second));
    EXPECT_EQ(crowd.Speed(second), 3.0f);
    EXPECT_EQ(crowd.Radius(second), kDefaultAgentRadius);
    EXPECT_FALSE(crowd.IsStopped(second));
    EXPECT_NEAR(Distance2D(crowd.Position(second), kEast), 0.0f, 1e-4f);
    // Reads through the empty id return neutral values, a zero position and not on the mesh,
    // instead of failing.
    EXPECT_EQ(crowd.Position(none), glm::vec3{0.0f});
    EXPECT_FALSE(crowd.IsOnMesh(none));
}

// The WebAssembly build of these tests (run under Node) cannot fork, so it skips this one.
using CrowdDeathTest = CrowdTest;

// The empty id is harmless, but an id that once named an agent, or comes from elsewhere, is a
// mistake in the caller and ends the program with a message. The suite has a name ending in
// DeathTest so that GoogleTest runs it ahead of the ordinary suites.
TEST_F(CrowdDeathTest, ACallThroughAStaleOrForeignIdStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const AgentId stale = crowd.Add(kWest);
    crowd.Remove(stale);
    // Puts a live agent into the freed slot. A call that looked at the slot alone would quietly
    // change this agent instead of stopping.
    const AgentId reused = crowd.Add(kEast);
    ASSERT_EQ(reused.slot, stale.slot);
    const AgentId foreign{.slot = 9, .generation = 1};  // no such slot in this crowd
    const std::vector<std::function<void(AgentId)>> calls = {
        [&](AgentId id) { crowd.SetSpeed(id, 9.0f); },
        [&](AgentId id) { crowd.Stop(id); },
        [&](AgentId id) { (void)crowd.SetDestination(id, kWest); },
        [&](AgentId id) { (void)crowd.Warp(id, kWest); },
        [&](AgentId id) { crowd.Remove(id); },
        [&](AgentId id) { (void)crowd.Position(id); },
    };
    for (const AgentId id : {stale, foreign}) {
        // Each call runs in a child process where death tests are supported, so the crowd seen
        // here stays the same from one call to the next.
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_DEATH_IF_SUPPORTED(calls[i](id), "stale or foreign AgentId") << "call " << i << ", slot " << id.slot;
        }
    }
}

/// Three armies of 16 crossing the arena through each other and round the obstacles, their
/// speeds changed every step like the formation formula, some starting on top of each other.
/// Calls `check(id, before, after, speedLimit)` for every agent after every update.
template <typename Check>
void RunMelee(Crowd& crowd, Check check) {
    struct Unit {
        AgentId id;
        glm::vec3 target;
    };
    std::vector<Unit> units;
    const glm::vec3 starts[] = {{-10.0f, 0.0f, -3.0f}, {10.0f, 0.0f, 3.0f}, {-3.0f, 0.0f, 12.0f}};
    for (int army = 0; army < 3; ++army) {
        // Eight units form a row, in pairs 1 m apart, and the second row stands 1.2 m behind. Unit
        // 11, for instance, is in column 11 / 2 % 4 = 1 of row 1 and second in its pair, so it
        // starts at an offset of (1.0, 1.25).
        for (int i = 0; i < 16; ++i) {
            // Pairs start 5 cm apart, so collision pushes are large from the first update.
            const glm::vec3 at = starts[army] + glm::vec3{(i / 2 % 4) * 1.0f, 0.0f, (i / 8) * 1.2f + (i % 2) * 0.05f};
            const AgentId id = crowd.Add(at, {.speed = 4.0f, .radius = 0.4f, .stoppingDistance = 0.5f});
            // Each army heads for the start of the next, 0 to 1, 1 to 2 and 2 to 0, and keeps the
            // unit's place within its block, so the three streams cross.
            units.push_back({id, starts[(army + 1) % 3] + (at - starts[army])});
        }
    }
    // The fixed seed makes the speeds repeat from run to run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> speed(0.0f, 9.0f);
    // 400 steps of 0.02 s make 8 s of simulated time.
    for (int step = 0; step < 400; ++step) {
        std::vector<glm::vec3> before;
        std::vector<float> limits;
        for (Unit& u : units) {
            // The target sways by up to 1 m along x, so paths are adjusted while the units are
            // already pushing each other.
            crowd.SetDestination(u.id, u.target + glm::vec3{std::sin(step * 0.05f), 0.0f, 0.0f});
            crowd.SetSpeed(u.id, speed(engine));
            before.push_back(crowd.Position(u.id));
            // Read back after SetSpeed and before Update, so it is the limit the crowd holds for
            // this very step.
            limits.push_back(crowd.Speed(u.id));
        }
        crowd.Update(kStep);
        for (std::size_t i = 0; i < units.size(); ++i) {
            check(units[i].id, before[i], crowd.Position(units[i].id), limits[i]);
        }
    }
}

TEST_F(CrowdTest, NoAgentEverLeavesTheMesh) {
    // Failures are counted rather than reported one by one: 48 agents over 400 steps make 19,200
    // checks, which could flood the output.
    int offMesh = 0;
    RunMelee(crowd, [&](AgentId id, glm::vec3, glm::vec3 after, float) {
        // The crowd's own flag is not enough; the position is also looked up on the mesh, with a
        // tolerance of 0.25.
        if (!crowd.IsOnMesh(id) || !mesh.IsOnMesh(after, 0.25f)) ++offMesh;
    });
    EXPECT_EQ(offMesh, 0);
}

TEST_F(CrowdTest, NoAgentMovesFartherInOneUpdateThanItsSpeedAllows) {
    int tooFar = 0;
    float worstExcess = 0.0f;
    RunMelee(crowd, [&](AgentId, glm::vec3 before, glm::vec3 after, float speed) {
        // At 9 m/s, an agent may cover 0.18 m in one step, and pushes out of a collision count
        // towards that. The margin of 1e-4 below only absorbs rounding.
        const float excess = Distance2D(before, after) - speed * kStep;
        if (excess > 1e-4f) ++tooFar;
        worstExcess = std::max(worstExcess, excess);
    });
    EXPECT_EQ(tooFar, 0) << "worst excess " << worstExcess << " m";
}

TEST_F(CrowdTest, TwoAgentsPushedTogetherSeparate) {
    const glm::vec3 at{-6.0f, 0.0f, -3.0f};
    const AgentId a = crowd.Add(at);
    const AgentId b = crowd.Add(at + glm::vec3{0.05f, 0.0f, 0.02f});
    Run(2.0f);
    // They start about 5 cm apart and without destinations, so the separation alone must move them
    // to roughly two radii, less 5 cm of allowance.
    EXPECT_GT(Distance2D(crowd.Position(a), crowd.Position(b)), 2.0f * kDefaultAgentRadius - 0.05f);

    // Two walking agents given the same destination end up side by side, not inside each other.
    crowd.SetDestination(a, {-6.0f, 0.0f, -10.0f});
    crowd.SetDestination(b, {-6.0f, 0.0f, -10.0f});
    Run(4.0f);
    EXPECT_GT(Distance2D(crowd.Position(a), crowd.Position(b)), 2.0f * kDefaultAgentRadius - 0.05f);
    // Both must also be at rest: two agents that want the same point may not go on shoving each
    // other around it.
    EXPECT_LT(SquaredSpeed(crowd.Velocity(a)), 0.25f);
    EXPECT_LT(SquaredSpeed(crowd.Velocity(b)), 0.25f);
}

TEST_F(CrowdTest, SixteenUnitsKeepTheirFormationRoundAMovingCentre) {
    std::vector<AgentId> ids;
    std::vector<glm::vec3> offsets;
    // A straight run along the arena's open southern strip, then a stop.
    const auto centre = [](float t) {
        // The centre moves at 3 m/s from x = -12 for 4.5 s, reaches x = 1.5 and stays there.
        return glm::vec3{-12.0f + 3.0f * std::min(t, 4.5f), 0.0f, -12.0f};
    };
    for (int i = 0; i < 16; ++i) {
        // Eight units per ring stand 45 degrees apart (0.785398 rad). The outer ring is turned by
        // 0.39 rad, about half of that, so its units stand in the gaps of the inner one.
        const float angle = (i % 8) * 0.785398f + (i >= 8 ? 0.39f : 0.0f);
        const float ring = i >= 8 ? 2.4f : 1.2f;
        offsets.push_back({std::cos(angle) * ring, 0.0f, std::sin(angle) * ring * 0.8f});
        ids.push_back(crowd.Add(centre(0.0f) + offsets.back(),
                                {.speed = 3.0f, .radius = 0.2f, .stoppingDistance = 0.5f}));
    }
    float worstSpread = 0.0f;  // how far units stray from the formation's common offset
    // The first half of the 9 s is the run, the second half leaves the units time to settle.
    for (float t = 0.0f; t < 9.0f; t += kStep) {
        glm::vec3 meanLag{0.0f};
        for (int i = 0; i < 16; ++i) {
            const glm::vec3 anchor = centre(t) + offsets[i];
            crowd.SetDestination(ids[i], anchor);
            // A unit gets faster the further it falls behind: 1.1 m from its anchor it is given 1
            // + 3 = 4 m/s. The constant 3 equals the speed of the centre.
            crowd.SetSpeed(ids[i], glm::distance(anchor, crowd.Position(ids[i])) / 1.1f + 3.0f);
            meanLag += (crowd.Position(ids[i]) - anchor) / 16.0f;
        }
        for (int i = 0; i < 16; ++i) {
            // All units may trail their anchors by the same amount without harming the shape, so
            // only the deviation from the average lag is measured.
            const glm::vec3 lag = crowd.Position(ids[i]) - (centre(t) + offsets[i]);
            worstSpread = std::max(worstSpread, Distance2D(lag, meanLag));
        }
        crowd.Update(kStep);
    }
    EXPECT_LT(worstSpread, 0.4f) << "the shape holds while the centre moves";
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(crowd.HasArrived(ids[i])) << i;
        EXPECT_LT(SquaredSpeed(crowd.Velocity(ids[i])), 0.25f) << i;
        for (int j = 0; j < i; ++j) {
            // Two radii come to 0.4 m, so 0.35 allows a slight overlap but no units standing
            // inside each other.
            EXPECT_GT(Distance2D(crowd.Position(ids[i]), crowd.Position(ids[j])), 0.35f) << i << ", " << j;
        }
    }
}

TEST(Crowd, GrowsPastItsCapacityKeepingEveryAgentItsDestinationAndItsStop) {
    const NavMesh mesh = BuildArena();
    // Starts with room for 4, so the ten walkers force two enlargements: the fifth exceeds 4 and
    // the ninth exceeds 8.
    Crowd crowd(mesh, {.capacity = 4});
    std::vector<AgentId> ids;
    // From the west edge to the east edge, across the wall and past the boxes.
    const auto addWalker = [&](int i) {
        // Each walker has its own lane, 2.4 m from the next, running from z = -12 for the first to
        // z = 9.6 for the last.
        ids.push_back(crowd.Add({-12.0f, 0.0f, -12.0f + 2.4f * i}));
        crowd.SetDestination(ids.back(), {12.0f, 0.0f, -12.0f + 2.4f * i});
    };
    log::LogCapture capture;
    for (int i = 0; i < 3; ++i) addWalker(i);
    crowd.Update(kStep);
    // One agent is stopped and two are under way before the crowd grows, so each of these states
    // has to survive the enlargement.
    crowd.Stop(ids[1]);
    const glm::vec3 stoppedAt = crowd.Position(ids[1]);
    for (int i = 3; i < 10; ++i) addWalker(i);
    EXPECT_TRUE(capture.Contains("Crowd: grew to 8 agents"));
    EXPECT_TRUE(capture.Contains("Crowd: grew to 16 agents"));

    for (float t = 0.0f; t < 20.0f; t += kStep) crowd.Update(kStep);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(crowd.IsAlive(ids[i])) << i;
        // The stopped agent must not have arrived, so it is checked on its own below.
        if (i == 1) continue;
        EXPECT_TRUE(crowd.HasArrived(ids[i])) << i << ": " << crowd.RemainingDistance(ids[i]) << " m left";
    }
    EXPECT_TRUE(crowd.IsStopped(ids[1]));
    EXPECT_NEAR(Distance2D(crowd.Position(ids[1]), stoppedAt), 0.0f, 1e-4f);
    // No new destination is set, so reaching it shows that the one given before both enlargements
    // was kept.
    crowd.Release(ids[1]);
    for (float t = 0.0f; t < 12.0f && !crowd.HasArrived(ids[1]); t += kStep) crowd.Update(kStep);
    EXPECT_TRUE(crowd.HasArrived(ids[1]));
}

TEST(Crowd, RefusesAgentsBeyondItsMostClearly) {
    const NavMesh mesh = BuildArena();
    Crowd crowd(mesh);
    // Off the mesh, so the test fills the slots without filling Detour's crowd.
    for (int i = 0; i < kMaxCrowdAgents; ++i) {
        ASSERT_FALSE(crowd.Add({100.0f, 0.0f, 0.0f}).IsNone()) << i;
    }
    log::LogCapture capture;
    // This spot is open ground, so the refusal comes from the number of agents and not from the
    // position.
    EXPECT_TRUE(crowd.Add({-6.0f, 0.0f, 0.0f}).IsNone());
    EXPECT_TRUE(capture.Contains("Crowd: no agent added, 4096 agents are alive already"));
    EXPECT_EQ(crowd.Count(), static_cast<std::size_t>(kMaxCrowdAgents));
}

}  // namespace
}  // namespace ember::nav
