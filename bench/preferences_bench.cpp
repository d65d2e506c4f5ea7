// Microseconds per read and per durable write of the game's preferences, on a real file.
// The file lives under $TMPDIR (else /tmp): point TMPDIR at the disk you care about, since a
// durable write costs what that disk's flush costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "platform/prefs/sqlite_preferences.h"

namespace {

// About what a player's store holds after some passes: flags, discovered cards, rosters, chests.
constexpr int kStoredKeys = 500;

// Owns a new temporary directory and deletes it on destruction. Copying is disabled because two
// owners would delete the same directory. Declare it before the store that uses it, so the store
// is destroyed first.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string. On
        // failure path_ stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "ember-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        // With an error_code, a failed removal is not thrown out of the destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// On failure this marks the benchmark as skipped and returns null, so callers check the pointer
// before using it.
std::unique_ptr<ember::prefs::SqlitePreferences> OpenFilled(const BenchFolder& folder, benchmark::State& state) {
    auto opened = ember::prefs::SqlitePreferences::Open(folder.Path() / "prefs.sqlite3");
    if (auto* error = std::get_if<ember::prefs::PreferencesError>(&opened)) {
        state.SkipWithError(error->Message().c_str());
        return nullptr;
    }
    auto store = std::move(std::get<std::unique_ptr<ember::prefs::SqlitePreferences>>(opened));
    for (int i = 0; i < kStoredKeys; ++i) {
        // For i = 246 the prefix is 246 % 30 + 1 = 7, giving "7_1_246_0", the key that
        // PreferencesGetString reads.
        store->SetString(fmt::format("{}_1_{}_0", i % 30 + 1, i), "DragonLVL3:MonsterLVL2:MoneyChestLVL4");
    }
    store->SetInt("sound", 1);
    return store;
}

void PreferencesGetInt(benchmark::State& state) {
    BenchFolder folder;
    const auto store = OpenFilled(folder, state);
    if (!store) return;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("sound", 0));
}
BENCHMARK(PreferencesGetInt)->Unit(benchmark::kMicrosecond);

void PreferencesGetString(benchmark::State& state) {
    BenchFolder folder;
    const auto store = OpenFilled(folder, state);
    if (!store) return;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("7_1_246_0", ""));
}
BENCHMARK(PreferencesGetString)->Unit(benchmark::kMicrosecond);

void PreferencesSetIntDurable(benchmark::State& state) {
    BenchFolder folder;
    const auto store = OpenFilled(folder, state);
    if (!store) return;
    std::int32_t value = 0;
    // The low bit alternates 1, 0, 1, so from the second write on, each one changes the stored
    // value.
    for (auto _ : state) store->SetInt("sound", ++value & 1);
}
BENCHMARK(PreferencesSetIntDurable)->Unit(benchmark::kMicrosecond);

void PreferencesSetStringNewKeyDurable(benchmark::State& state) {
    BenchFolder folder;
    const auto store = OpenFilled(folder, state);
    if (!store) return;
    int key = 0;
    // The filled keys have 1 as their second part and these have 2, so each write adds a row and
    // the store grows during the run.
    for (auto _ : state) store->SetString(fmt::format("9_2_{}_1", ++key), "DragonLVL5:MonsterLVL5");
}
BENCHMARK(PreferencesSetStringNewKeyDurable)->Unit(benchmark::kMicrosecond);

void PreferencesOpen(benchmark::State& state) {
    BenchFolder folder;
    { const auto store = OpenFilled(folder, state); }
    for (auto _ : state) {
        // The filled store was closed at the end of its block above. Each result is destroyed
        // within its iteration, so that cost is timed along with opening.
        auto opened = ember::prefs::SqlitePreferences::Open(folder.Path() / "prefs.sqlite3");
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(PreferencesOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
