// The window front-end on SDL's dummy video driver: the pointer reaches the scene through
// the window's scale, minimising pauses the game and stops its frames, closing quits
// cleanly, and a screenshot run saves the window's frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "scene/DemoScene.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

// A window test's drivers: dummy video and audio, and no quit asked for yet.
struct DummyDrivers {
    // Members are set up before the constructor's body and restored on destruction. A test
    // declares this before its app, so the app closes while the dummy drivers are still chosen.
    testing::EnvOverride video{"SDL_VIDEODRIVER", "dummy"};
    testing::EnvOverride audio{"SDL_AUDIODRIVER", "dummy"};
    DummyDrivers() { QuitSignal::Reset(); }
};

using testing::AppEventProbe;
using testing::EnvOverride;
using testing::ScratchFolder;

// The demo is built first because Find starts from the world's first root; the probe is a root of
// its own beside it.
void DemoWithProbe(engine::World& world) {
    scene::BuildDemoScene(world);
    engine::GameObject::Create("Probe")->AddComponent<AppEventProbe>();
}

// The settings keep a pointer to this entry, so it lives at namespace scope and not inside SetUp.
constexpr SceneEntry kDemoWithProbe{"demo+probe", "", &DemoWithProbe};

// Opens a fresh half-size window on the demo scene for each test and offers helpers that put SDL
// events in the queue. Nothing happens to an event until the test calls Tick, so the usual order
// is one Tick to start the scene, a push, and another Tick before the result is checked.
class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The probe's log is static and still holds the events of the test before.
        AppEventProbe::Record().Clear();
        // A quit signal raised by an earlier test would otherwise end this app's first frames.
        QuitSignal::Reset();
        DesktopSettings s;
        s.scene = &kDemoWithProbe;
        s.scale = 0.5f;
        // A high rate keeps the wait between frames short, so the tests run quickly.
        s.fps = 240;
        s.resourceRoot = ResourceRootFor({});
        app = std::make_unique<DesktopApp>(s);
        ASSERT_TRUE(app->Open());
    }
    // Closes the window before the members that hold the environment overrides are destroyed.
    void TearDown() override { app.reset(); }

public:
    // Public, since the lambdas of the quit cases call these helpers from outside the class. SDL
    // copies the event into its queue, so the caller may change its own and push again. A failed
    // check here returns from the helper only, not from the test.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = app->windowId();
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    // Takes a point in design units and turns it into window pixels, as a real pointer would
    // report it: at scale 0.5 the point 40, 486 becomes 20, 243. Press and release are queued
    // together, so a single Tick sees the whole click.
    void PushClick(engine::Vec2 design) {
        const engine::Vec2 w = app->viewport().ToWindow(design);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = app->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(w.x);
        e.button.y = static_cast<int>(w.y);
        Push(e);
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
    }
    engine::GameObject* Find(const char* path) { return app->world().roots().front()->Find(path); }

    EnvOverride video{"SDL_VIDEODRIVER", "dummy"};
    EnvOverride audio{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<DesktopApp> app;
};

// Both the SDL window and what the scene sees of it must follow the scale: the camera's factor and
// the screen's width are read after one frame.
TEST_F(DesktopAppTest, WindowIsTheDesignSizeTimesTheScale) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window(), &w, &h);
    EXPECT_EQ(w, kDesignWidth / 2);
    EXPECT_EQ(h, kDesignHeight / 2);
    ASSERT_TRUE(app->Tick());
    // The scene's camera maps the window as the drawing does.
    engine::Camera* cam = app->world().FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->scale, 0.5f);
    EXPECT_EQ(engine::Screen::width, kDesignWidth / 2);
}

TEST_F(DesktopAppTest, TheScreensaverStaysAllowedWhenTheGameAsksTheScreenNeverToSleep) {
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE));
    engine::LogCapture log;
    // The timeout is a static that outlives this app, so the old value is put back for the tests
    // that follow.
    const int before = engine::Screen::sleepTimeout;
    engine::Screen::sleepTimeout = engine::SleepTimeout::NeverSleep;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->Tick());
    engine::Screen::sleepTimeout = before;
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // The request stands for three frames but is logged once, not once a frame.
    EXPECT_EQ(log.Count("never to sleep"), 1u);
}

