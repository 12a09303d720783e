// The headless runner: how long it runs, that it ends with a clean quit (also on a quit
// signal), and its offscreen screenshot. And the launcher's fallback to it without a display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/HeadlessRunner.h"
#include "app/Launcher.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/Viewport.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "scene/DemoScene.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace app {
namespace {

using testing::AppEventProbe;
using testing::EnvOverride;
using testing::ScratchFolder;

// Sends SIGTERM to the process in its tenth frame.
class SignalInTenthFrame : public engine::Component {
protected:
    void Update() override {
        // std::raise returns only after the handler has run, so the quit request is in place while
        // frame 10 is still being played. The fixture must have installed that handler first:
        // SIGTERM's default action would end the whole test program.
        if (engine::Time::FrameCount() == 10) std::raise(SIGTERM);
    }
};

// GameObject::Create takes no world argument, so the new world has to be made current before the
// first object is created.
void ProbeScene(engine::World& world) {
    world.MakeCurrent();
    engine::GameObject::Create("Probe")->AddComponent<AppEventProbe>();
}

// ProbeScene goes first because it makes the world current, and its probe lets the signal test
// check the same quit event as the plain runs.
void SignalScene(engine::World& world) {
    ProbeScene(world);
    engine::GameObject::Create("Signal")->AddComponent<SignalInTenthFrame>();
}

// These entries are handed to the runner by pointer and are not looked up by name. Being namespace
// constants, they outlive each run that points at them.
constexpr SceneEntry kProbe{"probe", "", &ProbeScene};
constexpr SceneEntry kSignal{"signal", "", &SignalScene};

class HeadlessRunnerTest : public ::testing::Test {
protected:
    // The probe's record and the quit flag are shared by the whole process. Events left from an
    // earlier test would break the exact comparisons with a single "quit", and a leftover signal
    // could cut the next run short.
    void SetUp() override {
        AppEventProbe::Record().Clear();
        QuitSignal::Install();
        QuitSignal::Reset();
    }
    void TearDown() override { QuitSignal::Reset(); }
};

// One run length with the frames it must take: seconds / dt, rounded up to whole steps.
struct Length {
    double seconds, dt;
    int64_t frames;
};

class HeadlessLength : public HeadlessRunnerTest, public ::testing::WithParamInterface<Length> {};

TEST_P(HeadlessLength, RunsTheGameSecondsAskedForThenQuits) {
    HeadlessSettings s;
    s.scene = &kProbe;
    s.seconds = GetParam().seconds;
    s.dt = GetParam().dt;
    const HeadlessSummary summary = RunHeadless(s);
    EXPECT_EQ(summary.frames, GetParam().frames);
    // Whole steps may overshoot the requested time by less than one dt: 1.0 s in steps of 0.3 s
    // takes 4 frames and ends at 1.2 s, 0.2 s over and within the 0.3 s tolerance.
    EXPECT_NEAR(summary.gameSeconds, GetParam().seconds, GetParam().dt);
    EXPECT_FALSE(summary.interrupted);
    EXPECT_EQ(summary.objects, 1u);
    // Comparing the whole list shows that quit came exactly once and nothing else was recorded,
    // also for the run of zero frames.
    EXPECT_EQ(AppEventProbe::Record().events, std::vector<std::string>{"quit"});
}

// The exact quotients guard against rounding in the summed time: 10 s at 1/60 must give 600
// frames, not 601, although 1/60 has no exact binary form.
INSTANTIATE_TEST_SUITE_P(Runs, HeadlessLength,
                         ::testing::Values(Length{10.0, 1.0 / 60.0, 600}, Length{2.0, 0.02, 100},
                                           Length{1.0, 0.3, 4},  // the last step goes past the end
                                           Length{0.0, 1.0 / 60.0, 0}));

TEST_F(HeadlessRunnerTest, RealClockRunsAtItsPace) {
    HeadlessSettings s;
    s.scene = &kProbe;
    s.seconds = 0.2;
    s.dt = 0.02;
    s.realClock = true;
    const HeadlessSummary summary = RunHeadless(s);
    // Only a lower bound, as a busy machine may take longer. The 0.01 s below the requested 0.2 s
    // leaves room for timer granularity.
    EXPECT_GE(summary.realSeconds, 0.19);
    EXPECT_GE(summary.gameSeconds, 0.2 - 1e-6);
    EXPECT_EQ(AppEventProbe::Record().events, std::vector<std::string>{"quit"});
}

TEST_F(HeadlessRunnerTest, QuitSignalEndsTheRunCleanly) {
    HeadlessSettings s;
    s.scene = &kSignal;
    // Far longer than the ten frames needed, so a run that ignored the signal would show up as a
    // much higher frame count.
    s.seconds = 60.0;
    const HeadlessSummary summary = RunHeadless(s);
    EXPECT_TRUE(summary.interrupted);
    EXPECT_EQ(summary.frames, 10);
    EXPECT_EQ(AppEventProbe::Record().events, std::vector<std::string>{"quit"});
    EXPECT_NE(FormatSummary(summary).find("interrupted"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, ScreenshotOfTheLastFrame) {
    ScratchFolder folder;
    HeadlessSettings s;
    s.scene = FindScene("demo");
    s.seconds = 0.5;
    s.screenshot = folder / "shot.png";
    s.screenshotScale = 0.5f;
    s.resourceRoot = ResourceRootFor({});
    const HeadlessSummary summary = RunHeadless(s);
    // An assertion that stops the test, since the lines below load the file this run should have
    // written.
    ASSERT_TRUE(summary.screenshotSaved);
    SDL_Surface* shot = IMG_Load(s.screenshot->c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kDesignWidth / 2);
    EXPECT_EQ(shot->h, kDesignHeight / 2);
    SDL_FreeSurface(shot);

    s.screenshot = folder / "no_such_folder" / "shot.png";
    // Capturing starts after the successful run, so the message found below can only come from the
    // second one.
    engine::LogCapture log;
    EXPECT_FALSE(RunHeadless(s).screenshotSaved);
    EXPECT_TRUE(log.Contains("cannot be saved"));
}

TEST(SceneRegistry, EveryScenePlaysHeadlessWithoutErrors) {
    ScratchFolder folder;  // a scene may save the game
    engine::Application::SetPersistentDataPath(folder.Path());
    for (const SceneEntry& entry : Scenes()) {
        // A fresh capture for each scene, so an error line is reported under the name of the scene
        // that logged it.
        engine::LogCapture log;
        HeadlessSettings s;
        s.scene = &entry;
        s.seconds = 3.0;
        const HeadlessSummary summary = RunHeadless(s);
        EXPECT_GT(summary.objects, 1u) << entry.name;
        for (const engine::LogLine& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << entry.name << ": " << line.text;
    }
    EXPECT_EQ(FindScene(DefaultSceneName()), &Scenes().front());
    EXPECT_EQ(FindScene("no such scene"), nullptr);
    // The path is global to the process, so it is cleared to keep later tests off this test's
    // folder.
    engine::Application::SetPersistentDataPath({});
}

TEST(Launcher, WithoutADisplayTheWindowedCommandRunsHeadless) {
    ScratchFolder folder;
    // All three go, since SDL can find a display through either DISPLAY or WAYLAND_DISPLAY, and
    // SDL_VIDEODRIVER would force a driver.
    EnvOverride display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt),
        driver("SDL_VIDEODRIVER", std::nullopt);
    // The headless option is deliberately not set: the headless run has to come from the fallback.
    Options o;
    o.scene = "demo";
    o.dataDir = folder / "data";
    o.seconds = 0.5;
    o.seed = 7;
    engine::LogCapture log;
    EXPECT_EQ(Launch(o), 0);
    EXPECT_TRUE(log.Contains("No display"));
    EXPECT_TRUE(log.Contains("Headless run of 'demo'"));
    EXPECT_TRUE(log.Contains("seed 7"));
    // The data folder got the log file and the preference database.
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "meadowmere.log"));
    EXPECT_TRUE(std::filesystem::exists(folder / "data" / "prefs.db"));
    engine::Application::SetPersistentDataPath({});
}

// The whole process, from Launch to the end of exit(): in a child, so that a crash in the
// exit-time clean-up shows as the child's signal rather than ending the test program.
int ExitStatusOfLaunch(const Options& o) {
    const pid_t child = fork();
    // -1 does not read as a normal exit: on Linux its low seven bits are all set, so WIFEXITED is
    // false and the caller's assertion fails.
    if (child < 0) return -1;
    if (child == 0) std::exit(Launch(o));  // exit(), not _exit(): static destruction must run
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}

TEST(Launcher, QuittingWhileASecureFetchStallsEndsCleanly) {
    // Accepts the connection and never answers: the TLS handshake is still running at the quit.
    platform::testing::LoopbackServer server("", /*hold=*/true);
    std::string address = server.Address();
    address.replace(0, 4, "https");
    // Set before the fork inside ExitStatusOfLaunch, because the child gets its copy of the
    // environment at that moment.
    EnvOverride remote("MEADOWMERE_REMOTE_CONFIG", address);
    ScratchFolder folder;
    Options o;
    o.scene = "game";
    o.headless = true;
    o.dataDir = folder / "data";
    o.seconds = 0.1;
    const int status = ExitStatusOfLaunch(o);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A resource folder whose scene.json is broken in one way.
struct BrokenData {
    // Also becomes the end of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // given the scene.json path
    const char* reason;
};

void PrintTo(const BrokenData& c, std::ostream* os) {
    *os << c.name;
}

std::string TheSceneFile() {
    std::ifstream in(std::filesystem::path(MM_SOURCE_DIR) / "data" / "scene.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HeadlessBrokenData : public HeadlessRunnerTest, public ::testing::WithParamInterface<BrokenData> {
protected:
    void SetUp() override {
        HeadlessRunnerTest::SetUp();
        // Saved before Launch is given another resource folder, so that TearDown can put the root
        // back for later tests.
        _previousRoot = engine::Resources::Root();
        std::filesystem::create_directories(_resources);
        GetParam().make(_resources / "scene.json");
    }
    void TearDown() override {
        engine::Resources::SetRoot(_previousRoot);
        engine::Application::SetPersistentDataPath({});
        HeadlessRunnerTest::TearDown();
    }

    ScratchFolder _folder;
    // Must stay declared after _folder: members are initialized in declaration order, and this one
    // reads it.
    std::filesystem::path _resources = _folder / "resources";
    std::filesystem::path _previousRoot;
};

TEST_P(HeadlessBrokenData, RunEndsAtOnceWithAFailingExitCodeAndSaysWhy) {
    Options o;
    o.scene = "game";
    o.headless = true;
    o.dataDir = _folder / "data";
    o.resourcesDir = _resources;
    o.seconds = 5.0;
    engine::LogCapture log;
    EXPECT_EQ(Launch(o), kDataRefusedExitCode);
    EXPECT_TRUE(log.Contains("Headless run of 'game' refused: the game data could not be read"));
    EXPECT_TRUE(log.Contains((_resources / "scene.json").string()));
    EXPECT_TRUE(log.Contains(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Files, HeadlessBrokenData,
    ::testing::Values(BrokenData{"CostBeyondADouble",
                                 [](const std::filesystem::path& f) {
                                     std::string text = TheSceneFile();
                                     const std::string cost = "\"BaseCost\": 4,";
                                     // 1e309 is valid JSON number syntax but above the largest
                                     // double, about 1.8e308. If the searched text is no longer in
                                     // the scene file, find gives npos and replace throws, so the
                                     // case fails instead of running on intact data.
                                     text.replace(text.find(cost), cost.size(), "\"BaseCost\": 1e309,");
                                     std::ofstream(f, std::ios::binary) << text;
                                 },
                                 "businesses[0].BaseCost"},
                      BrokenData{"Missing", [](const std::filesystem::path&) {}, "cannot be opened"},
                      BrokenData{"NegativeCycle",
                                 [](const std::filesystem::path& f) {
                                     std::string text = TheSceneFile();
                                     const std::string cycle = "\"TimerInSeconds\": 1.5,";
                                     // Unlike the cost above, -1.5 is an ordinary number, so the
                                     // refusal has to come from the check on the value's range.
                                     text.replace(text.find(cycle), cycle.size(),
                                                  "\"TimerInSeconds\": -1.5,");
                                     std::ofstream(f, std::ios::binary) << text;
                                 },
                                 "must be above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the broken cases: the same scene and launch path without a resource folder of
// its own, showing that the refusals come from the damaged data.
TEST_F(HeadlessRunnerTest, TheGameWithItsDataRunsAndExitsWithZero) {
    ScratchFolder folder;
    Options o;
    o.scene = "game";
    o.headless = true;
    o.dataDir = folder / "data";
    o.seconds = 0.5;
    EXPECT_EQ(Launch(o), 0);
    engine::Application::SetPersistentDataPath({});
}

}  // namespace
}  // namespace app
