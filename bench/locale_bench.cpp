// A change of language: the language file read and checked, then every keyed text of the game
// scene rewritten (the dialogs, the bars, the sixteen panels), as a choice in the languages
// dialog does it. The goal is well under 5 ms.
#include <benchmark/benchmark.h>

#include "bench/GameSceneRun.h"
#include "engine/GameObject.h"
#include "game/locale/ELLocaleManager.h"
#include "game/locale/MessageText.h"
#include "game/locale/TextKey.h"

namespace {

// range(0) 1: every parsed message forgotten first, as at the first change of a run.
void BM_ChangeOfLanguage(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    bench::GameSceneRun run("locale");
    game::ELLocaleManager* locale = game::ELLocaleManager::sinstance_;
    if (!locale) {
        state.SkipWithError("no localisation manager in the scene");
        return;
    }
    const engine::GameObject* root = engine::GameObject::FindByName("GameScene");
    state.counters["texts"] =
        static_cast<double>(root ? root->GetComponentsInChildren<game::TextKey>(true).size() : 0);
    // Each round a language not shown the round before, through all nine.
    int code = 0;
    for (auto _ : state) {
        code = (code + 1) % game::kLanguageCount;
        if (cold) game::MessageText::ClearCache();
        locale->SelectRegion(code);
    }
}
BENCHMARK(BM_ChangeOfLanguage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
