// Generated bot armies on synthetic stat tables shaped like the shipped ones (x2.2 a level,
// health = 5 x damage, chests 3 x a dragon's health with no damage).
//   build/bench/army_generation_bench
// - ArmyInBand: a random army that lands in its band, as most level loads do.
// - ChestArmyNeverInBand: the worst case of a level load, a chest army whose band no attempt
//   reaches, run to the bound and settled on the closest attempt.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/bot_army_generator.h"

namespace {

using ember::core::StatTables;

StatTables Tables() {
    StatTables tables;
    for (int k = 0; k < ember::core::kStatTableLevels; ++k) {
        const double growth = std::pow(2.2, k);
        const auto health = static_cast<std::int32_t>(100.0 * growth);
        tables.dragons[k] = {"DragonLVL" + std::to_string(k + 1), health, health / 5};
        tables.monsters[k] = {"MonsterLVL" + std::to_string(k + 1), health * 11 / 10, health * 11 / 50};
        tables.chests[k] = {"MoneyChestLVL" + std::to_string(k + 1), health * 3, 0};
    }
    return tables;
}

void ArmyInBand(benchmark::State& state) {
    const StatTables tables = Tables();
    const auto band = ember::core::MakeArmyBand(20'000, 4'000, 1.0f, -40.0f, -20.0f);
    ember::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(ember::core::GenerateArmy(tables, band, {.isFirstArmy = false}, random));
}
BENCHMARK(ArmyInBand)->Unit(benchmark::kMicrosecond);

void ChestArmyNeverInBand(benchmark::State& state) {
    const StatTables tables = Tables();
    const auto band = ember::core::MakeArmyBand(20'000, 4'000, 1.0f, 0.0f, 10.0f);
    ember::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ember::core::GenerateArmy(tables, band, {.isFirstArmy = true, .takesChest = true}, random));
    }
}
BENCHMARK(ChestArmyNeverInBand)->Unit(benchmark::kMillisecond);

}  // namespace