TEST_F(DesktopAppTest, ClickInTheScaledWindowPressesTheButton) {
    ASSERT_TRUE(app->Tick());
    // The position is read after the first Tick, once the scene has run a frame.
    PushClick(Find("TapButton")->transform.Position());
    ASSERT_TRUE(app->Tick());
    EXPECT_EQ(Find("CounterPanel/CounterText")->GetComponent<engine::Text>()->text(), "1");
    // A click beside it does nothing.
    PushClick({40, 486});
    ASSERT_TRUE(app->Tick());
    EXPECT_EQ(Find("CounterPanel/CounterText")->GetComponent<engine::Text>()->text(), "1");
}

TEST_F(DesktopAppTest, AfterAResizeTheDrawingCameraAndPointerAgree) {
    ASSERT_TRUE(app->Tick());
    // The design is 720 by 1280. The width would allow 1.5 and the height 1.0, the smaller one
    // wins, and the spare 360 pixels are split into two bars of 180.
    SDL_SetWindowSize(app->window(), 1080, 1280);  // wider than the design: bars at the sides
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->Tick());
    EXPECT_FLOAT_EQ(app->viewport().scale, 1.0f);
    EXPECT_FLOAT_EQ(app->viewport().offset.x, 180.0f);
    engine::Camera* cam = app->world().FindObjectOfType<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->offset.x, 180.0f);
    EXPECT_EQ(engine::Screen::width, 1080);

    // The click goes through the new viewport. If drawing and pointer disagreed about the bar of
    // 180 pixels, it would miss the button.
    PushClick(Find("TapButton")->transform.Position());
    ASSERT_TRUE(app->Tick());
    EXPECT_EQ(Find("CounterPanel/CounterText")->GetComponent<engine::Text>()->text(), "1");
}

TEST_F(DesktopAppTest, WheelDownShowsTheLowerRows) {
    ASSERT_TRUE(app->Tick());
    auto* scroll = Find("List")->GetComponent<engine::ScrollView>();
    const engine::Vec2 over = app->viewport().ToWindow(Find("List")->transform.Position());
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = app->windowId();
    // SDL counts turns away from the user as positive, so scrolling down is negative. The whole
    // and the precise amount are both filled in, as SDL does for a real wheel.
    e.wheel.y = -2;
    e.wheel.preciseY = -2.0f;
    e.wheel.mouseX = static_cast<Sint32>(over.x);
    e.wheel.mouseY = static_cast<Sint32>(over.y);
    Push(e);
    ASSERT_TRUE(app->Tick());
    // 1 is the top of the list, so anything less means that it moved down.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(DesktopAppTest, EscapeIsTheBackKey) {
    // Remembers a key press, since the test looks only after the frame is over. The world owns the
    // component, and the pointer the test keeps is good while the app is open.
    class BackWatcher : public engine::Component {
    public:
        bool seen = false;

    protected:
        void Update() override { seen = seen || engine::Input::BackKeyDown(); }
    };
    ASSERT_TRUE(app->Tick());
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<BackWatcher>();
    ASSERT_TRUE(app->Tick());  // its Start
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = app->windowId();
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    ASSERT_TRUE(app->Tick());
    EXPECT_TRUE(watcher->seen);
}

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    SDL_Keycode sym;
    engine::KeyCode key;
};

// Joins the window fixture with a parameter, so each key gets its own window and world.
class DesktopKeys : public DesktopAppTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DesktopKeys, ReachTheGameAsTheirKey) {
    class KeyWatcher : public engine::Component {
    public:
        engine::KeyCode key = engine::KeyCode::Other;
        bool seen = false;

    protected:
        void Update() override { seen = seen || engine::Input::GetKeyDown(key); }
    };
    ASSERT_TRUE(app->Tick());
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
    // Set before the key event is pushed, because the watcher asks about this key only and starts
    // out with Other.
    watcher->key = GetParam().key;
    ASSERT_TRUE(app->Tick());  // its Start
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = app->windowId();
    e.key.keysym.sym = GetParam().sym;
    Push(e);
    ASSERT_TRUE(app->Tick());
    EXPECT_TRUE(watcher->seen);
}

