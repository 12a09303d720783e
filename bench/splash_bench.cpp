// The splash: one frame decoded and converted (under 2 ms), one frame put on a 720x1280
// canvas, and the hand-over to the game: the frame in which a press ends the splash (the game
// scene is built at its end) and the game's first frame after it, in the window on the dummy
// video driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/DesktopApp.h"
#include "app/OffscreenCanvas.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/VideoPainter.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "game/effects/SplashVideo.h"

namespace {

namespace fs = std::filesystem;

fs::path SplashFile() {
    return fs::path(MM_SOURCE_DIR) / "data" / "Zenlo.mp4";
}

std::unique_ptr<engine::VideoDecoder> OpenSplash(benchmark::State& state) {
    auto opened = engine::VideoDecoder::Open(SplashFile());
    if (!opened.decoder) state.SkipWithError(opened.error.c_str());
    return std::move(opened.decoder);
}

void BM_DecodeSplashFrame(benchmark::State& state) {
    auto d = OpenSplash(state);
    if (!d) return;
    for (auto _ : state) {
        if (!d->DecodeNext()) {
            state.PauseTiming();
            d = OpenSplash(state);
            d->DecodeNext();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d->ConvertToRgba().data());
    }
    state.counters["width"] = d->width();
    state.counters["height"] = d->height();
}
BENCHMARK(BM_DecodeSplashFrame)->Unit(benchmark::kMicrosecond);

// Opening the file and its first picture: what the splash adds before the app's first frame.
void BM_OpenSplashToFirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        engine::VideoPlayer player(OpenSplash(state));
        player.Update(0.0);
        benchmark::DoNotOptimize(player.frame());
    }
}
BENCHMARK(BM_OpenSplashToFirstPicture)->Unit(benchmark::kMillisecond);

// Upload and fit of one new picture on the software renderer at the design size.
void BM_DrawSplashFrame(benchmark::State& state) {
    engine::VideoPlayer player(OpenSplash(state));
    player.Update(1.5);
    app::OffscreenCanvas canvas(app::kDesignWidth, app::kDesignHeight);
    app::VideoPainter painter(canvas.renderer());
    engine::VideoFrame frame = *player.frame();
    for (auto _ : state) {
        ++frame.serial;
        painter.Draw(&frame);
        SDL_RenderFlush(canvas.renderer());
    }
}
BENCHMARK(BM_DrawSplashFrame)->Unit(benchmark::kMillisecond);

// A key ends the splash: that frame (the game scene built at its end) and the game's first.
void BM_SplashToGame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = fs::temp_directory_path() / fmt::format("mm_splash_bench_{}", ::getpid());
    fs::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::Debug::SetConsoleEnabled(false);
    double ending = 0.0, first = 0.0;
    int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app::DesktopSettings s;
        s.scene = &app::SplashScene();
        s.scale = 1.0f;
        s.fps = 1000000;
        s.resourceRoot = app::ResourceRootFor({});
        auto desktop = std::make_unique<app::DesktopApp>(s);
        if (!desktop->Open()) {
            state.SkipWithError("no window on the dummy video driver");
            break;
        }
        desktop->Tick();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = desktop->windowId();
        e.key.keysym.sym = SDLK_SPACE;
        SDL_PushEvent(&e);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        desktop->Tick();
        const auto t1 = std::chrono::steady_clock::now();
        desktop->Tick();
        const auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        if (game::SplashVideo::Showing()) state.SkipWithError("the key did not end the splash");
        ending += std::chrono::duration<double, std::milli>(t1 - t0).count();
        first += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++runs;
        desktop.reset();
        state.ResumeTiming();
    }
    engine::Debug::SetConsoleEnabled(true);
    if (runs > 0) {
        state.counters["ending_frame_ms"] = ending / static_cast<double>(runs);
        state.counters["game_first_frame_ms"] = first / static_cast<double>(runs);
    }
    engine::Application::SetPersistentDataPath({});
    fs::remove_all(folder);
}
BENCHMARK(BM_SplashToGame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
