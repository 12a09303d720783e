#include "app/DesktopApp.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "app/FrameStep.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/SdlAudio.h"
#include "app/VideoPainter.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "game/effects/SplashVideo.h"

namespace app {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr float kWheelPixels = 90.0f;  // design pixels per wheel notch
constexpr int kMinimizedWaitMs = 100;  // how often a minimised window looks at the quit signal
// The slowest frame rate at which the world's clock still keeps up with real time.
const int kSlowestFps = static_cast<int>(std::ceil(1.0 / engine::Time::kMaximumDeltaTime)) + 1;

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A render node under /dev/dri means a GPU that OpenGL can use.
bool HasRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// On an X server without a GPU (Xvfb, remote desktops) SDL would push every frame of the
// software renderer through OpenGL on llvmpipe: many threads and ~120 MB for nothing. The
// plain X11 framebuffer path is cheaper there. Explicit settings in the environment win.
void PreferPlainFramebufferWithoutGpu() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    if (EnvSet("SDL_FRAMEBUFFER_ACCELERATION") || EnvSet("SDL_RENDER_DRIVER") || HasRenderNode()) return;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    engine::Debug::Log("No GPU found: drawing with the software renderer on the plain X11 framebuffer");
}

engine::Camera* FindCamera(const engine::World& world, engine::Ref<engine::Camera>& cached,
                           size_t& searchedAt) {
    if (engine::Camera* c = cached.Get()) return c;
    if (world.allComponents().size() == searchedAt) return nullptr;
    searchedAt = world.allComponents().size();
    cached = world.FindObjectOfType<engine::Camera>();
    return cached.Get();
}

}  // namespace

DesktopApp::DesktopApp(DesktopSettings settings) : _settings(std::move(settings)) {
    if (!_settings.scene) _settings.scene = FindScene(DefaultSceneName());
}

DesktopApp::~DesktopApp() {
    Shutdown();
}

bool DesktopApp::DisplayAvailable() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

uint32_t DesktopApp::windowId() const {
    return _window ? SDL_GetWindowID(_window) : 0;
}

bool DesktopApp::Open() {
    // Quit signals are ours (Runtime's QuitSignal), in the window and in the headless runner alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL keeps the screensaver off by default; an idle game is often left open for hours, so
    // the screensaver and display sleep stay the desktop's to decide.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Debug::LogWarning("No window: the video system cannot start ({})", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    PreferPlainFramebufferWithoutGpu();

    float scale = 1.0f;
    if (_settings.scale) {
        scale = *_settings.scale;
    } else {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = DefaultWindowScale(usable.w, usable.h);
    }
    const int w = static_cast<int>(std::lround(kDesignWidth * scale));
    const int h = static_cast<int>(std::lround(kDesignHeight * scale));
    _window = SDL_CreateWindow("Meadowmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!_window) {
        engine::Debug::LogWarning("No window: {}", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kDesignWidth / 4, kDesignHeight / 4);
    SDL_EnableScreenSaver();
    _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        engine::Debug::LogWarning("No window: no renderer for it ({})", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_sdlRenderer, &info);
    engine::Debug::Log("Window {}x{} (scale {:.2f}) on the {} video driver, {} renderer", w, h, scale,
                       SDL_GetCurrentVideoDriver(), info.name ? info.name : "?");
    if (_cover.Watch(_window)) engine::Debug::Log("The window draws nothing while others cover it");

    _renderer = std::make_unique<Renderer>(_sdlRenderer, _settings.resourceRoot);
    _videoPainter = std::make_unique<VideoPainter>(_sdlRenderer);
    _audio = std::make_shared<SdlAudio>(_settings.resourceRoot);
    engine::Services::Set<engine::AudioBackend>(_audio);
    engine::Services::Emplace<engine::Application::UrlOpener>([](std::string_view address) {
        if (SDL_OpenURL(std::string(address).c_str()) != 0)
            engine::Debug::LogWarning("The address {} cannot be opened: {}", address, SDL_GetError());
    });

    // A screenshot run steps a manual clock, so the picture is the same every time.
    std::unique_ptr<engine::Clock> clock;
    if (_settings.screenshot) {
        clock = std::make_unique<engine::ManualClock>();
    } else {
        clock = std::make_unique<engine::SteadyClock>();
    }
    _world = std::make_unique<engine::World>(std::move(clock));
    _world->MakeCurrent();
    engine::Input::Reset();
    UpdateViewport();
    UseSceneBuildList();
    _settings.scene->build(*_world);
    SyncCamera();
    _lastInput = SDL_GetPerformanceCounter();  // a window just opened is not left alone
    return true;
}

void DesktopApp::UpdateViewport() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    _pointScale = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    _viewport = Viewport::Fit(pw, ph);
    _renderer->SetViewport(_viewport);
    engine::Screen::width = pw;
    engine::Screen::height = ph;
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        engine::Screen::dpi = dpi;
}