// Both Enter keys arrive as Return, and a letter without a code of its own arrives as Other.
INSTANTIATE_TEST_SUITE_P(Keys, DesktopKeys,
                         ::testing::Values(KeyCase{"Down", SDLK_DOWN, engine::KeyCode::DownArrow},
                                           KeyCase{"Space", SDLK_SPACE, engine::KeyCode::Space},
                                           KeyCase{"Return", SDLK_RETURN, engine::KeyCode::Return},
                                           KeyCase{"KeypadEnter", SDLK_KP_ENTER, engine::KeyCode::Return},
                                           KeyCase{"Letter", SDLK_a, engine::KeyCode::Other}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAppTest, MinimisingPausesAndStopsTheFrames) {
    ASSERT_TRUE(app->Tick());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // This Tick handles the event itself, so the counts are taken after it and must then stand
    // still. Tick keeps returning true: a minimised app is paused, not quitting.
    ASSERT_TRUE(app->Tick());
    EXPECT_TRUE(app->minimized());
    const int64_t frames = app->world().frameCount();
    const int updates = AppEventProbe::Record().updates;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app->Tick());
    EXPECT_EQ(app->world().frameCount(), frames);
    EXPECT_EQ(AppEventProbe::Record().updates, updates);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // One Tick takes in the restore event and a second one gives the world time to run a frame
    // before the count is compared.
    ASSERT_TRUE(app->Tick());
    EXPECT_FALSE(app->minimized());
    ASSERT_TRUE(app->Tick());
    EXPECT_GT(app->world().frameCount(), frames);
    // The exact list also fixes the order: pause before blur on the way out, resume before focus
    // on the way back, and each of them once.
    EXPECT_EQ(AppEventProbe::Record().events, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
}

struct QuitCase {
    const char* name;
    // Gets the running fixture, so a case may push an event, raise a signal or ask the world.
    std::function<void(DesktopAppTest&)> ask;
};

class DesktopQuit : public DesktopAppTest, public ::testing::WithParamInterface<QuitCase> {};

// Whichever way the quit is asked for, the next Tick returns false and the end is the same: exit
// code 0, no objects left and no window.
TEST_P(DesktopQuit, QuitsCleanly) {
    ASSERT_TRUE(app->Tick());
    GetParam().ask(*this);
    EXPECT_FALSE(app->Tick());
    EXPECT_TRUE(app->quitting());
    // Run is called on an app that is already quitting, so it has to return instead of starting to
    // draw again.
    EXPECT_EQ(app->Run(), 0);
    // The log can still be read because it does not belong to the world. The component hears of
    // the quit exactly once, with no pause or blur before it.
    EXPECT_EQ(AppEventProbe::Record().events, std::vector<std::string>{"quit"});
    EXPECT_TRUE(app->world().roots().empty()) << "every object deactivated and destroyed";
    EXPECT_EQ(app->window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DesktopQuit,
    ::testing::Values(QuitCase{"WindowClosed",
                               [](DesktopAppTest& t) { t.PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }},
                      QuitCase{"QuitEvent",
                               [](DesktopAppTest& t) {
                                   SDL_Event e{};
                                   e.type = SDL_QUIT;
                                   t.Push(e);
                               }},
                      QuitCase{"Signal",
                               [](DesktopAppTest&) {
                                   // The handler must be in place before the signal is raised,
                                   // since the default action of SIGINT ends the whole test
                                   // process.
                                   QuitSignal::Install();
                                   std::raise(SIGINT);
                               }},
                      QuitCase{"GameAsks", [](DesktopAppTest& t) { t.app->world().RequestQuit(); }}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// Runs the app's own loop instead of single Ticks: it has to stop by itself after a quarter of a
// second and leave a PNG of the window's size, not the design's.
TEST(DesktopScreenshot, SavesTheWindowFrameWhenTheTimeIsUp) {
    EnvOverride video{"SDL_VIDEODRIVER", "dummy"};
    EnvOverride audio{"SDL_AUDIODRIVER", "dummy"};
    // Declared before the app, so the folder outlives it.
    ScratchFolder folder;
    DesktopSettings s;
    s.scene = FindScene("demo");
    s.scale = 0.5f;
    s.seconds = 0.25;
    s.screenshot = folder / "window.png";
    s.fps = 240;
    s.resourceRoot = ResourceRootFor({});
    DesktopApp desktop(s);
    ASSERT_TRUE(desktop.Open());
    EXPECT_EQ(desktop.Run(), 0);
    EXPECT_TRUE(desktop.screenshotSaved());
    SDL_Surface* shot = IMG_Load(s.screenshot->c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kDesignWidth / 2);
    EXPECT_EQ(shot->h, kDesignHeight / 2);
    SDL_FreeSurface(shot);
}

// Any one of the three variables is enough. Set but empty display variables count as not set,
// which the last case checks.
TEST(DesktopDisplay, AWindowNeedsADisplayOrAChosenDriver) {
    struct Env {
        std::optional<std::string> display, wayland, driver;
        bool available;
    };
    for (const Env& c :
         {Env{std::nullopt, std::nullopt, std::nullopt, false}, Env{":0", std::nullopt, std::nullopt, true},
          Env{std::nullopt, "wayland-0", std::nullopt, true}, Env{std::nullopt, std::nullopt, "dummy", true},
          Env{"", "", std::nullopt, false}}) {
        // All three are set or removed in every round, so the display of the machine running the
        // tests cannot leak into a case. They are restored at the end of the round.
        EnvOverride d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland), v("SDL_VIDEODRIVER", c.driver);
        EXPECT_EQ(DesktopApp::DisplayAvailable(), c.available)
            << c.display.value_or("-") << " " << c.wayland.value_or("-") << " " << c.driver.value_or("-");
    }
}

// A scene where nothing moves: a box on the background.
void StillScene(engine::World&) {
    // The first and only root, through which the tests find the box. No component here moves
    // anything, so a second drawing must come from what a test does.
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->AddComponent<engine::Camera>();
    engine::GameObject* box = engine::GameObject::Create("Box", root);
    // The middle of the 720 by 1280 design.
    box->transform.localPosition = {360, 640};
    box->transform.size = {200, 200};
    box->AddComponent<engine::Image>()->color = {200, 60, 60};
}

// At namespace scope because the settings returned below point to it after the function has ended.
constexpr SceneEntry kStill{"still", "", &StillScene};

// A half-size window on the still scene, drawing up to `fps` frames a second.
DesktopSettings StillWindow(int fps) {
    DesktopSettings s;
    s.scene = &kStill;
    s.scale = 0.5f;
    s.fps = fps;
    s.resourceRoot = ResourceRootFor({});
    return s;
}

// Counts presented frames through four causes in turn: opening, a moved object, an uncovered
// window and a new size. Each adds exactly one, however many Ticks follow.
TEST(DesktopAppFrames, OnlyAChangedOrUncoveredWindowIsPresented) {
    DummyDrivers drivers;
    DesktopApp app(StillWindow(240));
    ASSERT_TRUE(app.Open());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 1) << "the first frame only";
    // The software renderer keeps the window's pixels: changes go straight onto them, not
    // onto a canvas that is then copied over the whole window.
    EXPECT_TRUE(app.renderer().drawsInPlace());

    // The box is changed once and three frames run: the first draws it, the other two find nothing
    // new.
    app.world().roots().front()->Find("Box")->transform.localPosition = {300, 600};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 2) << "the frame that moved the box";

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = app.windowId();
    e.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 3) << "an uncovered window is drawn again";
    // Nothing in the scene changed, so the redraw comes from the expose event alone and is a
    // single area.
    EXPECT_EQ(app.renderer().damaged().size(), 1u);

    // The app hears of the new size through SDL's own events, so nothing is pushed here.
    SDL_SetWindowSize(app.window(), 500, 700);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 4) << "a resized window is drawn again, once";
}

