// The front-end's CPU time per drawn frame on SDL's software renderer: the demo scene, and a
// busy main screen (20 panels, 16 progress bars, 120 labels of which 40 change every frame),
// at the design size and at the smaller window of a laptop screen.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "game/core/DateTime.h"
#include "game/core/SaveFileStore.h"
#include "scene/DemoScene.h"
#include "scene/GameComposition.h"
#include "scripts/tools/ManagedBusinesses.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using engine::Text;

struct Stage {
    engine::World world{std::make_unique<engine::ManualClock>()};
    std::unique_ptr<app::OffscreenCanvas> canvas;
    std::unique_ptr<app::Renderer> renderer;

    explicit Stage(float scale) {
        canvas =
            std::make_unique<app::OffscreenCanvas>(static_cast<int>(std::lround(app::kDesignWidth * scale)),
                                                   static_cast<int>(std::lround(app::kDesignHeight * scale)));
        renderer = std::make_unique<app::Renderer>(*canvas, app::ResourceRootFor({}));
        renderer->SetViewport(app::Viewport::Fit(canvas->width(), canvas->height()));
    }
    // One drawn frame, carried out to the last pixel.
    void Draw() {
        renderer->Draw(world);
        SDL_RenderFlush(canvas->renderer());
    }
    // One frame of the window: only what changed is drawn.
    void DrawChanges() {
        renderer->DrawChanges(world);
        SDL_RenderFlush(canvas->renderer());
    }
    // Steps the world a frame at a time and times only the drawing of what changed; counts the
    // frames that drew anything and the pixels they redrew.
    void TimeChanges(benchmark::State& state) {
        int64_t frames = 0, drawn = 0;
        double pixels = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            world.Step(1.0 / 60.0);
            ++frames;
            state.ResumeTiming();
            DrawChanges();
            state.PauseTiming();
            if (!renderer->damaged().empty()) ++drawn;
            for (const app::PixelRect& r : renderer->damaged()) pixels += static_cast<double>(r.w) * r.h;
            state.ResumeTiming();
        }
        state.counters["drawn/frame"] = static_cast<double>(drawn) / static_cast<double>(frames);
        state.counters["damaged px/frame"] = pixels / static_cast<double>(frames);
    }
};

GameObject* Box(GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    GameObject* o = GameObject::Create("Box", parent);
    o->transform.localPosition = at;
    o->transform.size = size;
    return o;
}

Image* Paint(GameObject* o, engine::Color c, ImageShape shape, float radius = 18.0f) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->shape = shape;
    img->cornerRadius = radius;
    return img;
}

Text* Label(GameObject* o, std::string_view s, float size,
            engine::TextAlign align = engine::TextAlign::Left) {
    auto* t = o->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(align);
    return t;
}

// Two columns of ten business panels under a top bar: a picture, six labels each, and a
// progress bar in sixteen of them.
std::vector<Text*> BuildMainScreen(engine::World& world) {
    world.MakeCurrent();
    GameObject* root = GameObject::Create("Screen");
    root->AddComponent<engine::Camera>();
    Paint(Box(root, {360, 640}, {720, 1280}), scene::palette::kGrass, ImageShape::Rectangle);
    Paint(Box(root, {360, 60}, {700, 100}), scene::palette::kMeadow, ImageShape::Rounded, 24);
    std::vector<Text*> changing;
    for (int i = 0; i < 20; ++i) {
        const float x = i % 2 == 0 ? 188.0f : 532.0f;
        const float y = 180.0f + static_cast<float>(i / 2) * 110.0f;
        GameObject* panel = Box(root, {x, y}, {336, 102});
        Image* face = Paint(panel, scene::palette::kCream, ImageShape::Rounded, 20);
        face->outlineWidth = 2;
        face->outlineColor = scene::palette::kCreamDeep;
        Paint(Box(panel, {-134, -8}, {56, 56}), scene::palette::kGold, ImageShape::Circle);
        Label(Box(panel, {-134, 34}, {60, 24}), fmt::format("{}", i + 1), 18, engine::TextAlign::Center);
        Label(Box(panel, {30, -34}, {250, 26}), fmt::format("Business {}", i + 1), 22);
        changing.push_back(Label(Box(panel, {30, -6}, {250, 22}), "$0", 20));
        changing.push_back(Label(Box(panel, {30, 20}, {250, 22}), "0.0 s", 18));
        Label(Box(panel, {30, 40}, {250, 18}), "Buy x1", 16);
        Label(Box(panel, {120, 40}, {80, 18}), "$1.00K", 16, engine::TextAlign::Right);
        if (i < 16) {
            GameObject* track = Box(panel, {40, 20}, {220, 18});
            Paint(track, scene::palette::kCreamDeep, ImageShape::Rounded, 9);
            Paint(Box(track, {0, 0}, {220, 18}), scene::palette::kGold, ImageShape::Rounded, 9)->fillAmount =
                0.5f;
        }
    }
    return changing;
}

