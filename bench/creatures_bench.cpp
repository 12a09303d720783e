// What the ambient creatures cost a frame: the five of the meadow (two bees on their rounds with
// their jitter and wing beat, three butterflies kept inside the meadow), stepped on their own.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/creatures/BeeMovement.h"
#include "game/creatures/Move.h"
#include "game/creatures/SCButterflyMotion.h"
#include "game/creatures/StayInside.h"
#include "game/effects/ScaleUpDown.h"

namespace {

using engine::GameObject;

// Builds the creatures by hand without the game scene, so the figure holds their own components
// and the world's step, not the rest of the game.
void BM_FiveCreaturesFrame(benchmark::State& state) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    // A fixed seed gives whatever draws from engine::Random the same sequence on each run, so
    // figures can be compared.
    engine::Random::InitState(3);
    auto* meadow = GameObject::Create("Meadow");
    for (int i = 0; i < 2; ++i) {
        auto* bee = GameObject::Create("Bee" + std::to_string(i), meadow);
        auto* move = bee->AddComponent<game::Move>();
        move->points = {{100, 200}, {300, 500}, {600, 800}};
        move->orients = {0, 10, -10};
        move->accuracy = 4;
        auto* hover = GameObject::Create("Hover", bee);
        hover->transform.localScale = {40, 40};
        auto* body = GameObject::Create("Body", hover);
        // Cancels Hover's scale of 40, so the picture keeps its normal size while Body's local
        // positions are magnified: 0.35 inside Hover lies 14 units from its centre in the meadow.
        // Change both scales together.
        body->transform.localScale = {1.0f / 40, 1.0f / 40};
        body->AddComponent<game::BeeMovement>();
        body->AddComponent<game::StayInside>()->bounds = {-0.35f, -0.35f, 0.7f, 0.7f};
        // On a child of its own, so its scaling stays apart from the 1/40 that Body needs.
        GameObject::Create("Picture", body)->AddComponent<game::ScaleUpDown>();
    }
    for (int i = 0; i < 3; ++i) {
        auto* b = GameObject::Create("Butterfly" + std::to_string(i), meadow);
        b->AddComponent<game::SCButterflyMotion>();
        b->AddComponent<game::StayInside>()->bounds = {0, 180, 720, 960};
        GameObject::Create("Picture", b)->AddComponent<game::ScaleUpDown>();
    }
    // One step of zero length before timing, so first-step work stays out of the measured loop.
    world.Step(0.0);
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_FiveCreaturesFrame);

}  // namespace
