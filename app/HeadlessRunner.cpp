/*
 * Builds one scene in a world of its own, steps it until enough game time has passed, and reports
 * what was there at the end. The choice of clock decides whether frames follow each other at once
 * or are paced by sleeping. A refusal of the game data ends the run before the first frame; a
 * signal or the game's own wish to quit ends it between frames. Counting and the optional drawing
 * read the live world, so both come before the quit.
 */
#include "app/HeadlessRunner.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "app/FrameStep.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/ScriptedPlayer.h"
#include "app/VideoPainter.h"
#include "app/Viewport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Camera.h"
#include "game/core/DesignerData.h"
#include "game/effects/SplashVideo.h"

namespace app {
namespace {

// A sum of steps can land a hair below the target, as 600 steps of 1/60 may for 10 seconds;
// without this slack one more frame would run.
constexpr double kTimeEpsilon = 1e-6;

// Counts the object itself and then, by recursion, its whole subtree: a root with two childless
// children gives 3.
size_t CountObjects(const engine::GameObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += CountObjects(*o.GetChild(i));
    return n;
}

// Needs `s.screenshot` to be set, since it is dereferenced for the path; RunHeadless checks that
// first.
bool DrawOffscreen(const engine::World& world, const HeadlessSettings& s) {
    const float scale = s.screenshotScale;
    OffscreenCanvas canvas(static_cast<int>(std::lround(kDesignWidth * scale)),
                           static_cast<int>(std::lround(kDesignHeight * scale)));
    if (!canvas.ok()) return false;
    Renderer renderer(canvas, s.resourceRoot);
    const Viewport vp = Viewport::Fit(canvas.width(), canvas.height());
    renderer.SetViewport(vp);
    if (auto* cam = world.FindObjectOfType<engine::Camera>()) vp.ApplyTo(*cam);
    if (game::SplashVideo::Showing()) {
        VideoPainter(canvas.renderer()).Draw(game::SplashVideo::ShownFrame());
    } else {
        renderer.Draw(world);
    }
    const bool ok = canvas.SavePng(*s.screenshot);
    if (ok) engine::Debug::Log("Screenshot saved to {}", *s.screenshot);
    return ok;
}

}  // namespace

HeadlessSummary RunHeadless(const HeadlessSettings& s) {
    HeadlessSummary summary;
    const SceneEntry* scene = StartingScene(s.scene, s.splash);
    summary.scene = std::string(scene->name);

    std::unique_ptr<engine::Clock> clock;
    if (s.realClock) {
        clock = std::make_unique<engine::SteadyClock>();
    } else {
        clock = std::make_unique<engine::ManualClock>();
    }
    engine::World world(std::move(clock));
    world.MakeCurrent();
    engine::Services::Reset<engine::AudioBackend>();  // no sound without a window
    engine::Input::Reset();
    UseSceneBuildList();

    const auto started = std::chrono::steady_clock::now();
    // Cleared before the build, so that a refusal found after it belongs to this scene and not to
    // an earlier run.
    game::ClearDesignerDataRefusal();
    scene->build(world);
    // Without its data the game shows only the refusal: a run of it would prove nothing.
    if (const auto refusal = game::LastDesignerDataRefusal()) {
        summary.dataRefused = refusal->Message();
        world.Quit();
        return summary;
    }
    if (s.autoplay) engine::GameObject::Create("ScriptedPlayer")->AddComponent<ScriptedPlayer>();
    // A step of zero or less would leave a manual clock standing and the loop without an end, so
    // 1/60 takes its place.
    const double dt = s.dt > 0.0 ? s.dt : 1.0 / 60.0;
    // Deadlines count from the start, not from the last wake: with a dt of 0.02, a frame of 0.05 s
    // is followed by sleeps that return at once until the pace is regained.
    auto next = started;
    while (world.gameTime() < s.seconds - kTimeEpsilon) {
        if (QuitSignal::Raised() || world.quitRequested()) {
            summary.interrupted = true;
            break;
        }
        if (s.realClock) {
            // Frames at the pace they would have in a window, without burning a core.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(dt));
            std::this_thread::sleep_until(next);
        }
        StepFrame(world, dt);
    }
    summary.frames = world.frameCount();
    summary.gameSeconds = world.gameTime();
    // Includes the scene's build, as `started` is taken before it, but not the screenshot.
    summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& root : world.roots()) summary.objects += CountObjects(*root);
    // The comparison adds 0 for a null entry and 1 for a component.
    for (const engine::Component* c : world.allComponents()) summary.components += c != nullptr;
    summary.routines = world.RoutineCount();

    if (s.screenshot) summary.screenshotSaved = DrawOffscreen(world, s);
    world.Quit();
    return summary;
}

std::string FormatSummary(const HeadlessSummary& s) {
    if (s.dataRefused)
        return fmt::format("Headless run of '{}' refused: the game data could not be read ({})", s.scene,
                           *s.dataRefused);
    return fmt::format(
        "Headless run of '{}': {} frames, {:.2f} game seconds in {:.2f} real seconds{}; "
        "{} objects, {} components, {} routines at the end",
        s.scene, s.frames, s.gameSeconds, s.realSeconds, s.interrupted ? " (interrupted)" : "", s.objects,
        s.components, s.routines);
}

}  // namespace app
