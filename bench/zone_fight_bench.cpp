// Army zones in the arena, headless: the real units, zones, navigation, collision and animations.
//   build/bench/zone_fight_bench --benchmark_min_time=2
// - ZoneFight16Against16: two full zones from contact to decision; steps_per_s is physics steps
//   (each with its navigation and animation frame) simulated per second of one core.
// - Arena7Zones16UnitsEach: seven full zones roaming in formation; time per physics step (with its
//   frame), against a budget of 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "arena/entity_zone.h"
#include "content/game_build.h"
#include "content/unit_objects.h"
#include "content/zone_objects.h"
#include "arena/game_controller.h"
#include "core/object_pooling.h"
#include "core/save_load_manager.h"
#include "platform/host/platform_host.h"
#include "platform/log/log.h"
#include "platform/nav/flat_ground.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "units/entity.h"

namespace {

using namespace ember;

constexpr float kTau = 6.2831853f;
constexpr int kArmySize = 16;

/// A zone walking at a bot's pace; when it has a route it circles the arena's centre on it.
class BenchZone : public arena::EntityZone {
public:
    using EntityZone::EntityZone;
    float routeRadius = 0.0f;  // m; 0: stays where it is
    float angle = 0.0f;        // rad along the route
    float direction = 1.0f;    // +1 counter-clockwise

    void SetEntitySpeed() override { mainSpeed = 4.0f; }
    void OnPhysicsStep() override {
        EntityZone::OnPhysicsStep();
        if (routeRadius <= 0.0f || isFighting) return;
        angle += direction * mainSpeed / routeRadius * GetRuntime().GetClock().DeltaTime();
        rb->MovePosition({routeRadius * std::cos(angle), 0.0f, routeRadius * std::sin(angle)});
    }
};

/// The services and scene pieces a zone fight runs on, as the game scene builds them.
class ArenaWorld {
public:
    ArenaWorld() {
        platform_.Prefs().SetInt("vibration", 1);
        nav::FlatGroundDesc ground{.size = {90.0f, 90.0f}};
        for (int k = 0; k < 12; ++k) {
            const float angle = static_cast<float>(k) * kTau / 12.0f;
            const float ring = k % 2 == 0 ? 36.0f : 14.0f;
            ground.obstacles.push_back({.center = {ring * std::cos(angle), ring * std::sin(angle)}, .size = {2.5f, 2.5f}});
        }
        (void)platform_.Navigation().Build(nav::MakeFlatGround(ground));

        auto loaded = content::LoadUnitTemplates(std::filesystem::path(EMBER_CONTENT_DIR) / content::kUnitTemplatesFileName);
        build_.units.emplace(std::move(std::get<content::UnitTemplates>(loaded)));
        content::AddUnitObjectTemplates(build_);
        Scene& scene = platform_.GetRuntime().ActiveScene();
        scene.CreateObject("SaveLoadManager")
            .AddComponent<core::SaveLoadManager>(std::filesystem::temp_directory_path() / "emberclash-bench-none" / "SaveData.dat");
        GameObject& pooled = scene.CreateObject("PooledObjects");
        pool_ = &scene.CreateObject("ObjectPooling").AddComponent<core::ObjectPooling>(build_.pool, &pooled.GetTransform());
        scene.CreateObject("GameController").AddComponent<arena::GameController>();
    }

    Runtime& GetRuntime() { return platform_.GetRuntime(); }

    BenchZone& MakeZone(glm::vec3 position) {
        GameObject& root = platform_.GetRuntime().ActiveScene().CreateObject("Zone");
        root.SetActive(false);
        root.GetTransform().SetPosition(position);
        BenchZone& zone = content::BuildZone<BenchZone>(root);
        root.SetActive(true);
        return zone;
    }

    std::vector<units::Entity*> Army(const std::vector<const char*>& names) {
        std::vector<units::Entity*> army;
        for (const char* name : names) army.push_back(pool_->GetObject(name, true)->GetComponent<units::Entity>());
        return army;
    }

