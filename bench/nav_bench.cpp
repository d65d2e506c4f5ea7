// Navigation costs: building the arena's mesh, and one crowd update for seven armies of 16
// following their moving formation anchors, through our Crowd and through Detour's crowd alone.
//   build/bench/nav_bench --benchmark_min_time=2

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "content/game_scene.h"
#include "platform/nav/crowd.h"
#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_mesh.h"

namespace {

using namespace ember::nav;

constexpr int kArmies = 7;
constexpr int kUnitsPerArmy = 16;
constexpr float kFrame = 1.0f / 60.0f;  // s; the navigation update runs once per frame
constexpr float kArmySpeed = 4.0f;      // m/s; a bot zone's base speed
constexpr float kUnitRadius = 0.3f;     // m
constexpr float kStoppingDistance = 0.5f;
constexpr float kTau = 6.2831853f;

FlatGroundDesc Arena() {
    FlatGroundDesc desc;  // 60 x 60 m
    for (int k = 0; k < 12; ++k) {
        const float angle = k * kTau / 12.0f;
        const float ring = k % 2 == 0 ? 22.0f : 13.0f;
        desc.obstacles.push_back({{ring * std::cos(angle), ring * std::sin(angle)},
                                  k % 3 == 0 ? glm::vec2{2.0f, 5.0f} : glm::vec2{3.0f, 3.0f},
                                  2.0f});
    }
    return desc;
}

const NavMesh& ArenaMesh() {
    static const NavMesh mesh = std::get<NavMesh>(BuildNavMesh(MakeFlatGround(Arena())));
    return mesh;
}

/// Seven armies whose centres circle the arena at different radii; each unit's anchor sits on
/// one of two rings around its centre, like a zone's formation.
struct Armies {
    float time = 0.0f;

