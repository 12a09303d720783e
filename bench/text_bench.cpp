// What a label costs in each script: rendering it again (its layout, its runs of faces, their
// shaping and drawing) when it changed, on one line and wrapped in a narrow box, and reading it
// from the cache when it did not. The frame pays the first only for the labels that changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <SDL.h>

#include <filesystem>

#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "game/core/GameConstants.h"
#include "scene/GameComposition.h"
#include "tests/app/ScriptSamples.h"
#include "tests/scene/TutorialDone.h"

namespace {

struct LabelStage {
    engine::World world{std::make_unique<engine::ManualClock>()};
    app::OffscreenCanvas canvas{720, 1280};
    app::Renderer renderer{canvas, app::ResourceRootFor({})};
    engine::Text* label = nullptr;

    LabelStage(std::string_view text, bool wrapped) {
        world.MakeCurrent();
        label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        label->SetText(text);
        label->SetFontSize(28);
        label->SetBestFit(true, 24);
        label->SetWrap(wrapped);
    }
    engine::Vec2 Box(bool wrapped) const { return wrapped ? engine::Vec2{220, 130} : engine::Vec2{700, 40}; }
};

constexpr const char* kLanguages[] = {"en", "ru", "ja", "ko", "th"};

const app::testing::ScriptSample& Sample(const benchmark::State& state) {
    return app::testing::kScriptSamples[static_cast<size_t>(state.range(0))];
}

// Each time a new colour: the label is laid out and rendered again.
void RenderedAgain(benchmark::State& state, bool wrapped) {
    LabelStage s(Sample(state).text, wrapped);
    state.SetLabel(Sample(state).language);
    uint8_t shade = 0;
    for (auto _ : state) {
        s.label->SetColor({shade++, 40, 40});
        benchmark::DoNotOptimize(s.renderer.texts().Get(*s.label, 1.0f, s.Box(wrapped)).texture);
    }
}

void BM_LabelRendered(benchmark::State& state) {
    RenderedAgain(state, false);
}
void BM_WrappedLabelRendered(benchmark::State& state) {
    RenderedAgain(state, true);
}

void BM_LabelFromTheCache(benchmark::State& state) {
    LabelStage s(Sample(state).text, true);
    state.SetLabel(Sample(state).language);
    s.renderer.texts().Get(*s.label, 1.0f, s.Box(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.renderer.texts().Get(*s.label, 1.0f, s.Box(true)).texture);
}

// en, ru, ja, ko, th in the samples' table.
void Scripts(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < static_cast<int>(std::size(app::testing::kScriptSamples)); ++i) {
        const std::string_view language = app::testing::kScriptSamples[i].language;
        if (language == "en" || language == "ru" || language == "ja" || language == "ko" || language == "th")
            b->Arg(i);
    }
}

BENCHMARK(BM_LabelRendered)->Apply(Scripts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrappedLabelRendered)->Apply(Scripts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelFromTheCache)->Apply(Scripts);

// The game's main screen a few seconds in, drawn with every label rendered anew: what the first
// frame after a change of language costs, in English and in the other scripts.
void BM_MainScreenWithEveryLabelRendered(benchmark::State& state) {
    const char* language = kLanguages[state.range(0)];
    state.SetLabel(language);
    const auto folder = std::filesystem::temp_directory_path() / "mm_text_bench";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    {
        engine::ServiceScope services;
        // The language stored as the player's choice: the localisation manager loads its file
        // as the scene starts.
        // A player who answered the consent screen and saw the languages dialog before.
        constexpr int kCodes[] = {0, 4, 2, 5, 6};  // the stored codes of kLanguages
        engine::Services::Reset<engine::PreferenceStore>();
        engine::PlayerPrefs::SetInt(game::GameConstants::selectedLanguage, kCodes[state.range(0)]);
        engine::PlayerPrefs::SetInt("ConsentValue", 2);
        engine::PlayerPrefs::SetInt(game::GameConstants::languageDialogShowed, 1);
        scene::testing::MarkTutorialDone();
        engine::World world{std::make_unique<engine::ManualClock>()};
        app::OffscreenCanvas canvas{app::kDesignWidth, app::kDesignHeight};
        app::Renderer renderer{canvas, app::ResourceRootFor({})};
        renderer.SetViewport(app::Viewport::Fit(canvas.width(), canvas.height()));
        scene::ComposeGame(world);
        world.RunFor(3.0, 1.0 / 60.0);
        renderer.Draw(world);
        for (auto _ : state) {
            renderer.texts().Clear();
            renderer.Draw(world);
            SDL_RenderFlush(canvas.renderer());
        }
        state.counters["labels"] = renderer.stats().labels;
        world.Quit();
    }
    engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainScreenWithEveryLabelRendered)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