    /// One frame as long as one physics step, so every frame holds exactly one step.
    void Step() { platform_.GetRuntime().RunFrame(kPhysicsStep); }

private:
    log::QuietStderr quiet_;
    PlatformHost platform_{PlatformDesc{.runtime = {.seed = 7}}};
    content::GameBuild build_;
    core::ObjectPooling* pool_ = nullptr;
};

const std::vector<const char*> kFirstArmy = {
    "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",
    "DragonLVL3",  "DragonLVL3",  "MonsterLVL2", "MonsterLVL2", "MonsterLVL3", "MonsterLVL3",
    "MonsterLVL3", "MonsterLVL3", "MonsterLVL3", "MonsterLVL3"};
const std::vector<const char*> kSecondArmy = {
    "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",  "DragonLVL2",
    "DragonLVL2",  "DragonLVL2",  "MonsterLVL3", "MonsterLVL3", "MonsterLVL3", "MonsterLVL3",
    "MonsterLVL3", "MonsterLVL3", "MoneyChestLVL2", "MoneyChestLVL2"};

// Stands a fallen army up again and gives it back to its zone on its anchors.
void Regroup(BenchZone& zone, const std::vector<units::Entity*>& army) {
    for (units::Entity* unit : army) {
        if (!unit->Object().ActiveSelf()) {
            unit->Object().SetActive(true);  // its activation resets it
        } else {
            unit->ResetStats();
        }
    }
    zone.SetEnt(army);
    zone.TeleportEntityToAnchors();
}

void ZoneFight16Against16(benchmark::State& state) {
    ArenaWorld world;
    BenchZone& player = world.MakeZone({-5.0f, 0.0f, 0.0f});
    BenchZone& bot = world.MakeZone({5.0f, 0.0f, 0.0f});  // within touching distance of the player
    const std::vector<units::Entity*> playerArmy = world.Army(kFirstArmy);
    const std::vector<units::Entity*> botArmy = world.Army(kSecondArmy);
    std::int64_t steps = 0;
    std::int64_t fights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Regroup(player, playerArmy);
        Regroup(bot, botArmy);
        for (int i = 0; i < 3; ++i) world.Step();  // on the mesh, every kind started
        state.ResumeTiming();
        bot.StartRoutine(bot.StartFight(player));
        bot.StartRoutine(player.StartFight(bot));
        while (player.isFighting || bot.isFighting) {
            world.Step();
            ++steps;
        }
        ++fights;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["steps_per_fight"] = static_cast<double>(steps) / static_cast<double>(std::max<std::int64_t>(fights, 1));
}
BENCHMARK(ZoneFight16Against16)->Unit(benchmark::kMillisecond);

void Arena7Zones16UnitsEach(benchmark::State& state) {
    ArenaWorld world;
    constexpr int kZones = 7;
    std::vector<BenchZone*> zones;
    for (int k = 0; k < kZones; ++k) {
        BenchZone& zone = world.MakeZone({0.0f, 0.0f, 0.0f});
        zone.routeRadius = 10.0f + 4.0f * static_cast<float>(k);
        zone.angle = static_cast<float>(k) * 0.9f;
        zone.direction = k % 2 == 0 ? 1.0f : -1.0f;
        zone.tr->SetPosition({zone.routeRadius * std::cos(zone.angle), 0.0f, zone.routeRadius * std::sin(zone.angle)});
        Regroup(zone, world.Army(k % 2 == 0 ? kFirstArmy : kSecondArmy));
        zones.push_back(&zone);
    }
    for (int i = 0; i < 100; ++i) world.Step();  // into formation before measuring
    for (auto _ : state) world.Step();
}
BENCHMARK(Arena7Zones16UnitsEach)->Unit(benchmark::kMicrosecond);

}  // namespace