TEST(DesktopAppFrames, AWindowLeftAloneDrawsAtTheIdleRateUntilTheNextInput) {
    DummyDrivers drivers;
    DesktopSettings s = StillWindow(120);
    s.idleFps = 40;
    // 50 milliseconds without input make the window idle; the waits of 80 below are safely longer.
    s.idleAfter = 0.05;
    DesktopApp app(s);
    ASSERT_TRUE(app.Open());
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 120) << "a window just opened";
    SDL_Delay(80);
    while (SDL_PollEvent(nullptr)) ASSERT_TRUE(app.Tick());  // what the window opening sent
    // Events sent by the opening window may count as input and start the idle time again, so a
    // second wait follows once the queue is empty.
    SDL_Delay(80);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 40) << "left alone";

    // A single pointer event is enough to leave the idle rate, within the same Tick that takes it
    // in.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = app.windowId();
    e.motion.x = 10;
    e.motion.y = 10;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 120) << "the pointer moved";
}

TEST(DesktopAppFrames, AWindowWithoutTheFocusDropsToTheBackgroundRateUntilTheNextInput) {
    DummyDrivers drivers;
    DesktopSettings s = StillWindow(120);
    // Three different rates, so that each check shows which one was picked: 120 in use, 40 idle
    // with the focus, 5 idle without it.
    s.idleFps = 40;
    s.backgroundFps = 5;
    s.idleAfter = 0.05;
    DesktopApp app(s);
    ASSERT_TRUE(app.Open());
    SDL_Delay(80);
    while (SDL_PollEvent(nullptr)) ASSERT_TRUE(app.Tick());  // what the window opening sent
    // Pushes a window event and runs the frame that handles it, so the callers can check the
    // result at once.
    auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = app.windowId();
        e.window.event = static_cast<Uint8>(id);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(app.Tick());
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(app.focused());
    // The focus is lost, but the low rate is checked only after the idle time has passed as well.
    SDL_Delay(80);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 5) << "left alone without the focus";
    // The game goes on every frame; what it changes is drawn every other frame.
    engine::GameObject* box = app.world().roots().front()->Find("Box");
    // Taken as a starting point, since the number of frames so far depends on how many events the
    // opening window sent.
    const int64_t presented = app.presented(), frames = app.world().frameCount();
    for (int i = 0; i < 4; ++i) {
        // Moved before every Tick so that each frame has something to draw; the skipped ones are
        // then due to the rate and not to a still scene. Four frames run and two are presented.
        box->transform.localPosition.x += 10.0f;
        ASSERT_TRUE(app.Tick());
    }
    EXPECT_EQ(app.world().frameCount(), frames + 4);
    EXPECT_EQ(app.presented(), presented + 2);

    // Input brings back the full rate although the window still has no focus.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = app.windowId();
    e.motion.x = 10;
    e.motion.y = 10;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 120) << "the pointer moved over it";

    // The focus has not returned, so being left alone again leads to the background rate, not the
    // idle one.
    SDL_Delay(80);
    ASSERT_TRUE(app.Tick());
    ASSERT_EQ(app.pacedFps(), 5);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app.focused());
    EXPECT_EQ(app.pacedFps(), 120) << "the focus is back";
    SDL_Delay(80);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.pacedFps(), 40) << "focused and left alone: the idle rate";
}