void BM_DrawDemoScene(benchmark::State& state) {
    Stage stage(static_cast<float>(state.range(0)) / 100.0f);
    scene::BuildDemoScene(stage.world);
    stage.world.Step(1.0 / 60.0);
    stage.Draw();
    for (auto _ : state) {
        state.PauseTiming();
        stage.world.Step(1.0 / 60.0);
        state.ResumeTiming();
        stage.Draw();
    }
    state.counters["labels"] = stage.renderer->stats().labels;
}
BENCHMARK(BM_DrawDemoScene)->Arg(100)->Arg(62)->Unit(benchmark::kMillisecond);

// What a frame of running businesses changes: every label gets a new amount.
void ChangeLabels(const std::vector<Text*>& changing, int64_t frame) {
    for (size_t i = 0; i < changing.size(); ++i)
        changing[i]->SetText(fmt::format("${}", frame * 37 + static_cast<int64_t>(i)));
}

void BM_DrawMainScreen(benchmark::State& state) {
    Stage stage(static_cast<float>(state.range(0)) / 100.0f);
    std::vector<Text*> changing = BuildMainScreen(stage.world);
    stage.world.Step(1.0 / 60.0);
    stage.Draw();
    const uint64_t rendersBefore = stage.renderer->texts().renderCount();
    int64_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        ChangeLabels(changing, frame);
        stage.world.Step(1.0 / 60.0);
        state.ResumeTiming();
        stage.Draw();
    }
    state.counters["labels"] = stage.renderer->stats().labels;
    state.counters["renders/frame"] =
        benchmark::Counter(static_cast<double>(stage.renderer->texts().renderCount() - rendersBefore) /
                           static_cast<double>(frame));
}
BENCHMARK(BM_DrawMainScreen)->Arg(100)->Arg(62)->Unit(benchmark::kMillisecond);

// The main screen with six businesses running, as the window draws it: their two labels
// change every frame and only those are redrawn, in place (1) or on the canvas (0).
void BM_DrawMainScreenChanges(benchmark::State& state) {
    Stage stage(static_cast<float>(state.range(0)) / 100.0f);
    stage.renderer->SetDrawsInPlace(state.range(1) != 0);
    std::vector<Text*> changing = BuildMainScreen(stage.world);
    changing.resize(12);
    stage.world.Step(1.0 / 60.0);
    stage.DrawChanges();
    int64_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        ChangeLabels(changing, frame);
        stage.world.Step(1.0 / 60.0);
        state.ResumeTiming();
        stage.DrawChanges();
    }
    double pixels = 0.0;
    for (const app::PixelRect& r : stage.renderer->damaged()) pixels += static_cast<double>(r.w) * r.h;
    state.counters["damaged px"] = pixels;
}
BENCHMARK(BM_DrawMainScreenChanges)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({62, 1})
    ->Args({62, 0})
    ->Unit(benchmark::kMillisecond);

