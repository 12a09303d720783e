// One frame of the whole game scene, headless: sixteen businesses with their panels and
// sixteen manager rows, on the manual clock. Hot (frames back to back) and as the window runs
// it: a frame, then a sleep until the next, or the caches flushed between frames, so that every
// frame starts with what it reads out of the cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "bench/GameSceneRun.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/screen/TimedOffers.h"
#include "game/services/AdsManager.h"

namespace {

// Every business owned and managed, so every panel and bar is busy.
void MakeEveryBusinessBusy(engine::World& world) {
    game::PersistData* persist = game::PersistData::instance;
    for (auto& ref : persist->BusinessesHandlers) ref->BusinessInfo->BusinessCount = 10;
    for (auto& ref : persist->ManagersHandler) ref->ManagerInfo->ManagerUnlocked = true;
    game::GameHandler::instance->SetBalance(1e12);
    world.RunFor(2.0, 1.0 / 60.0);
}

void BM_GameSceneFrame(benchmark::State& state) {
    bench::GameSceneRun run("scene");
    engine::World& world = run.world();
    MakeEveryBusinessBusy(world);
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the timed offers at work: copies of the three button routines waiting
// (as many dialog closes leave them), the buttons out and a boost counting down with the fast
// music.
void BM_GameSceneFrameWithOffers(benchmark::State& state) {
    bench::GameSceneRun run("offers");
    engine::World& world = run.world();
    MakeEveryBusinessBusy(world);
    if (!game::AdsManager::Instance)
        engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    game::GameUI* screen = game::GameUI::instance;
    game::TimedOffers* offers = screen->Offers();
    screen->DialogClose();
    world.RunFor(55.0, 1.0 / 60.0);                       // the three buttons out
    offers->AdsDelay = offers->specialOfferDelay = 1e6f;  // later copies wait the whole run
    for (int i = 0; i < 20; ++i) screen->DialogClose();
    game::AdsManager::OverAllProfitMultiplier = 2.0f;
    game::AdsManager::Instance->_timeForMultiply = 600.0f;
    screen->ProfitMultiplierGiven();
    world.RunFor(1.0, 1.0 / 60.0);
    state.counters["waiting"] = static_cast<double>(
        offers->WaitingGemRoutines() + offers->WaitingOfferRoutines() + offers->WaitingBoostRoutines());
    int64_t frame = 0;
    for (auto _ : state) {
        // Gem copies end after their 50 s: a dialog closes every 40 s of play to keep some waiting.
        if (++frame % 2400 == 0) {
            state.PauseTiming();
            screen->DialogClose();
            state.ResumeTiming();
        }
        world.Step(1.0 / 60.0);
    }
    state.counters["boost"] = offers->_isGettingAdsProfit ? 1 : 0;
}
BENCHMARK(BM_GameSceneFrameWithOffers)->Unit(benchmark::kMicrosecond);

// The window's frame: the game's logic, then a sleep until the next frame, in which the rest of
// the machine takes the caches over. At the idle rate (33 ms) and the full one (16 ms).
void BM_GameSceneFramePaced(benchmark::State& state) {
    bench::GameSceneRun run("paced");
    engine::World& world = run.world();
    MakeEveryBusinessBusy(world);
    const auto sleep = std::chrono::milliseconds(state.range(0));
    const double dt = static_cast<double>(state.range(0)) / 1000.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(sleep);
        state.ResumeTiming();
        world.Step(dt);
    }
}
BENCHMARK(BM_GameSceneFramePaced)
    ->ArgNames({"sleep_ms"})
    ->Arg(33)
    ->Arg(16)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The same with the caches flushed between frames instead of a sleep: the cold frame without
// the noise of what else the machine runs.
void BM_GameSceneFrameCacheCold(benchmark::State& state) {
    bench::GameSceneRun run("cold");
    engine::World& world = run.world();
    MakeEveryBusinessBusy(world);
    std::vector<uint64_t> flush(64u << 20 >> 3);  // larger than the last-level cache
    uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < flush.size(); i += 8) sum += ++flush[i];
        state.ResumeTiming();
        world.Step(1.0 / 30.0);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GameSceneFrameCacheCold)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
