// The save codec in memory (a full board of 16 units, encoded and decoded: the target is under
// 1.3 us per round trip) and the whole durable save to a file (temporary file, flush, rename).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/save/save_decoder.h"
#include "core/save/save_encoder.h"
#include "core/save/save_file.h"

namespace {

using ember::core::EntityData;
using ember::core::SaveData;

// A late-game board: every cell taken, names repeating as they do after many merges.
SaveData FullBoard() {
    SaveData data;
    data.level = 12;
    data.levelLoop = 3;
    data.globalCurrentLevel = 42;
    data.money = 98765;
    auto& board = data.allEntity.emplace();
    for (std::int32_t cell = 1; cell <= 16; ++cell) {
        const std::string kind = cell % 3 == 0 ? "MonsterLVL" : "DragonLVL";
        board.push_back(EntityData{kind + std::to_string(cell % 5 + 1), cell});
    }
    return data;
}

void EncodeDecodeFullBoard(benchmark::State& state) {
    const SaveData data = FullBoard();
    for (auto _ : state) {
        const auto bytes = ember::core::EncodeSaveData(data);
        auto decoded = ember::core::DecodeSaveData(bytes);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(EncodeDecodeFullBoard)->Unit(benchmark::kNanosecond);

void EncodeFullBoard(benchmark::State& state) {
    const SaveData data = FullBoard();
    for (auto _ : state) benchmark::DoNotOptimize(ember::core::EncodeSaveData(data));
}
BENCHMARK(EncodeFullBoard)->Unit(benchmark::kNanosecond);

void DecodeFullBoard(benchmark::State& state) {
    const auto bytes = ember::core::EncodeSaveData(FullBoard());
    for (auto _ : state) benchmark::DoNotOptimize(ember::core::DecodeSaveData(bytes));
}
BENCHMARK(DecodeFullBoard)->Unit(benchmark::kNanosecond);

void DurableSaveFullBoard(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "emberclash-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const auto path = std::filesystem::path(folder) / "SaveData.dat";
    const SaveData data = FullBoard();
    for (auto _ : state) {
        if (ember::core::WriteSaveFile(path, data)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(DurableSaveFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
