// The collision pass of one physics step over an arena's worth of colliders: 120 unit spheres
// walking small circles around 14 zone trigger boxes. Measured through our layer, as Bullet's own
// full pass on the same setup (its narrowphase included), and as Bullet's broadphase alone, which
// is the part of Bullet our layer uses. Ray casts are measured through our layer and Bullet's.
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collision_world.h"

// Every heap allocation of this program, ours through operator new and Bullet's through its
// allocator hook, is counted, so the pass can show it allocates nothing once it has settled.
namespace {
std::size_t gAllocations = 0;

void* CountedAlloc(std::size_t size) {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

// Out of line, so the compiler does not pair an inlined free() with operator new and warn.
[[gnu::noinline]] void CountedFree(void* memory) { std::free(memory); }
}  // namespace

void* operator new(std::size_t size) {
    if (void* memory = CountedAlloc(size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { CountedFree(memory); }
void operator delete(void* memory, std::size_t) noexcept { CountedFree(memory); }

namespace {

using ember::physics::ColliderId;
using ember::physics::ColliderShape;
using ember::physics::CollisionWorld;

inline constexpr int kUnits = 120;
inline constexpr int kZones = 14;
inline constexpr int kFrames = 200;               // the walk repeats after this many steps
inline constexpr float kUnitRadius = 0.5f;        // m
inline constexpr float kZoneRingRadius = 25.0f;   // m; zones sit around the arena's centre
inline constexpr glm::vec3 kZoneHalfExtents{3.0f, 1.0f, 3.0f};  // m
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

glm::vec3 ZoneCentre(int zone) {
    const float angle = glm::two_pi<float>() * static_cast<float>(zone) / kZones;
    return {kZoneRingRadius * std::cos(angle), 0.0f, kZoneRingRadius * std::sin(angle)};
}

// Every unit circles its zone's centre, 1 to 3.5 m out, about 2 to 6 m/s: most stay inside
// their zone, the outer ones cross its faces every lap, so enters happen all along.
struct Walk {
    std::vector<std::array<glm::vec3, kUnits>> frames = std::vector<std::array<glm::vec3, kUnits>>(kFrames);

    Walk() {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (int unit = 0; unit < kUnits; ++unit) {
                const float orbit = 1.0f + 0.5f * static_cast<float>((unit / kZones) % 6);
                const float angle = glm::two_pi<float>() * (static_cast<float>(frame) / kFrames +
                                                            static_cast<float>(unit) * 0.37f);
                frames[frame][unit] = ZoneCentre(unit % kZones) + orbit * glm::vec3(std::cos(angle), 0, std::sin(angle));
            }
        }
    }
};

const Walk& TheWalk() {
    static const Walk walk;
    return walk;
}

// Rays from a camera above the arena down at each unit, cycled.
glm::vec3 RayTarget(int index) { return TheWalk().frames[0][index % kUnits]; }
const glm::vec3 kCamera(0.0f, 30.0f, -40.0f);

struct LayerArena {
    CollisionWorld world;
    std::vector<ColliderId> units;

    LayerArena() {
        for (int zone = 0; zone < kZones; ++zone) {
            world.Add({.shape = ColliderShape::Box(kZoneHalfExtents), .isTrigger = true, .position = ZoneCentre(zone)});
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            units.push_back(world.Add({.shape = ColliderShape::Sphere(kUnitRadius), .position = TheWalk().frames[0][unit]}));
        }
    }

    void Walk(int frame) {
        const auto& positions = TheWalk().frames[frame % kFrames];
        for (int unit = 0; unit < kUnits; ++unit) world.SetPose(units[unit], positions[unit], kIdentity);
    }
};

// The same setup in Bullet alone, built the way our layer builds it.
struct RawArena {
    struct TriggerPairs : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return !static_cast<btCollisionObject*>(a->m_clientObject)->hasContactResponse() ||
                   !static_cast<btCollisionObject*>(b->m_clientObject)->hasContactResponse();
        }
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    TriggerPairs filter;
    btDbvtBroadphase broadphase;
    btBoxShape zoneShape{btVector3(kZoneHalfExtents.x, kZoneHalfExtents.y, kZoneHalfExtents.z)};
    btSphereShape unitShape{kUnitRadius};
    std::vector<std::unique_ptr<btCollisionObject>> zones;
    std::vector<std::unique_ptr<btCollisionObject>> units;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    explicit RawArena(bool onlyTriggerPairs) {
        if (onlyTriggerPairs) broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        zoneShape.setMargin(0.0f);
        for (int zone = 0; zone < kZones; ++zone) {
            auto& object = zones.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(&zoneShape);
            object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setWorldTransform(Place(ZoneCentre(zone)));
            world.addCollisionObject(object.get());
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            auto& object = units.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(&unitShape);
            object->setWorldTransform(Place(TheWalk().frames[0][unit]));
            world.addCollisionObject(object.get());
        }
    }

    ~RawArena() {
        for (auto& object : units) world.removeCollisionObject(object.get());
        for (auto& object : zones) world.removeCollisionObject(object.get());
    }

    static btTransform Place(glm::vec3 at) { return btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)); }

    void Walk(int frame) {
        const auto& positions = TheWalk().frames[frame % kFrames];
        for (int unit = 0; unit < kUnits; ++unit) units[unit]->setWorldTransform(Place(positions[unit]));
    }
};

void CountBulletAllocations() {
    btAlignedAllocSetCustom([](std::size_t size) { return CountedAlloc(size); }, [](void* memory) { CountedFree(memory); });
}

double PerStep(std::size_t total, const benchmark::State& state) {
    return static_cast<double>(total) / static_cast<double>(state.iterations());
}

void CollisionPassThroughLayer(benchmark::State& state) {
    CountBulletAllocations();
    LayerArena arena;
    int frame = 0;
    for (; frame < kFrames; ++frame) {  // one lap first: every pair has been met once
        arena.Walk(frame);
        arena.world.Step();
    }
    std::size_t contacts = 0;
    const std::size_t allocationsBefore = gAllocations;
    for (auto _ : state) {
        arena.Walk(++frame);
        contacts += arena.world.Step().size();
    }
    state.counters["contacts/step"] = PerStep(contacts, state);
    state.counters["allocations/step"] = PerStep(gAllocations - allocationsBefore, state);
}
BENCHMARK(CollisionPassThroughLayer)->Unit(benchmark::kMicrosecond);

// Bullet's own pass with the pair filter our layer uses: only pairs with a trigger.
void CollisionPassRawBullet(benchmark::State& state) {
    RawArena arena(true);
    int frame = 0;
    for (auto _ : state) {
        arena.Walk(++frame);
        arena.world.performDiscreteCollisionDetection();
        benchmark::DoNotOptimize(arena.dispatcher.getNumManifolds());
    }
}
BENCHMARK(CollisionPassRawBullet)->Unit(benchmark::kMicrosecond);

// Bullet's share of our pass: bounds and broadphase pairs, with no narrowphase. The layer's own
// cost (pose sync, exact overlap tests, enter/stay bookkeeping) is the layer's figure minus this.
void CollisionPassRawBroadphaseOnly(benchmark::State& state) {
    RawArena arena(true);
    int frame = 0;
    for (auto _ : state) {
        arena.Walk(++frame);
        arena.world.updateAabbs();
        arena.world.computeOverlappingPairs();
        benchmark::DoNotOptimize(arena.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
    }
}
BENCHMARK(CollisionPassRawBroadphaseOnly)->Unit(benchmark::kMicrosecond);

// For reference: Bullet's pass as it comes, testing unit against unit as well.
void CollisionPassRawBulletAllPairs(benchmark::State& state) {
    RawArena arena(false);
    int frame = 0;
    for (auto _ : state) {
        arena.Walk(++frame);
        arena.world.performDiscreteCollisionDetection();
        benchmark::DoNotOptimize(arena.dispatcher.getNumManifolds());
    }
}
BENCHMARK(CollisionPassRawBulletAllPairs)->Unit(benchmark::kMicrosecond);

void RayCastThroughLayer(benchmark::State& state) {
    CountBulletAllocations();
    LayerArena arena;
    arena.world.Step();
    benchmark::DoNotOptimize(arena.world.RayCast(kCamera, RayTarget(0) - kCamera));  // Bullet sizes its walk stack once
    int ray = 0;
    std::size_t hits = 0;
    const std::size_t allocationsBefore = gAllocations;
    for (auto _ : state) {
        const glm::vec3 target = RayTarget(++ray);
        hits += arena.world.RayCast(kCamera, target - kCamera).has_value() ? 1 : 0;
    }
    state.counters["hits/ray"] = PerStep(hits, state);
    state.counters["allocations/ray"] = PerStep(gAllocations - allocationsBefore, state);
}
BENCHMARK(RayCastThroughLayer)->Unit(benchmark::kMicrosecond);

void RayCastRawBullet(benchmark::State& state) {
    RawArena arena(true);
    arena.world.performDiscreteCollisionDetection();
    int ray = 0;
    for (auto _ : state) {
        const glm::vec3 target = RayTarget(++ray);
        const glm::vec3 end = kCamera + (target - kCamera) * (ember::physics::kMaxRayLength / glm::length(target - kCamera));
        const btVector3 from(kCamera.x, kCamera.y, kCamera.z);
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        arena.world.rayTest(from, to, result);
        benchmark::DoNotOptimize(result.m_collisionObject);
    }
}
BENCHMARK(RayCastRawBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
