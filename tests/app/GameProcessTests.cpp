// The game binary as a player starts it, in real processes: the splash of an odd width under
// valgrind, what sits at the log file's path, and the signals that end it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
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
    const fs::path resources =
        ResourcesWithSplash(folder, {.width = GetParam(), .height = 18, .frames = enginetest::DistinctColours(3)});
    GameProcess game({"--error-exitcode=99", "--leak-check=no", "--quiet", testing::GameBinary().string(),
                      "--headless", "--splash", "--scene", "splash", "--seconds", "0.2", "--data-dir",
                      (folder / "data").string(), "--resources", resources.string()},
                     folder / "output.txt", "/usr/bin/valgrind");
    ASSERT_TRUE(game.started());
    const auto status = game.Wait(std::chrono::seconds(240));
    ASSERT_TRUE(status) << "no end within four minutes\n" << game.Output();
    ASSERT_TRUE(WIFEXITED(*status)) << game.Output();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << game.Output();
    EXPECT_EQ(game.Output().find("Invalid write"), std::string::npos) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(Widths, SplashWidthUnderValgrind, ::testing::Values(700, 712, 714, 716, 718, 730, 1278));

}  // namespace
}  // namespace app
