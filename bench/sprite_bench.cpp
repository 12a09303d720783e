// The art's cost: every picture under data/art rasterised once at window scale 1 (a fresh
// cache, 128x128 window pixels, the pictures' own size), a frame of them once rasterised, and
// the time from opening the window to its first presented frame of the game.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/SpriteCache.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"

namespace {

namespace fs = std::filesystem;

// A picture about as busy as the game's: a shaded body and three outlined shapes of twenty
// nodes each, and a highlight.
std::string BusyPicture(int seed) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 128 128'>"
        "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'>"
        "<stop offset='0' stop-color='#f6e7a1'/><stop offset='1' stop-color='#c98f3c'/>"
        "</linearGradient></defs>";
    for (int shape = 0; shape < 4; ++shape) {
        svg += "<path fill='" + std::string(shape == 0 ? "url(#g)" : "#7fb069") +
               "' stroke='#3b2f2f' stroke-width='3' stroke-linejoin='round' d='";
        const float cx = 64.0f + static_cast<float>((shape * 17 + seed * 5) % 21) - 10.0f;
        const float cy = 64.0f + static_cast<float>((shape * 11 + seed * 3) % 17) - 8.0f;
        const float r = 56.0f - static_cast<float>(shape) * 12.0f;
        // Twenty nodes, every other one the control point of a curve.
        const auto node = [&](int i) {
            const float a = static_cast<float>(i % 20) * 6.2831853f / 20.0f;
            const float k = r * (0.8f + 0.1f * static_cast<float>((i + seed) % 3));
            return fmt::format("{:.1f} {:.1f}", cx + k * std::cos(a), cy + k * std::sin(a));
        };
        svg += "M" + node(0);
        for (int i = 1; i < 20; i += 2) svg += " Q" + node(i) + " " + node(i + 1);
        svg += "Z'/>";
    }
    svg += "<ellipse cx='48' cy='34' rx='14' ry='7' fill='#ffffff' fill-opacity='0.6'/></svg>";
    return svg;
}

struct ArtSet {
    fs::path root;  // the resource root the names are under
    std::vector<std::string> names;
    fs::path generated;  // removed at the end when the art was made up here
};

// The SVG files under data/art; forty made-up ones when there are none yet.
ArtSet FindArt() {
    ArtSet set;
    set.root = app::ResourceRootFor({});
    std::error_code ec;
    if (fs::is_directory(set.root / "art", ec)) {
        for (const auto& e : fs::recursive_directory_iterator(set.root / "art", ec)) {
            if (e.path().extension() != ".svg") continue;
            auto rel = fs::relative(e.path(), set.root, ec);
            set.names.push_back((rel.parent_path() / rel.stem()).generic_string());
        }
    }
    if (!set.names.empty()) return set;
    set.generated = fs::temp_directory_path() / fmt::format("mm_sprite_bench_{}", ::getpid());
    set.root = set.generated;
    fs::create_directories(set.root / "art");
    for (int i = 0; i < 40; ++i) {
        std::ofstream(set.root / "art" / fmt::format("made_up_{:02}.svg", i)) << BusyPicture(i);
        set.names.push_back(fmt::format("art/made_up_{:02}", i));
    }
    return set;
}

void BM_RasteriseEveryPicture(benchmark::State& state) {
    const ArtSet art = FindArt();
    app::OffscreenCanvas canvas(app::kDesignWidth, app::kDesignHeight);
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        app::SpriteCache cache(canvas.renderer(), art.root);
        cache.SetScale(1.0f);
        for (const auto& name : art.names) benchmark::DoNotOptimize(cache.Get(name, side, side));
        if (cache.rasterCount() != art.names.size()) state.SkipWithError("a picture could not be rasterised");
    }
    state.counters["pictures"] = static_cast<double>(art.names.size());
    state.counters["made_up"] = art.generated.empty() ? 0 : 1;
    if (!art.generated.empty()) fs::remove_all(art.generated);
}
BENCHMARK(BM_RasteriseEveryPicture)->Arg(128)->Unit(benchmark::kMillisecond);

// A frame of pictures once they are rasterised: every picture in a 100x100 box, in a grid
// over the design area, on the software renderer at the design size and a laptop's window.
void BM_DrawPictures(benchmark::State& state) {
    const ArtSet art = FindArt();
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    for (size_t i = 0; i < art.names.size(); ++i) {
        engine::GameObject* o = engine::GameObject::Create("Picture");
        o->transform.localPosition = {60.0f + static_cast<float>(i % 6) * 120.0f,
                                      60.0f + static_cast<float>(i / 6 % 10) * 120.0f};
        o->transform.size = {100, 100};
        o->AddComponent<engine::Image>()->sprite = art.names[i];
    }
    world.Step(1.0 / 60.0);
    app::OffscreenCanvas canvas(static_cast<int>(std::lround(app::kDesignWidth * scale)),
                                static_cast<int>(std::lround(app::kDesignHeight * scale)));
    app::Renderer renderer(canvas, art.root);
    renderer.SetViewport(app::Viewport::Fit(canvas.width(), canvas.height()));
    renderer.Draw(world);  // rasterises them
    for (auto _ : state) {
        renderer.Draw(world);
        SDL_RenderFlush(canvas.renderer());
    }
    state.counters["pictures"] = static_cast<double>(renderer.sprites().sizedCount());
    if (!art.generated.empty()) fs::remove_all(art.generated);
}
BENCHMARK(BM_DrawPictures)->Arg(100)->Arg(62)->Unit(benchmark::kMillisecond);

// From the window asked for to the first frame of the game presented, on the dummy video
// driver (the software renderer): SDL video, the window, fonts, sound, building the game scene
// and its first frame drawn, pictures and all. The process start before main is not in it.
// The default scene is the splash, so the first frame is the splash's; the game scene's build
// and first frame after it are measured by BM_SplashToGame (splash_bench.cpp).
void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The scene saves the game: keep it away from the player's data folder.
    const auto folder = fs::temp_directory_path() / fmt::format("mm_start_bench_{}", ::getpid());
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Debug::SetConsoleEnabled(false);
    double open = 0.0, frame = 0.0;
    int64_t runs = 0;
    for (auto _ : state) {
        app::DesktopSettings s;
        s.scene = app::FindScene(app::DefaultSceneName());
        s.scale = 1.0f;
        s.fps = 1000000;  // no wait for the next frame after the first
        s.resourceRoot = app::ResourceRootFor({});
        const auto t0 = std::chrono::steady_clock::now();
        app::DesktopApp desktop(s);
        if (!desktop.Open()) {
            state.SkipWithError("no window on the dummy video driver");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        desktop.Tick();
        const auto t2 = std::chrono::steady_clock::now();
        open += std::chrono::duration<double, std::milli>(t1 - t0).count();
        frame += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++runs;
        state.PauseTiming();
        desktop.Shutdown();
        state.ResumeTiming();
    }
    engine::Debug::SetConsoleEnabled(true);
    if (runs > 0) {
        state.counters["open_ms"] = open / static_cast<double>(runs);
        state.counters["first_frame_ms"] = frame / static_cast<double>(runs);
    }
    engine::Application::SetPersistentDataPath({});
    fs::remove_all(folder);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
