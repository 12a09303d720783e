// What the reward birds cost a frame of the whole game scene, headless on the fixed step: both
// lanes with a bird in flight, the three scheduled birds all showing at once (more than the
// scheduler ever shows), the five creatures of the meadow and a cash fly-in on its way to the
// balance. Once a second the busy state is made again, as play would: a fresh fly-in, and any
// scheduled bird whose flight ended shown again; that cost is part of the figure.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/GameSceneRun.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/creatures/RandomRewardHandler.h"
#include "game/screen/GameUI.h"

namespace {

using engine::GameObject;

constexpr double kStep = 1.0 / 60.0;
constexpr int kFramesPerRearm = 60;  // a fly-in takes a second, so one is always in flight

GameObject* Find(std::string_view path) {
    GameObject* root = GameObject::FindByName("GameScene");
    return root ? root->Find(path) : nullptr;
}

struct BusyBirds {
    game::RandomRewardHandler* scheduler = nullptr;
    GameObject* lanes = nullptr;
    GameObject* flyIns = nullptr;

    bool Found() {
        GameObject* holder = Find("GameUI/Meadow/RewardBirds");
        scheduler = holder ? holder->GetComponent<game::RandomRewardHandler>() : nullptr;
        lanes = Find("GameUI/Meadow/BirdLanes");
        flyIns = Find("GameUI/FlyIns");
        return scheduler && scheduler->birdsArray.size() == 3 && lanes && flyIns && game::GameUI::instance;
    }
    void Rearm() {
        for (const auto& ref : scheduler->birdsArray)
            if (GameObject* bird = ref.Get(); bird && !bird->activeSelf()) bird->SetActive(true);
        game::GameUI::instance->FlyBirdReward(game::RewardKind::Cash);
    }
    // Whether what the figure claims is on screen is there.
    bool AllInFlight() const {
        for (const auto& ref : scheduler->birdsArray)
            if (!ref.Get() || !ref.Get()->activeSelf()) return false;
        for (const char* creature : {"Bee0", "Bee1", "Butterfly0", "Butterfly1", "Butterfly2"})
            if (!Find(std::string("GameUI/Meadow/") + creature)) return false;
        const GameObject* latest =
            flyIns->childCount() ? flyIns->GetChild(flyIns->childCount() - 1) : nullptr;
        const GameObject* sprite = latest ? latest->Find("Dude1") : nullptr;
        return lanes->childCount() == 2 && sprite && sprite->activeSelf();
    }
};

void BM_BirdsGameSceneFrame(benchmark::State& state) {
    bench::GameSceneRun run("birds");
    engine::World& world = run.world();
    engine::Random::InitState(11);
    BusyBirds busy;
    if (!busy.Found()) {
        state.SkipWithError("the game scene has no reward birds or fly-ins");
        return;
    }
    busy.scheduler->SetEnabled(true);  // as after a first rewarded tap
    world.RunFor(6.5, kStep);          // lane B's first bird takes off at 6 s
    busy.Rearm();
    world.RunFor(0.25, kStep);
    if (!busy.AllInFlight()) {
        state.SkipWithError("not every bird, creature and fly-in is in flight");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame == kFramesPerRearm) {
            frame = 0;
            busy.Rearm();
        }
        world.Step(kStep);
    }
    state.counters["lane_birds"] = static_cast<double>(busy.lanes->childCount());
}
BENCHMARK(BM_BirdsGameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
