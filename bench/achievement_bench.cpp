// One award check of each kind over the scene's whole list of rows, none of which unlocks:
// what every store purchase, release, hire, tree tap and income second costs.
#include <benchmark/benchmark.h>

#include "bench/GameSceneRun.h"
#include "engine/World.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementUI.h"

namespace {

void BM_AchievementCheck(benchmark::State& state) {
    const auto type = static_cast<game::AchievmentType>(state.range(0));
    bench::GameSceneRun run("awards");
    game::GameHandler::instance->SetBalance(0.0);
    state.counters["rows"] = static_cast<double>(game::PersistData::instance->AchievementHandler.size());
    int unlocked = 0;
    for (auto _ : state) unlocked += game::AchievementUI::RunChecks(type);
    benchmark::DoNotOptimize(unlocked);
}
BENCHMARK(BM_AchievementCheck)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

}  // namespace
