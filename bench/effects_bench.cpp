// What the motion costs a frame: a balance at rest must cost next to nothing, one that counts
// up formats once a frame, and a held buy restarts one pulse a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "game/effects/ScalePulse.h"
#include "game/effects/TickUpText.h"

namespace {

using namespace engine;

struct Balance {
    World world{std::make_unique<ManualClock>()};
    game::TickUpText* tick = nullptr;
    Balance() {
        game::TickUpText::Enabled = true;
        auto* o = GameObject::Create("Balance");
        o->AddComponent<Text>();
        tick = o->AddComponent<game::TickUpText>();
        tick->Show(1000.0);
        world.Step(0.0);
    }
    ~Balance() { game::TickUpText::Enabled = false; }
};

// The ledger tells the balance every frame, and it has not changed.
void BM_BalanceAtRestFrame(benchmark::State& state) {
    Balance b;
    for (auto _ : state) {
        b.tick->Show(1000.0);
        b.world.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_BalanceAtRestFrame);

// The balance rises every frame (a manager collecting fast): it counts up all the time.
void BM_BalanceCountingUpFrame(benchmark::State& state) {
    Balance b;
    double value = 1000.0;
    for (auto _ : state) {
        value += 12.5;
        b.tick->Show(value);
        b.world.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_BalanceCountingUpFrame);

// A held buy: one store, and one restarted pulse, a frame.
void BM_HeldBuyPulseFrame(benchmark::State& state) {
    World world(std::make_unique<ManualClock>());
    auto* pulse = GameObject::Create("Badge")->AddComponent<game::ScalePulse>();
    world.Step(0.0);
    for (auto _ : state) {
        pulse->Play();
        world.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_HeldBuyPulseFrame);

}  // namespace
