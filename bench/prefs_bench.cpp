// One preference write on the SQLite store (each a committed WAL transaction; goal: under
// 50 us) and one read (from the in-memory copy), directly and through the PlayerPrefs facade.
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A database in a fresh folder under the temporary folder, removed afterwards.
class BenchDatabase {
public:
    BenchDatabase()
        : _folder(std::filesystem::temp_directory_path() / ("mm_prefs_bench_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        store = engine::SqlitePreferenceStore::Open(_folder / "prefs.db");
    }
    ~BenchDatabase() {
        store.reset();
        std::filesystem::remove_all(_folder);
    }
    std::unique_ptr<engine::SqlitePreferenceStore> store;

private:
    std::filesystem::path _folder;
};

void BM_PrefsSetInt(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store) return state.SkipWithError("the database cannot be opened");
    int32_t value = 0;
    for (auto _ : state) db.store->SetInt("TapCounterForReward", ++value);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetString(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store) return state.SkipWithError("the database cannot be opened");
    const std::string values[] = {"2026-03-14T09:26:53.5897932Z", "2026-03-14T09:26:54.0000000Z"};
    size_t i = 0;
    for (auto _ : state) db.store->SetString("Time1ForNormalAds", values[++i & 1u]);
}
BENCHMARK(BM_PrefsSetString);

void BM_PrefsGetString(benchmark::State& state) {
    BenchDatabase db;
    if (!db.store) return state.SkipWithError("the database cannot be opened");
    for (int i = 0; i < 40; ++i) db.store->SetInt("Key" + std::to_string(i), i);
    db.store->SetString("BirdFlyFirstTime", "No");
    for (auto _ : state) benchmark::DoNotOptimize(db.store->GetString("BirdFlyFirstTime", "Yes"));
}
BENCHMARK(BM_PrefsGetString);

// The game's path: the facade's lock over the current store.
void BM_PlayerPrefsGetInt(benchmark::State& state) {
    auto db = std::make_unique<BenchDatabase>();
    if (!db->store) return state.SkipWithError("the database cannot be opened");
    db->store->SetInt("SelectedLanguage", 3);
    engine::Services::Set<engine::PreferenceStore>(std::move(db->store));
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("SelectedLanguage", 0));
    engine::Services::Reset<engine::PreferenceStore>();
}
BENCHMARK(BM_PlayerPrefsGetInt);

}  // namespace
