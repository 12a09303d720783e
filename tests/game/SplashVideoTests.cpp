// The splash at launch on a manual clock: it plays a short test video in real time and then
// loads the game scene; a click or a key ends it at once; a missing or broken video is skipped
// with one log line and the game scene still loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "game/effects/SplashVideo.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/engine/TestVideo.h"
#include "tests/engine/TestWorld.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Each build function makes one object with a name of its own, and GameLoaded() and SplashGone()
// look for these names to tell which scene is up.
void BuildSplash(engine::World&) {
    engine::GameObject::Create("SplashVideo")->AddComponent<SplashVideo>();
}
void BuildGame(engine::World&) {
    engine::GameObject::Create("GameScene");
}

// The order of the members matters, as they are destroyed in reverse: the world goes first, then
// the scratch folder with the video in it, and the service scope last.
class Splash : public ::testing::Test {
protected:
    engine::ServiceScope services;
    engine::testing::ScratchFolder folder;
    // Read while the members are initialised, before the constructor body points the resource root
    // at the scratch folder; the destructor sets it back for later tests.
    std::filesystem::path previousRoot = engine::Resources::Root();
    enginetest::TestWorld t;
    std::vector<enginetest::Colour> colours = enginetest::DistinctColours(6);  // 0.6 s at 10 fps

    Splash() {
        engine::Resources::SetRoot(folder.Path());
        engine::SceneManager::SetBuildList({&BuildSplash, &BuildGame});
        // Input state is shared by the whole program, so a press left over from an earlier test
        // could end this splash.
        engine::Input::Reset();
    }
    ~Splash() override {
        // The world quits while the scratch folder is still there and is still the resource root.
        t.world.Quit();
        engine::Input::Reset();
        engine::Resources::SetRoot(previousRoot);
    }
    std::filesystem::path VideoPath() const { return folder / "Zenlo.mp4"; }
    void WriteVideo() { enginetest::WriteTestVideo(VideoPath(), {.frames = colours}); }
    // Builds the splash straight into the world instead of loading it through the scene manager,
    // then runs one frame. The video must therefore be written, or left out, before this call.
    void Start() {
        BuildSplash(t.world);
        t.Frame(kDt);
    }
    static bool GameLoaded() { return engine::GameObject::FindByName("GameScene") != nullptr; }
    static bool SplashGone() { return engine::GameObject::FindByName("SplashVideo") == nullptr; }
    // Red, green or blue: which of the test colours is on screen.
    int ShownColour() const {
        // -1 means that no frame is shown and -2 that the middle pixel matches none of the
        // colours, so a failed comparison tells the two apart.
        const engine::VideoFrame* f = SplashVideo::ShownFrame();
        if (!f) return -1;
        // Byte offset of the middle pixel at 4 bytes per pixel. For a 64x48 frame with a stride of
        // 256 it is 24 * 256 + 32 * 4 = 6272.
        const size_t at = static_cast<size_t>(f->height / 2) * static_cast<size_t>(f->stride) +
                          static_cast<size_t>(f->width / 2) * 4;
        // A channel may be off by up to 15, as encoded video need not give back exact colours. The
        // first match wins, so the test colours must lie further apart than that.
        for (size_t i = 0; i < colours.size(); ++i)
            if (std::abs(f->rgba[at] - colours[i].r) < 16 && std::abs(f->rgba[at + 1] - colours[i].g) < 16 &&
                std::abs(f->rgba[at + 2] - colours[i].b) < 16)
                return static_cast<int>(i);
        return -2;
    }
};

