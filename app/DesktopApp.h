#pragma once
// The desktop front-end: a resizable portrait window showing the 720x1280 design area
// scaled to fit, the mouse and keys fed to the engine, sound through SDL2_mixer, and the
// application events of a phone: minimising pauses the game (and no frames run until the
// window comes back), closing it or SIGINT/SIGTERM quits cleanly. A window without the focus
// runs at a low rate, and one that other windows cover draws nothing until it is seen again.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/Viewport.h"
#include "app/WindowCover.h"
#include "engine/Object.h"
#include "engine/widgets/EventSystem.h"

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace app {

class Renderer;
class SdlAudio;
class VideoPainter;
struct SceneEntry;

struct DesktopSettings {
    const SceneEntry* scene = nullptr;
    std::optional<float> scale;                       // default: DefaultWindowScale of the display
    std::optional<double> seconds;                    // quit after this many game seconds
    std::optional<std::filesystem::path> screenshot;  // saved when the seconds are up
    double dt = 1.0 / 60.0;                           // the frame length of a screenshot run (manual clock)
    int fps = 60;
    // A window nobody has touched for `idleAfter` seconds draws at this rate: bars and counters
    // still move steadily, at a quarter of the cost. Any input brings `fps` back at once.
    int idleFps = 12;
    double idleAfter = 5.0;
    // A window without the focus (once left alone) or fully covered runs at this rate; one
    // without the focus draws every other of these frames, a covered one none. The game's clock keeps time as
    // long as a frame is shorter than the longest step a world takes, so the rate never goes below what that
    // allows.
    int backgroundFps = 4;
    std::filesystem::path resourceRoot;
};

class DesktopApp {
public:
    explicit DesktopApp(DesktopSettings settings);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Whether a window can be expected: a display in the environment, or a video driver
    // chosen explicitly (SDL_VIDEODRIVER).
    static bool DisplayAvailable();

    // Starts SDL video, opens the window, its renderer and the sound, and builds the scene.
    // False, with a log line, when no window can be made.
    bool Open();
    // Runs until the window is closed, a quit signal arrives or the seconds are up, then
    // quits the world. Returns the process exit code.
    int Run();
    // One pass of the loop: the events, then (unless minimised) a frame and its drawing.
    // False once the app is quitting.
    bool Tick();
    void HandleEvent(const SDL_Event& event);
    // World::Quit, then the sound, the renderer and the window are closed. Run does it.
    void Shutdown();

    engine::World& world() { return *_world; }
    Renderer& renderer() { return *_renderer; }
    SDL_Window* window() const { return _window; }
    uint32_t windowId() const;
    const Viewport& viewport() const { return _viewport; }
    bool minimized() const { return _minimized; }
    bool focused() const { return _focused; }
    bool covered() const { return _covered; }
    // What the window system says of the window: fully covered by others or not. Seen again,
    // it is drawn whole.
    void SetCovered(bool covered);
    bool quitting() const { return _quit; }
    bool screenshotSaved() const { return _screenshotSaved; }
    // Frames presented so far; a frame that changed nothing is not.
    int64_t presented() const { return _presented; }
    // The frames a second the loop is pacing to now: `fps`; once left alone `idleFps`, or
    // `backgroundFps` without the focus; `backgroundFps` while covered.
    int pacedFps() const;

private:
    void UpdateViewport();
    void SyncCamera();
    void EnterBackground();
    void LeaveBackground();
    void Present();
    void KeepScreenSaverAllowed();
    void Pace();
    // Without the focus and left alone: the background rate.
    bool LeftInBackground() const;
    engine::Vec2 ToDesign(int windowX, int windowY) const;

    DesktopSettings _settings;
    std::unique_ptr<engine::World> _world;
    engine::EventSystem _events;
    engine::Ref<engine::Camera> _camera;
    size_t _componentsAtCameraSearch = static_cast<size_t>(-1);
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<VideoPainter> _videoPainter;  // the splash, while it plays
    std::shared_ptr<SdlAudio> _audio;
    Viewport _viewport;
    float _pointScale = 1.0f;  // renderer pixels per window coordinate (high-density screens)
    bool _videoStarted = false;
    bool _splashShown = false;
    bool _minimized = false;
    bool _focused = true;  // until the window system says otherwise
    bool _covered = false;
    int64_t _backgroundFrames = 0;
    WindowCover _cover;
    bool _quit = false;
    bool _shutDown = false;
    bool _screenshotSaved = false;
    bool _neverSleepSaid = false;
    uint64_t _frameStart = 0;
    uint64_t _lastInput = 0;  // performance counter of the last input or window event
    int64_t _presented = 0;
    int64_t _redrawnPixels = 0;  // over the drawn frames, for the closing log line
    std::vector<SDL_Rect> _updateRects;
};

}  // namespace app
