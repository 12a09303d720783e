// The splash in the front-ends: the window plays it first and shows nothing else, a click or a
// key ends it and the game scene follows; the headless runner skips it unless asked; the
// video is fitted to the window on black.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#include "app/OffscreenCanvas.h"
#include "app/Options.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/VideoPainter.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/effects/SplashVideo.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ReferencePictures.h"

namespace app {
namespace {

using testing::ScratchFolder;

// The game scene counts as up once an object of this name can be found, so a test needs no handle
// into the app to ask.
bool GameSceneUp() {
    return engine::GameObject::FindByName("GameScene") != nullptr;
}

// Opens a real window on the splash scene for each test. The scratch folder is declared before the
// app, so it is destroyed after it.
class SplashWindow : public ::testing::Test {
protected:
    ScratchFolder data;  // the game scene saves
    std::unique_ptr<DesktopApp> app;

    void SetUp() override {
        // The quit signal is static and outlives a test, so whatever an earlier one left in it is
        // cleared before the app starts.
        QuitSignal::Reset();
        // Set before the app opens, so a save made at any point of the test lands in the scratch
        // folder.
        engine::Application::SetPersistentDataPath(data.Path());
        DesktopSettings s;
        s.scene = &SplashScene();
        s.scale = 0.5f;
        s.fps = 240;
        s.resourceRoot = ResourceRootFor({});
        app = std::make_unique<DesktopApp>(s);
        // A fatal failure here keeps the test body from running; TearDown still runs and clears
        // the path.
        ASSERT_TRUE(app->Open());
    }
    void TearDown() override {
        // The app goes first, while the path still points at the scratch folder, so anything
        // written on the way out stays there.
        app.reset();
        engine::Application::SetPersistentDataPath({});
    }
    // SDL copies the event into its queue, so the by-value parameter may die here. The assertion
    // leaves this helper only: the calling test goes on after a failure.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

TEST_F(SplashWindow, ShowsTheSplashFirstAndNothingElse) {
    // One tick is enough: the first frame must already have a decoded picture to show.
    ASSERT_TRUE(app->Tick());
    EXPECT_TRUE(game::SplashVideo::Showing());
    ASSERT_NE(game::SplashVideo::ShownFrame(), nullptr);
    EXPECT_EQ(app->presented(), 1);
    EXPECT_FALSE(GameSceneUp());
}

// The text names the test case; the type also decides which part of the event the test fills in.
struct EndingPress {
    const char* what;
    Uint32 type;
};

class SplashWindowPress : public SplashWindow, public ::testing::WithParamInterface<EndingPress> {};

TEST_P(SplashWindowPress, EndsItAndTheGameSceneIsDrawnOnTheNextFrame) {
    ASSERT_TRUE(app->Tick());
    SDL_Event e{};
    e.type = GetParam().type;
    // SDL_Event is a union, so just the member that belongs to the type is written. The window id
    // addresses the event to the app's own window.
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        e.button.windowID = app->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 100;
    } else {
        e.key.windowID = app->windowId();
        e.key.keysym.sym = SDLK_a;
    }
    Push(e);
    // The queued press is taken up by this tick, and by its end the splash is gone and the game
    // scene exists.
    ASSERT_TRUE(app->Tick());
    EXPECT_FALSE(game::SplashVideo::Showing());
    EXPECT_TRUE(GameSceneUp());
    // The game was built at the end of that frame; its first picture comes with its first frame.
    const int64_t before = app->presented();
    ASSERT_TRUE(app->Tick());
    EXPECT_EQ(app->presented(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, SplashWindowPress,
                         ::testing::Values(EndingPress{"click", SDL_MOUSEBUTTONDOWN},
                                           EndingPress{"key", SDL_KEYDOWN}),
                         [](const auto& info) { return std::string(info.param.what); });

// Where a portrait video lands in outputs of other shapes.
struct FitCase {
    // Video width and height, then output width and height. The expected rectangle is x, y, width,
    // height.
    int fw, fh, ow, oh;
    FitRect expected;
};

class VideoFit : public ::testing::TestWithParam<FitCase> {};

// The smaller of the two ratios wins. For 720x1280 in 800x800 that is 800 / 1280 = 0.625, giving
// 450x800 with (800 - 450) / 2 = 175 to the left. In 1000x2000 the width decides: 1280 * 1000 /
// 720 rounds to 1778, leaving 111 above. A video or output without size gives an empty rectangle.
TEST_P(VideoFit, IsTheLargestCentredRectangleOfTheVideosShape) {
    const FitCase& c = GetParam();
    EXPECT_EQ(VideoPainter::Fit(c.fw, c.fh, c.ow, c.oh), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Outputs, VideoFit,
                         ::testing::Values(FitCase{720, 1280, 720, 1280, {0, 0, 720, 1280}},
                                           FitCase{720, 1280, 360, 640, {0, 0, 360, 640}},
                                           FitCase{720, 1280, 800, 800, {175, 0, 450, 800}},
                                           FitCase{720, 1280, 1000, 2000, {0, 111, 1000, 1778}},
                                           FitCase{360, 640, 720, 1280, {0, 0, 720, 1280}},
                                           FitCase{0, 0, 720, 1280, {}}, FitCase{720, 1280, 0, 0, {}}));

// A tiny red picture on a square canvas: red in the middle, black bars at the sides; the same
// picture again draws nothing.
TEST(VideoPainting, LetterboxesOnBlackAndDrawsOnlyANewPicture) {
    // The 2x4 picture scales by 25 to 50x100 here, so it covers x from 25 to 74. The pixels read
    // at 5 and 94 lie in the bars, the one at 50 in the picture.
    OffscreenCanvas canvas(100, 100);
    ASSERT_TRUE(canvas.ok());
    std::vector<uint8_t> rgba(2 * 4 * 4);
    // Sets red and alpha of each four-byte pixel; green and blue stay at the zeros the vector
    // starts with.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 230;
        rgba[i + 3] = 255;
    }
    // The 1 is the serial the painter tells pictures apart by; the last value is the row length, 2
    // pixels of 4 bytes.
    engine::VideoFrame frame{2, 4, rgba, 1, 2 * 4};
    VideoPainter painter(canvas.renderer());
    // Cleared to white first, so black at the sides proves that the painter fills the bars itself.
    SDL_SetRenderDrawColor(canvas.renderer(), 255, 255, 255, 255);
    SDL_RenderClear(canvas.renderer());
    EXPECT_TRUE(painter.Draw(&frame));
    std::vector<uint32_t> px = canvas.Pixels();
    EXPECT_EQ(testing::PixelAt(px, 100, 50, 50), (testing::Rgb{230, 0, 0}));
    EXPECT_EQ(testing::PixelAt(px, 100, 5, 50), (testing::Rgb{0, 0, 0}));
    EXPECT_EQ(testing::PixelAt(px, 100, 94, 50), (testing::Rgb{0, 0, 0}));
    EXPECT_FALSE(painter.Draw(&frame));
    // The bytes are unchanged; a new serial alone makes it a new picture.
    frame.serial = 2;
    EXPECT_TRUE(painter.Draw(&frame));
    // No picture yet: black.
    EXPECT_TRUE(painter.Draw(nullptr));
    // The pixels read earlier are a snapshot, so they are fetched again after the drawing.
    px = canvas.Pixels();
    EXPECT_EQ(testing::PixelAt(px, 100, 50, 50), (testing::Rgb{0, 0, 0}));
    EXPECT_FALSE(painter.Draw(nullptr));
}

// Headless: the splash is left out unless asked for; asked for, it plays and the game follows.
struct HeadlessSplashCase {
    const char* what;
    bool splash;
    double seconds;
    // The scene the run is expected to report. It is the one the run started on: the run to the
    // end reports the splash although the game has followed by then.
    const char* scene;
    bool gameAtTheEnd;
};

class HeadlessSplash : public ::testing::TestWithParam<HeadlessSplashCase> {};

TEST_P(HeadlessSplash, PlaysOnlyWhenAsked) {
    const HeadlessSplashCase& c = GetParam();
    ScratchFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    QuitSignal::Reset();
    HeadlessSettings s;
    // All cases ask for the splash scene; with the flag off the runner must start on the game
    // instead.
    s.scene = &SplashScene();
    s.splash = c.splash;
    s.seconds = c.seconds;
    const HeadlessSummary summary = RunHeadless(s);
    EXPECT_EQ(summary.scene, c.scene);
    // The game scene has hundreds of objects; the splash has one.
    EXPECT_EQ(summary.objects > 100, c.gameAtTheEnd) << summary.objects;
    engine::Application::SetPersistentDataPath({});
}

// One second falls inside the video and 3.5 seconds past its end, so a splash of another length
// may need other times here.
INSTANTIATE_TEST_SUITE_P(Runs, HeadlessSplash,
                         ::testing::Values(HeadlessSplashCase{"skipped", false, 0.5, "game", true},
                                           HeadlessSplashCase{"asked_mid_way", true, 1.0, "splash", false},
                                           HeadlessSplashCase{"asked_to_the_end", true, 3.5, "splash", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// A headless screenshot taken while the splash plays is the splash's picture.
TEST(HeadlessSplashScreenshot, ShowsTheVideosFrame) {
    ScratchFolder data;
    engine::Application::SetPersistentDataPath(data.Path());
    QuitSignal::Reset();
    HeadlessSettings s;
    s.scene = &SplashScene();
    s.splash = true;
    // Still inside the splash, so the last frame of the run is a video picture.
    s.seconds = 1.5;
    s.screenshot = data / "splash.png";
    s.screenshotScale = 0.5f;
    s.resourceRoot = ResourceRootFor({});
    ASSERT_TRUE(RunHeadless(s).screenshotSaved);
    testing::Picture shot;
    ASSERT_TRUE(testing::LoadPng(*s.screenshot, shot));
    // The full width of 720 at scale 0.5.
    ASSERT_EQ(shot.width, 360);
    // A point near the top left corner, inside the sky. The tolerance of 8 per channel leaves room
    // for what decoding and scaling do to a colour.
    const testing::Rgb sky = testing::PixelAt(shot.pixels, shot.width, 20, 20);
    EXPECT_NEAR(sky.r, 0x81, 8);
    EXPECT_NEAR(sky.g, 0xC7, 8);
    EXPECT_NEAR(sky.b, 0xE8, 8);
    engine::Application::SetPersistentDataPath({});
}

TEST(SplashOption, IsOffByDefaultAndSetByTheFlag) {
    Options o;
    const char* plain[] = {"meadowmere"};
    ASSERT_TRUE(ParseOptions(1, plain, o).run);
    EXPECT_FALSE(o.splash);
    // The scene defaults to the splash while the flag is off; the flag decides later whether a
    // headless run keeps that scene.
    EXPECT_EQ(o.scene, "splash");
    const char* asked[] = {"meadowmere", "--headless", "--splash"};
    ASSERT_TRUE(ParseOptions(3, asked, o).run);
    EXPECT_TRUE(o.splash);
}

TEST(SceneOrder, TheSplashIsFirstAndLeadsToTheGame) {
    // Fatal, because the lines below index the first two entries.
    ASSERT_GE(Scenes().size(), 2u);
    EXPECT_EQ(&Scenes()[0], &SplashScene());
    EXPECT_EQ(Scenes()[1].name, "game");
    // The flag matters for the splash alone: without it the splash is swapped for the game, while
    // another scene, such as the demo, is returned as it is. Entries are compared by address.
    EXPECT_EQ(StartingScene(&SplashScene(), false), &GameSceneEntry());
    EXPECT_EQ(StartingScene(&SplashScene(), true), &SplashScene());
    EXPECT_EQ(StartingScene(FindScene("demo"), false), FindScene("demo"));
}

}  // namespace
}  // namespace app