TEST(DesktopAppFrames, ACoveredWindowRunsTheGameButDrawsNothingUntilItIsSeenAgain) {
    DummyDrivers drivers;
    DesktopSettings s = StillWindow(240);
    // No idle time is set here: covering alone must bring the low rate, whatever the last input
    // was.
    s.backgroundFps = 6;
    DesktopApp app(s);
    ASSERT_TRUE(app.Open());
    ASSERT_TRUE(app.Tick());
    ASSERT_EQ(app.presented(), 1);

    app.SetCovered(true);
    // Checked before the next Tick, so the rate has to follow the call at once.
    EXPECT_EQ(app.pacedFps(), 6) << "covered, even right after an input";
    const int64_t framesBefore = app.world().frameCount();
    const double timeBefore = app.world().gameTime();
    engine::GameObject* box = app.world().roots().front()->Find("Box");
    // A change made while nothing is drawn. It must not be lost, but show up once the window is
    // seen again.
    box->transform.localPosition = {300, 600};
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 1) << "nothing drawn while covered";
    EXPECT_EQ(app.world().frameCount(), framesBefore + 3) << "the game goes on";
    EXPECT_GT(app.world().gameTime(), timeBefore);

    app.SetCovered(false);
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 2) << "seen again";
    // The window's size in pixels, not the design's, since damaged areas are measured in the
    // window.
    const PixelRect whole{0, 0, app.viewport().windowWidth, app.viewport().windowHeight};
    ASSERT_EQ(app.renderer().damaged().size(), 1u);
    EXPECT_EQ(app.renderer().damaged().front(), whole) << "what it showed before is out of date: all of it";
    // Uncovering forces one full drawing only; with the scene still again, the count stays at 2.
    ASSERT_TRUE(app.Tick());
    EXPECT_EQ(app.presented(), 2) << "then only what changes";
}

// However low the rate asked for, frames stay short enough for the game's clock to keep up.
TEST(DesktopAppFrames, TheBackgroundRateKeepsTheGameClockInStep) {
    DummyDrivers drivers;
    DesktopSettings s = StillWindow(60);
    // Taken literally, this would make each frame a full second long.
    s.backgroundFps = 1;
    DesktopApp app(s);
    ASSERT_TRUE(app.Open());
    app.SetCovered(true);
    // The length of a frame is one divided by the rate: 5 frames a second would give 0.2 seconds.
    // It must stay under the largest step the clock accepts in one frame.
    EXPECT_LT(1.0 / app.pacedFps(), engine::Time::kMaximumDeltaTime);
}

}  // namespace
}  // namespace app
