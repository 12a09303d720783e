// The runtime's per-frame costs: updating components and resuming routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

using namespace engine;

// Times World::Step on a manual clock, first over components whose updates only increment a
// number, then over coroutines that suspend again at once, so the figures are mostly the engine's
// own overhead. Each benchmark builds its scene and takes one step before the timed loop.
class Counter : public Component {
public:
    int value = 0;

protected:
    void Update() override { ++value; }
    void FixedUpdate() override { ++value; }
};

// One frame (with one fixed step) of a scene of 10,000 active components on 1,000 objects.
void BM_FrameOf10kComponents(benchmark::State& state) {
    World world(std::make_unique<ManualClock>());
    const int count = static_cast<int>(state.range(0));
    // Ten components go on each object, so 10000 gives 1000 objects. Keep the argument a multiple
    // of ten: the division rounds down, while the counters below use the full count.
    for (int i = 0; i < count / 10; ++i) {
        auto* o = GameObject::Create("O");
        for (int j = 0; j < 10; ++j) o->AddComponent<Counter>();
    }
    world.Step(0.02);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * count);
    // Rate with invert gives elapsed seconds divided by components: 1,000,000 components in 5 ms
    // come out as 5e-9, shown as 5n.
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf10kComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Waiter : public Component {
public:
    long resumes = 0;
    Routine Loop() {
        for (;;) {
            // The loop has no exit, so the routines stay alive throughout the timing.
            co_await NextFrame();
            ++resumes;
        }
    }
};

// Resuming 10,000 routines that each wait for the next frame.
void BM_Resume10kRoutines(benchmark::State& state) {
    World world(std::make_unique<ManualClock>());
    const int count = static_cast<int>(state.range(0));
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) w->StartCoroutine(w->Loop());
    world.Step(0.02);
    for (auto _ : state) world.Step(0.02);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Resume10kRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
