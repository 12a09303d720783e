// The cost of a full save: 16 businesses, 16 managers, 16 upgrades (the designer data) and a
// dozen achievements. Goals: encoding and decoding under 20 us each, the file under 8 KB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/GameSceneRun.h"
#include "game/core/DesignerData.h"
#include "game/core/PersistData.h"
#include "game/core/SaveCodec.h"
#include "game/core/SaveFileStore.h"

namespace {

using namespace game;

// Builds one well-filled game in memory and measures encoding it, decoding it and saving it to
// disk. FullGame turns the design data into model objects, and the benchmarks that use it call it
// before their timed loop, so building the game is not measured. The decoding of the first format
// starts from a stored file instead. Both the design data and that file are found through
// MM_SOURCE_DIR, so the source tree must be present at run time.
std::shared_ptr<GameDataModel> FullGame() {
    const auto design = LoadDesignerData(std::filesystem::path(MM_SOURCE_DIR) / "data" / "scene.json");
    // Without the design data there is no game to measure, and no benchmark state here to report
    // to, so the whole program stops.
    if (!design.Ok()) std::abort();
    std::vector<std::shared_ptr<BusinessModel>> businesses;
    std::vector<std::shared_ptr<ManagerModel>> managers;
    std::vector<std::shared_ptr<AchievementModel>> achievements;
    for (const auto& b : design.Data->Businesses) {
        businesses.push_back(std::make_shared<BusinessModel>(b));
        businesses.back()->BusinessCount = 137;
        businesses.back()->TimerCurrent = 0.75f;
    }
    for (const auto& m : design.Data->Managers) managers.push_back(std::make_shared<ManagerModel>(m.Info));
    for (int i = 0; i < 12; ++i) {
        auto a = std::make_shared<AchievementModel>();
        // Cycles through type values 0 to 4: over twelve achievements, 0 and 1 occur three times
        // and the others twice.
        a->Type = static_cast<AchievmentType>(i % 5);
        a->AchievementID = i + 1;
        a->Quantity = 25 * (i + 1);
        a->AmountEarned = 1e9 * i;
        a->GemsReward = 10;
        achievements.push_back(a);
    }
    auto game = CreateDefaultGameData(businesses, managers, achievements);
    game->CurrentBalance = 1.234e15;
    // The upgrades are not among the arguments of CreateDefaultGameData. The list has to be
    // created here before the loop can append to it.
    game->Upgrades.emplace();
    for (const auto& u : design.Data->Upgrades) game->Upgrades->push_back(std::make_shared<UpgradeModel>(u));
    return game;
}

void BM_SaveEncode(benchmark::State& state) {
    const auto game = FullGame();
    size_t size = 0;
    for (auto _ : state) {
        auto bytes = SaveCodec::Encode(*game);
        // Kept outside the loop so that the counter can report the encoded length after the last
        // pass.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state) {
    const auto bytes = SaveCodec::Encode(*FullGame());
    for (auto _ : state) {
        auto result = SaveCodec::Decode(bytes);
        if (!result.Ok()) state.SkipWithError(result.Detail.c_str());
        benchmark::DoNotOptimize(result.Data.get());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecode);

// A save of the first format (no record versions), as a player's old file is read at start.
void BM_SaveDecodeFormat1(benchmark::State& state) {
    const auto path =
        std::filesystem::path(MM_SOURCE_DIR) / "tests" / "game" / "fixtures" / "saves" / "mid_game.dat";
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy every byte, including those that formatted reading would skip
    // as white space.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (auto _ : state) {
        auto result = SaveCodec::Decode(bytes);
        if (!result.Ok()) state.SkipWithError(result.Detail.c_str());
        benchmark::DoNotOptimize(result.Data.get());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveDecodeFormat1);

// The whole crash-safe write (two fsyncs) on the temporary folder's file system; disk-bound.
void BM_SaveFileStoreSave(benchmark::State& state) {
    const auto game = FullGame();
    const auto folder = std::filesystem::temp_directory_path() / "mm-save-bench";
    SaveFileStore store(folder.string() + "/userData", "/myGameData.dat");
    for (auto _ : state) {
        if (!store.Save(*game)) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
}
// Waiting for the disk uses little CPU time, so wall-clock time decides the number of iterations.
BENCHMARK(BM_SaveFileStoreSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What an autosave costs the frame in the game scene: the live values collected and the record
// encoded; the write itself runs on the save worker. Goal: well under a millisecond.
void BM_AutosaveOnTheFrame(benchmark::State& state) {
    bench::GameSceneRun run("autosave");
    PersistData& persist = *PersistData::instance;
    for (auto _ : state) {
        if (!persist.SaveInBackground()) state.SkipWithError("nothing to save");
    }
}
BENCHMARK(BM_AutosaveOnTheFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the game scene that starts a save, while the worker writes the ones before;
// the slowest frame is shown too. Goal: no frame near 20 ms because of a save.
void BM_FrameThatSaves(benchmark::State& state) {
    bench::GameSceneRun run("frame_save");
    PersistData& persist = *PersistData::instance;
    double slowest = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        persist.SaveInBackground();
        run.world().Step(1.0 / 60.0);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_FrameThatSaves)->Unit(benchmark::kMicrosecond);

}  // namespace
