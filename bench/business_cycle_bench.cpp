// One hour of game time of sixteen managed businesses, run in fixed steps.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"

namespace {

using engine::GameObject;

void BM_OneHourOfSixteenManagedBusinesses(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* root = GameObject::Create("Game");
    root->SetActive(false);
    auto* ledger = GameObject::Create("Ledger", root)->AddComponent<game::GameHandler>();
    auto* persistObject = GameObject::Create("Persist", root);
    persistObject->SetActive(false);  // its lists are needed, not the save file
    auto* persist = persistObject->AddComponent<game::PersistData>();
    for (int i = 0; i < 16; ++i) {
        auto* m = GameObject::Create("Manager", root)->AddComponent<game::ManagerHandler>();
        *m->ManagerInfo = game::ManagerModel{i + 1, i + 1, "M", 2.0f, true, 0};
        auto* b = GameObject::Create("Business", root)->AddComponent<game::BusinessHandler>();
        *b->BusinessInfo =
            game::BusinessModel{i + 1, "B", 10, 10.0 * (i + 1), 1.0 * (i + 1), 1, i + 1, false,
                                0.5f + static_cast<float>(i), 0.0f, 1.1f, 25, false};
        persist->ManagersHandler.push_back(m);
        persist->BusinessesHandlers.push_back(b);
    }
    engine::Services::Refer(*persist);
    root->SetActive(true);
    world.Step(0.0);
    // Frames of 0.32 s carry 16 fixed steps each, so the figure is the cost of the steps
    // (with 1 frame in 16); BM_FrameOf10kComponents shows the cost of frames.
    const double frame = 0.02 * static_cast<double>(state.range(0));
    const int frames = static_cast<int>(3600.0 / frame + 0.5);
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) world.Step(frame);
    }
    benchmark::DoNotOptimize(ledger->CurrentBalance());
    state.counters["times_real_time"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Services::Reset<game::PersistData>();
}
BENCHMARK(BM_OneHourOfSixteenManagedBusinesses)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

// The manager of a business that has none, as the business panel asks for it every fixed step.
void BM_ManagerOfABusinessWithoutOne(benchmark::State& state) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* root = GameObject::Create("Game");
    root->SetActive(false);
    auto* persistObject = GameObject::Create("Persist", root);
    persistObject->SetActive(false);
    auto* persist = persistObject->AddComponent<game::PersistData>();
    for (int i = 0; i < 16; ++i) {
        auto* m = GameObject::Create("Manager", root)->AddComponent<game::ManagerHandler>();
        *m->ManagerInfo = game::ManagerModel{i + 1, i + 1, "M", 2.0f, false, 0};
        persist->ManagersHandler.push_back(m);
    }
    auto* business = GameObject::Create("Business", root)->AddComponent<game::BusinessHandler>();
    business->BusinessInfo->ManagerID = 99;
    engine::Services::Refer(*persist);
    for (auto _ : state) benchmark::DoNotOptimize(business->Manager()->ManagerUnlocked);
    engine::Services::Reset<game::PersistData>();
}
BENCHMARK(BM_ManagerOfABusinessWithoutOne);

}  // namespace