TEST_F(Splash, PlaysEachFrameOnItsTimeThenLoadsTheGameScene) {
    WriteVideo();
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(SplashVideo::Showing());
    int frames = 0;
    // The cap of 600 frames, 10 s of game time, ends the loop if the game scene never loads.
    while (!GameLoaded() && frames < 600) {
        const double since = t.world.realTime() - kDt;  // the splash started with the first frame
        // At 10 fps the index is the time in tenths: 0.25 s gives 2. The small addend is for
        // rounding: six steps of 1/60 s may add up to just under 0.1, which would floor to 0
        // instead of 1.
        const int expected = static_cast<int>(std::floor(since * 10.0 + 1e-6));
        ASSERT_EQ(ShownColour(), expected) << "at " << since << " s";
        t.Frame(kDt);
        // Frames after the one in Start() are counted: 0.6 s is 36 of them, and the check below
        // allows 35 to 37.
        ++frames;
    }
    ASSERT_TRUE(GameLoaded());
    EXPECT_TRUE(SplashGone());
    EXPECT_FALSE(SplashVideo::Showing());
    // The last frame had its tenth of a second, not more than a frame longer.
    EXPECT_NEAR(frames * kDt, 0.6, kDt + 1e-9);
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

struct Press {
    const char* what;
    void (*press)();
};

void PrintTo(const Press& p, std::ostream* os) {
    *os << p.what;
}

class SplashPress : public Splash, public ::testing::WithParamInterface<Press> {};

TEST_P(SplashPress, EndsItAtOnceAndTheGameSceneLoads) {
    WriteVideo();
    Start();
    // Two frames have run by now, far less than the video's 0.6 s, so the splash cannot have ended
    // by itself before the press.
    t.Frame(kDt);
    ASSERT_FALSE(GameLoaded());
    GetParam().press();
    t.Frame(kDt);
    EXPECT_TRUE(GameLoaded());
    EXPECT_TRUE(SplashGone());
    // One scene load for one press: the game scene is there once.
    t.Frame(kDt);
    int games = 0;
    // Counts the root objects, because a search by name would not tell one game scene from two.
    for (const auto& root : t.world.roots()) games += root->name() == "GameScene";
    EXPECT_EQ(games, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SplashPress,
    ::testing::Values(Press{"click",
                            [] {
                                engine::Input::PointerDown({360, 640});
                            }},
                      Press{"escape", [] { engine::Input::KeyDown(engine::KeyCode::Escape); }},
                      Press{"space", [] { engine::Input::KeyDown(engine::KeyCode::Space); }},
                      Press{"return", [] { engine::Input::KeyDown(engine::KeyCode::Return); }},
                      Press{"any other key", [] { engine::Input::KeyDown(engine::KeyCode::Other); }}),
    [](const auto& info) {
        // Test names may hold no spaces, so "any other key" is renamed. Making one side a
        // std::string compares the text and not the pointers.
        return std::string(info.param.what == std::string("any other key") ? "other" : info.param.what);
    });

struct BrokenVideo {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* reason;
};

void PrintTo(const BrokenVideo& b, std::ostream* os) {
    *os << b.what;
}

class SplashSkipped : public Splash, public ::testing::WithParamInterface<BrokenVideo> {};

TEST_P(SplashSkipped, WithOneLogLineAndTheGameSceneLoads) {
    // The file is made before the log capture starts, so only lines from the splash's run are
    // counted.
    GetParam().make(VideoPath());
    engine::LogCapture log;
    Start();
    // No further frame is run before this check: a bad video must be given up within the very
    // frame that Start() runs.
    EXPECT_TRUE(GameLoaded());
    EXPECT_TRUE(SplashGone());
    // The extra frames show that the warning is not repeated on later frames.
    t.Frames(5, kDt);
    ASSERT_EQ(log.Lines().size(), 1u);
    const engine::LogLine line = log.Lines().front();
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    EXPECT_NE(line.text.find("The splash is skipped"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(VideoPath().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().reason), std::string::npos) << line.text;
}

// Each case fails at a different stage, so each expects its own reason in the log. The named pipe
// matters for more than its text: a plain open for reading would block until something opened the
// other end to write.
INSTANTIATE_TEST_SUITE_P(
    Files, SplashSkipped,
    ::testing::Values(BrokenVideo{"missing", [](const std::filesystem::path&) {}, "no such file"},
                      BrokenVideo{"random_bytes",
                                  [](const std::filesystem::path& f) {
                                      enginetest::WriteBytes(f, enginetest::RandomBytes(5000, 11));
                                  },
                                  "not a video file"},
                      BrokenVideo{"cut_off",
                                  [](const std::filesystem::path& f) {
                                      // The whole video is written beside the target in the
                                      // scratch folder, and only its first third is copied to the
                                      // path the splash reads.
                                      const auto whole = f.parent_path() / "whole.mp4";
                                      enginetest::WriteTestVideo(whole,
                                                                 {.frames = enginetest::DistinctColours(6)});
                                      const std::string bytes = enginetest::ReadBytes(whole);
                                      enginetest::WriteBytes(f, bytes.substr(0, bytes.size() / 3));
                                  },
                                  "no video stream"},
                      BrokenVideo{"named_pipe",
                                  [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); },
                                  "named pipe"},
                      BrokenVideo{"no_decoder",
                                  [](const std::filesystem::path& f) {
                                      // The container itself is in order here, and only the codec
                                      // is unknown, so the reason must name the decoder and not
                                      // the file.
                                      enginetest::WriteTestVideo(f, {.frames = enginetest::DistinctColours(2),
                                                                     .container = "matroska",
                                                                     .unknownCodec = true});
                                  },
                                  "no decoder"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