    static glm::vec3 Offset(int unit) {
        const float angle = (unit % 8) * kTau / 8.0f + (unit >= 8 ? 0.39f : 0.0f);
        const float ring = unit >= 8 ? 3.0f : 1.5f;
        return {ring * std::cos(angle), 0.0f, ring * std::sin(angle)};
    }
    [[nodiscard]] glm::vec3 Centre(int army) const {
        const float radius = 7.0f + 3.0f * army;
        const float angle = army * 0.9f + time * kArmySpeed / radius * (army % 2 == 0 ? 1.0f : -1.0f);
        return {radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
    }
    [[nodiscard]] glm::vec3 Anchor(int army, int unit) const { return Centre(army) + Offset(unit); }
};

/// The game's formation formula: units far from their anchor catch up faster.
float FormationSpeed(glm::vec3 anchor, glm::vec3 position) {
    return glm::distance(anchor, position) / 1.1f + kArmySpeed;
}

void NavMeshBuild60x60With12Obstacles(benchmark::State& state) {
    const TriangleSoup ground = MakeFlatGround(Arena());
    for (auto _ : state) {
        NavMeshOrError mesh = BuildNavMesh(ground);
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(NavMeshBuild60x60With12Obstacles)->Unit(benchmark::kMillisecond);

// The game scene's own ground: the lobby and the whole arena circle, at its fine cell height.
void NavMeshBuildGameArena(benchmark::State& state) {
    const TriangleSoup ground = MakeFlatGround(ember::content::ArenaGround());
    for (auto _ : state) {
        NavMeshOrError mesh = BuildNavMesh(ground, ember::content::ArenaNavMesh());
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(NavMeshBuildGameArena)->Unit(benchmark::kMillisecond);

struct LayerScene {
    Crowd crowd{ArenaMesh()};
    Armies armies;
    std::vector<AgentId> ids;

    LayerScene() {
        for (int a = 0; a < kArmies; ++a) {
            for (int u = 0; u < kUnitsPerArmy; ++u) {
                ids.push_back(crowd.Add(armies.Anchor(a, u), {.speed = kArmySpeed,
                                                              .radius = kUnitRadius,
                                                              .stoppingDistance = kStoppingDistance}));
            }
        }
    }
    void Retarget() {
        armies.time += kFrame;
        for (int a = 0; a < kArmies; ++a) {
            for (int u = 0; u < kUnitsPerArmy; ++u) {
                const AgentId id = ids[a * kUnitsPerArmy + u];
                const glm::vec3 anchor = armies.Anchor(a, u);
                crowd.SetSpeed(id, FormationSpeed(anchor, crowd.Position(id)));
                crowd.SetDestination(id, anchor);
            }
        }
    }
    void Frame() {
        Retarget();
        crowd.Update(kFrame);
    }
};

void CrowdUpdate112AgentsOurLayer(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < 120; ++i) scene.Frame();  // into formation before measuring
    for (auto _ : state) scene.Frame();
}
BENCHMARK(CrowdUpdate112AgentsOurLayer)->Unit(benchmark::kMicrosecond);

/// Only the 112 SetSpeed and SetDestination calls of a frame: our share before the update.
void CrowdRetarget112AgentsOurLayer(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < 120; ++i) scene.Frame();
    for (auto _ : state) {
        scene.Retarget();
        state.PauseTiming();
        scene.crowd.Update(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(CrowdRetarget112AgentsOurLayer)->Unit(benchmark::kMicrosecond);

/// The same armies driven straight through Detour: each frame every unit's anchor is looked up
/// on the mesh and requested as its move target, with the speed written into its parameters.
/// Same agent parameters and avoidance settings as our layer uses.
struct RawScene {
    struct FreeCrowd {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    std::unique_ptr<dtCrowd, FreeCrowd> crowd{dtAllocCrowd()};
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query{dtAllocNavMeshQuery()};
    dtQueryFilter filter;
    Armies armies;
    std::vector<int> indices;

    RawScene() {
        dtNavMesh& mesh = DetourMeshOf(ArenaMesh());
        crowd->init(192, 1.0f, &mesh);
        query->init(&mesh, 512);
        dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 7;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(0, &avoidance);
        for (int a = 0; a < kArmies; ++a) {
            for (int u = 0; u < kUnitsPerArmy; ++u) {
                const glm::vec3 at = armies.Anchor(a, u);
                const dtCrowdAgentParams params = Params();
                indices.push_back(crowd->addAgent(&at.x, &params));
            }
        }
    }
    static dtCrowdAgentParams Params() {
        dtCrowdAgentParams p{};
        p.radius = kUnitRadius;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = kArmySpeed;
        p.collisionQueryRange = std::max(1.5f, 4.0f * kUnitRadius);
        p.pathOptimizationRange = 8.0f;
        p.separationWeight = 1.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                        DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        return p;
    }
    void Retarget() {
        armies.time += kFrame;
        const float near[3] = {0.5f, 4.0f, 0.5f};
        const float far[3] = {10.0f, 4.0f, 10.0f};
        for (int a = 0; a < kArmies; ++a) {
            for (int u = 0; u < kUnitsPerArmy; ++u) {
                const int index = indices[a * kUnitsPerArmy + u];
                dtCrowdAgent* agent = crowd->getEditableAgent(index);
                const glm::vec3 anchor = armies.Anchor(a, u);
                agent->params.maxSpeed =
                    FormationSpeed(anchor, {agent->npos[0], agent->npos[1], agent->npos[2]});
                dtPolyRef ref = 0;
                float target[3];
                query->findNearestPoly(&anchor.x, near, &filter, &ref, target);
                if (ref == 0) query->findNearestPoly(&anchor.x, far, &filter, &ref, target);
                if (ref != 0) crowd->requestMoveTarget(index, ref, target);
            }
        }
    }
    void Frame() {
        Retarget();
        crowd->update(kFrame, nullptr);
    }
};

void CrowdUpdate112AgentsDetourAlone(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < 120; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(CrowdUpdate112AgentsDetourAlone)->Unit(benchmark::kMicrosecond);

/// Only dtCrowd::update of the scene above, with the requests left out of the timing: the
/// floor any layer over Detour's crowd starts from.
void CrowdUpdate112AgentsDetourUpdateOnly(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < 120; ++i) scene.Frame();
    for (auto _ : state) {
        state.PauseTiming();
        scene.Retarget();
        state.ResumeTiming();
        scene.crowd->update(kFrame, nullptr);
    }
}
BENCHMARK(CrowdUpdate112AgentsDetourUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