void DesktopApp::SyncCamera() {
    if (engine::Camera* cam = FindCamera(*_world, _camera, _componentsAtCameraSearch))
        _viewport.ApplyTo(*cam);
}

engine::Vec2 DesktopApp::ToDesign(int windowX, int windowY) const {
    return _viewport.ToDesign(
        {static_cast<float>(windowX) * _pointScale, static_cast<float>(windowY) * _pointScale});
}

void DesktopApp::EnterBackground() {
    if (_minimized) return;
    _minimized = true;
    if (_audio) _audio->SetPaused(true);
    _world->SendApplicationPause(true);
    _world->SendApplicationFocus(false);
}

void DesktopApp::LeaveBackground() {
    if (!_minimized) return;
    _minimized = false;
    if (_audio) _audio->SetPaused(false);
    _world->SendApplicationPause(false);
    _world->SendApplicationFocus(true);
}

namespace {

// Whether the event is the player's doing, which brings the full frame rate back at once. The
// window losing the focus, the pointer or its place on screen is not.
bool IsInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.event != SDL_WINDOWEVENT_FOCUS_LOST && e.window.event != SDL_WINDOWEVENT_LEAVE &&
                   e.window.event != SDL_WINDOWEVENT_HIDDEN && e.window.event != SDL_WINDOWEVENT_MINIMIZED;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace

void DesktopApp::SetCovered(bool covered) {
    if (_covered == covered) return;
    _covered = covered;
    // What it showed before it was covered is long out of date.
    if (!covered && _renderer) _renderer->Invalidate();
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
    if (IsInput(e)) _lastInput = SDL_GetPerformanceCounter();
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID != windowId()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateViewport();
                    SyncCamera();
                    _renderer->Invalidate();
                    break;
                // What the window showed may be gone: everything is drawn again.
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    _renderer->Invalidate();
                    break;
                // Only minimising counts: SDL also reports hidden/shown when it remakes the
                // window for a renderer, which is no trip to the background.
                case SDL_WINDOWEVENT_MINIMIZED:
                    EnterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _focused = false;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    LeaveBackground();
                    _renderer->Invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) _events.PointerDown(ToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            _events.PointerMove(ToDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) _events.PointerUp(ToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Wheel up shows what is above: the content moves towards its top.
            _events.Wheel(ToDesign(e.wheel.mouseX, e.wheel.mouseY), -notches * kWheelPixels);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    engine::Input::KeyDown(engine::KeyCode::Escape);
                    break;
                case SDLK_SPACE:
                    engine::Input::KeyDown(engine::KeyCode::Space);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    engine::Input::KeyDown(engine::KeyCode::Return);
                    break;
                case SDLK_DOWN:
                    engine::Input::KeyDown(engine::KeyCode::DownArrow);
                    break;
                default:
                    engine::Input::KeyDown(engine::KeyCode::Other);
                    break;
            }
            break;
        default:
            if (const std::optional<bool> covered = _cover.Covered(e)) SetCovered(*covered);
            break;
    }
}

bool DesktopApp::Tick() {
    if (_quit || !_world) return false;
    if (QuitSignal::Raised()) {
        _quit = true;
        return false;
    }
    SDL_Event e;
    if (_minimized) {
        // Nothing runs while the window is away; wake up now and then for the quit signal.
        if (SDL_WaitEventTimeout(&e, kMinimizedWaitMs)) HandleEvent(e);
        while (!_quit && SDL_PollEvent(&e)) HandleEvent(e);
        return !_quit;
    }
    _frameStart = SDL_GetPerformanceCounter();
    while (!_quit && SDL_PollEvent(&e)) HandleEvent(e);
    if (_quit || _minimized) return !_quit;

    SyncCamera();
    StepFrame(*_world, _settings.dt);
    KeepScreenSaverAllowed();
    if (_world->quitRequested()) {
        _quit = true;
        return false;
    }
    // A screenshot run draws every frame whole, as the screenshot tests do. A covered window
    // draws nothing: the game goes on, and the window is drawn whole once it is seen again.
    bool drawn = true;
    if (_covered && !_settings.screenshot) {
        drawn = false;
    } else if (LeftInBackground() && ++_backgroundFrames % 2 != 0) {
        drawn = false;  // every other frame: what the next draws covers what this one changed
    } else if (game::SplashVideo::Showing()) {
        // The splash alone, full screen on black.
        drawn = _videoPainter->Draw(game::SplashVideo::ShownFrame());
        _splashShown = true;
    } else if (_splashShown) {
        // The next scene was built at the end of this frame but has not run yet: the splash's
        // last picture stays up until the scene's first frame.
        _splashShown = false;
        _renderer->Invalidate();
        drawn = false;
    } else if (_settings.screenshot) {
        _renderer->Draw(*_world);
    } else {
        drawn = _renderer->DrawChanges(*_world);
    }
    const bool timeUp = _settings.seconds && _world->gameTime() >= *_settings.seconds - kTimeEpsilon;
    if (timeUp && _settings.screenshot) {
        _screenshotSaved = SaveRendererPng(_sdlRenderer, *_settings.screenshot);
        if (_screenshotSaved) engine::Debug::Log("Screenshot saved to {}", *_settings.screenshot);
    }
    // A frame that looks like the last one is not presented: the window keeps showing it.
    if (drawn) {
        Present();
        ++_presented;
        for (const PixelRect& d : _renderer->damaged()) _redrawnPixels += int64_t{d.w} * d.h;
    }
    if (timeUp) {
        _quit = true;
        return false;
    }
    Pace();
    return true;
}

