// One frame of the whole game scene, headless, with the tutorial running: a new player with the
// first business bought and the collect hint showing (the balance check, the hints' layer and
// the hint's placement each frame), and later the tutorial bee waiting for its tap beside its
// hint. The goal is under 50 µs a frame.
#include <benchmark/benchmark.h>

#include "bench/GameSceneRun.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/tutorial/TutorialHandler.h"

namespace {

engine::GameObject* Find(std::string_view path) {
    engine::GameObject* root = engine::GameObject::FindByName("GameScene");
    return root ? root->Find(path) : nullptr;
}

void BM_GameSceneFrameTutorialCollectHint(benchmark::State& state) {
    bench::GameSceneRun run("tutorial");
    engine::World& world = run.world();
    world.RunFor(1.1, 1.0 / 60.0);
    if (auto* buy = Find("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton"))
        if (auto* b = buy->GetComponent<engine::Button>()) b->onClick.Invoke();
    world.RunFor(3.5, 1.0 / 60.0);
    const engine::GameObject* hint = Find("GameUI/TutorialHints/collectRevenueArrow");
    if (!hint || !hint->activeInHierarchy()) state.SkipWithError("the collect hint is not showing");
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_GameSceneFrameTutorialCollectHint)->Unit(benchmark::kMicrosecond);

void BM_GameSceneFrameTutorialBee(benchmark::State& state) {
    bench::GameSceneRun run("tutorial_bee");
    engine::World& world = run.world();
    auto* tutorial = world.FindObjectOfType<game::TutorialHandler>();
    if (!tutorial) {
        state.SkipWithError("no tutorial in the scene");
        return;
    }
    game::GameHandler::instance->SetBalance(20.0);  // the first tutorial still runs
    tutorial->EnableRandomAwardTutorial();
    world.RunFor(12.0, 1.0 / 60.0);
    const engine::GameObject* hint = Find("GameUI/TutorialHints/BirdTouchTutorial");
    if (!hint || !hint->activeInHierarchy()) state.SkipWithError("the bee's hint is not showing");
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_GameSceneFrameTutorialBee)->Unit(benchmark::kMicrosecond);

}  // namespace