// The game's own main screen after a few seconds of play, with what it changes per frame.
void BM_DrawGameScene(benchmark::State& state) {
    // The scene saves the game: keep it away from the player's data folder.
    const auto folder = std::filesystem::temp_directory_path() / "mm_render_bench";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    {
        Stage stage(static_cast<float>(state.range(0)) / 100.0f);
        scene::ComposeGame(stage.world);
        stage.world.RunFor(3.0, 1.0 / 60.0);
        stage.Draw();
        const uint64_t rendersBefore = stage.renderer->texts().renderCount();
        int64_t frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            stage.world.Step(1.0 / 60.0);
            ++frames;
            state.ResumeTiming();
            stage.Draw();
        }
        state.counters["objects"] = stage.renderer->stats().objects;
        state.counters["labels"] = stage.renderer->stats().labels;
        state.counters["renders/frame"] =
            benchmark::Counter(static_cast<double>(stage.renderer->texts().renderCount() - rendersBefore) /
                               static_cast<double>(frames));
        stage.world.Quit();
    }
    engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawGameScene)->Arg(100)->Arg(62)->Unit(benchmark::kMillisecond);

// The game scene as the window draws it: only what changed since the last frame, straight on
// the target (1) or on the canvas texture and then copied (0). A new game runs nothing until
// the player taps, so this is the cost of a frame in which nothing moved.
void BM_DrawGameSceneChanges(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "mm_render_bench_changes";
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    {
        Stage stage(static_cast<float>(state.range(0)) / 100.0f);
        stage.renderer->SetDrawsInPlace(state.range(1) != 0);
        scene::ComposeGame(stage.world);
        stage.world.RunFor(3.0, 1.0 / 60.0);
        stage.DrawChanges();
        stage.TimeChanges(state);
        stage.world.Quit();
    }
    engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawGameSceneChanges)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({62, 1})
    ->Args({62, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// A window left open on six (or sixteen) managed businesses: their bars fill, their payouts splash and their
// counters tick; bees, butterflies and birds fly over them; with or without the welcome-back
// dialog that a save from ten minutes ago opens over them. The frame as the window draws it, on
// the software renderer, in place; the figure that decides the CPU an open game costs (the
// window draws up to 60 of these a second).
void BM_DrawSixBusinessesChanges(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "mm_render_bench_six";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    {
        // A new game saved, then given its six businesses and their managers.
        Stage first(1.0f);
        scene::ComposeGame(first.world);
        first.world.RunFor(0.5, 1.0 / 60.0);
        first.world.Quit();
    }
    game::SaveFileStore store((folder / "userData").string(), "/myGameData.dat");
    game::SaveLoadResult loaded = store.Load();
    if (!loaded.Data) {
        state.SkipWithError("no save was written");
        return;
    }
    tools::MakeManagedBusinesses(*loaded.Data, static_cast<size_t>(state.range(2)));
    // Ten minutes away: the welcome-back dialog stays up over the running column.
    if (state.range(1) != 0) loaded.Data->TimeStamp.LocalTicks -= 10 * game::DateTime::TicksPerMinute;
    store.Save(*loaded.Data);
    {
        Stage stage(static_cast<float>(state.range(0)) / 100.0f);
        stage.renderer->SetDrawsInPlace(true);
        scene::ComposeGame(stage.world);
        stage.world.RunFor(5.0, 1.0 / 60.0);
        stage.DrawChanges();
        const uint64_t rendersBefore = stage.renderer->texts().renderCount();
        stage.TimeChanges(state);
        state.counters["renders/frame"] =
            static_cast<double>(stage.renderer->texts().renderCount() - rendersBefore) /
            static_cast<double>(state.iterations());
        state.counters["objects"] = stage.renderer->stats().objects;
        stage.world.Quit();
    }
    engine::Application::SetPersistentDataPath({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawSixBusinessesChanges)
    ->ArgNames({"scale", "welcome_back", "businesses"})
    ->Args({100, 0, 6})
    ->Args({62, 0, 6})
    ->Args({100, 1, 6})
    ->Args({100, 0, 16})
    ->Unit(benchmark::kMicrosecond);
