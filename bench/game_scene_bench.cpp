// One frame of the whole game scene, headless: sixteen businesses with their panels and
// sixteen manager rows, on the manual clock.
#include <benchmark/benchmark.h>

#include "bench/GameSceneRun.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    bench::GameSceneRun run("scene");
    engine::World& world = run.world();
    // Every business owned and managed, so every panel and bar is busy.
    game::PersistData* persist = game::PersistData::instance;
    for (auto& ref : persist->BusinessesHandlers) ref->BusinessInfo->BusinessCount = 10;
    for (auto& ref : persist->ManagersHandler) ref->ManagerInfo->ManagerUnlocked = true;
    game::GameHandler::instance->SetBalance(1e12);
    world.RunFor(2.0, 1.0 / 60.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