void DesktopApp::KeepScreenSaverAllowed() {
    // A phone game keeps its screen on (Screen::sleepTimeout); a desktop window does not.
    if (engine::Screen::sleepTimeout != engine::SleepTimeout::NeverSleep || _neverSleepSaid) return;
    _neverSleepSaid = true;
    if (!SDL_IsScreenSaverEnabled()) SDL_EnableScreenSaver();
    engine::Debug::Log(
        "The game asks the screen never to sleep; on the desktop the screensaver and "
        "display sleep stay allowed");
}

void DesktopApp::Present() {
    if (_splashShown) {
        SDL_RenderPresent(_sdlRenderer);
        return;
    }
    // The software renderer draws on the window's surface, which keeps its pixels: only the
    // redrawn rectangles need to go to the screen.
    const auto& damaged = _renderer->damaged();
    if (_renderer->drawsInPlace() && !damaged.empty() && !_settings.screenshot) {
        _updateRects.clear();
        for (const PixelRect& d : damaged) _updateRects.push_back({d.x, d.y, d.w, d.h});
        SDL_RenderFlush(_sdlRenderer);
        if (SDL_UpdateWindowSurfaceRects(_window, _updateRects.data(),
                                         static_cast<int>(_updateRects.size())) == 0)
            return;
    }
    SDL_RenderPresent(_sdlRenderer);
}

bool DesktopApp::LeftInBackground() const {
    if (_settings.screenshot || _focused) return false;
    const double quiet = static_cast<double>(SDL_GetPerformanceCounter() - _lastInput) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    return quiet >= _settings.idleAfter;
}

int DesktopApp::pacedFps() const {
    const int fps = std::max(1, _settings.fps);
    if (_settings.screenshot) return fps;
    const int background = std::clamp(_settings.backgroundFps, std::min(kSlowestFps, fps), fps);
    if (_covered || LeftInBackground()) return background;
    const double quiet = static_cast<double>(SDL_GetPerformanceCounter() - _lastInput) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    return quiet < _settings.idleAfter ? fps : std::clamp(_settings.idleFps, 1, fps);
}

void DesktopApp::Pace() {
    // Present may already wait for the display; this caps the rate where it does not. The
    // rest of the frame is spent asleep, woken by the events that arrive meanwhile: an input
    // during an idle frame's sleep starts the next frame at once.
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    SDL_Event e;
    while (!_quit) {
        const double frame = 1.0 / pacedFps();
        const uint64_t end = _frameStart + static_cast<uint64_t>(frame * 1000.0 * perMs);
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= end) break;
        const int ms = static_cast<int>(static_cast<double>(end - now) / perMs);
        if (ms <= 0) break;
        if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
        if (_minimized) break;
    }
}

int DesktopApp::Run() {
    while (Tick()) {
    }
    const int64_t frames = _world ? _world->frameCount() : 0;
    const double seconds = _world ? _world->gameTime() : 0.0;
    Shutdown();
    engine::Debug::Log("Window closed after {} frames, {:.1f} game seconds; {} frames drawn, {} pixels each",
                       frames, seconds, _presented, _presented ? _redrawnPixels / _presented : 0);
    return _settings.screenshot && !_screenshotSaved ? 1 : 0;
}

void DesktopApp::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    // OnApplicationQuit to every object, then all of them deactivated and destroyed.
    if (_world) _world->Quit();
    engine::Services::Reset<engine::Application::UrlOpener>();
    if (_audio) {
        engine::Services::Reset<engine::AudioBackend>();
        _audio.reset();
    }
    _videoPainter.reset();
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    _sdlRenderer = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _videoStarted = false;
}

}  // namespace app
