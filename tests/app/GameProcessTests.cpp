// The game binary as a player starts it, in real processes: the splash of an odd width under
// valgrind, what sits at the log file's path, and the signals that end it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/TestVideo.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing::GameProcess;
using testing::ScratchFolder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A resource folder that is the game's own, but for the splash video.
fs::path ResourcesWithSplash(const ScratchFolder& folder, const enginetest::TestVideo& video) {
    const fs::path root = folder / "resources";
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(fs::path(MM_SOURCE_DIR) / "data"))
        if (e.path().filename() != "Zenlo.mp4") fs::create_symlink(e.path(), root / e.path().filename());
    enginetest::WriteTestVideo(root / "Zenlo.mp4", video);
    return root;
}

// The converter writes whole blocks of pixels: for these widths, past a row of width x 4 bytes.
// Valgrind sees every byte the libraries write, which the sanitizers cannot.
class SplashWidthUnderValgrind : public ::testing::TestWithParam<int> {};

TEST_P(SplashWidthUnderValgrind, PlaysWithoutAWritePastItsBuffer) {
    if (kSanitized) GTEST_SKIP() << "valgrind does not run a sanitized binary";
    if (!fs::exists("/usr/bin/valgrind")) GTEST_SKIP() << "no valgrind";
    ScratchFolder folder;
    const fs::path resources = ResourcesWithSplash(
        folder, {.width = GetParam(), .height = 18, .frames = enginetest::DistinctColours(3)});
    GameProcess game(fs::path("/usr/bin/valgrind"),
                     {"--error-exitcode=99", "--leak-check=no", "--quiet", testing::GameBinary().string(),
                      "--headless", "--splash", "--scene", "splash", "--seconds", "0.2", "--data-dir",
                      (folder / "data").string(), "--resources", resources.string()},
                     folder / "output.txt");
    ASSERT_GT(game.Pid(), 0);
    const int status = game.Wait(std::chrono::seconds(240));
    ASSERT_NE(status, -1) << "no end within four minutes\n" << game.Output();
    ASSERT_TRUE(WIFEXITED(status)) << game.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.Output();
    EXPECT_EQ(game.Output().find("Invalid write"), std::string::npos) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(Widths, SplashWidthUnderValgrind,
                         ::testing::Values(700, 712, 714, 716, 718, 730, 1278));

// A signal sent to a game that plays on the real clock, with something at the log file's path.
struct QuitBySignal {
    const char* name;
    int signal;
    bool fifoAtLogPath;  // a named pipe nobody reads, else the log file of an earlier run
};

void PrintTo(const QuitBySignal& c, std::ostream* os) {
    *os << c.name;
}

class SignalledGame : public ::testing::TestWithParam<QuitBySignal> {};

TEST_P(SignalledGame, StartsThenEndsCleanlyAndSavesTheGame) {
    const QuitBySignal& c = GetParam();
    ScratchFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    if (c.fifoAtLogPath)
        ASSERT_EQ(::mkfifo((data / "meadowmere.log").c_str(), 0600), 0);
    else
        std::ofstream(data / "meadowmere.log") << "an earlier run\n";
    GameProcess game({"--headless", "--real-clock", "--scene", "game", "--seconds", "600", "--data-dir",
                      data.string(), "--seed", "3"},
                     folder / "output.txt");
    ASSERT_GT(game.Pid(), 0);
    ASSERT_TRUE(game.WaitForOutput("Save: loaded", std::chrono::seconds(30))) << "the game does not start\n"
                                                                              << game.Output();
    game.Signal(c.signal);
    const int status = game.Wait(std::chrono::seconds(30));
    ASSERT_NE(status, -1) << "the signal does not end it\n" << game.Output();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << game.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.Output();
    const std::string out = game.Output();
    EXPECT_NE(out.find("Save: written"), std::string::npos) << out;
    EXPECT_NE(out.find("(interrupted)"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_regular_file(data / "userData" / "myGameData.dat"));
    if (c.fifoAtLogPath) {
        EXPECT_TRUE(fs::is_fifo(data / "meadowmere.log")) << "left as it is";
        size_t warnings = 0;
        for (auto at = out.find("logging to the console only"); at != std::string::npos;
             at = out.find("logging to the console only", at + 1))
            ++warnings;
        EXPECT_EQ(warnings, 1u) << out;
    } else {
        std::ifstream in(data / "meadowmere.log");
        const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(log.rfind("an earlier run\n", 0), 0u) << "appended to";
        EXPECT_NE(log.find("Save: written"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledGame,
                         ::testing::Values(QuitBySignal{"SIGTERM", SIGTERM, false},
                                           QuitBySignal{"SIGINT", SIGINT, false},
                                           QuitBySignal{"SIGHUP", SIGHUP, false},
                                           QuitBySignal{"SIGTERM_with_a_pipe_at_the_log", SIGTERM, true},
                                           QuitBySignal{"SIGHUP_with_a_pipe_at_the_log", SIGHUP, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
