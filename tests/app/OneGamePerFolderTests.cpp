// One game per data folder: a second start on a folder that a running game holds says so and
// quits without touching any file there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <thread>

#include "app/Launcher.h"
#include "engine/DataFolderLock.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using testing::GameProcess;
using testing::ScratchFolder;
namespace fs = std::filesystem;

// Every file under the folder: its bytes and its modification time.
std::map<std::string, std::pair<std::string, int64_t>> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, int64_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        out[fs::relative(e.path(), folder).string()] = {
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    }
    return out;
}

constexpr auto kLimit = std::chrono::seconds(30);
constexpr const char* kInUse = "already running with this data folder";

struct SecondStart {
    const char* name;
    std::vector<std::string> args;  // besides the data folder
};

void PrintTo(const SecondStart& c, std::ostream* os) {
    *os << c.name;
}

class SecondStartOnAHeldFolder : public ::testing::TestWithParam<SecondStart> {};

TEST_P(SecondStartOnAHeldFolder, SaysSoAndTouchesNoFile) {
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    {  // a game played there before: a save, preferences and a log
        GameProcess first({"--headless", "--scene", "game", "--seconds", "0.5", "--data-dir", data.string()},
                          scratch / "first.txt");
        ASSERT_EQ(first.Wait(kLimit), 0) << first.Output();
    }
    ASSERT_TRUE(fs::exists(data / "userData" / "myGameData.dat"));
    // The running game: this process holds the folder's lock as the game does.
    const engine::DataFolderLock held = engine::DataFolderLock::Acquire(data);
    ASSERT_EQ(held.outcome(), engine::DataFolderLock::Outcome::Held);
    const auto before = FilesUnder(data);

    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"--scene", "game", "--data-dir", data.string()});
    GameProcess second(args, scratch / "second.txt");
    const int status = second.Wait(kLimit);
    ASSERT_TRUE(WIFEXITED(status)) << second.Output();
    EXPECT_EQ(WEXITSTATUS(status), kFolderInUseExitCode);
    EXPECT_NE(second.Output().find(kInUse), std::string::npos) << second.Output();
    EXPECT_EQ(FilesUnder(data), before) << "no file of the running game's folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecondStartOnAHeldFolder,
    ::testing::Values(SecondStart{"Headless", {"--headless", "--seconds", "2"}},
                      // Without a display the window's start runs headless and draws the message.
                      SecondStart{"Screenshot", {"--screenshot", "/dev/null", "--scale", "0.5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneGamePerFolder, TwoGamesOnOneFolder) {
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    GameProcess first(
        {"--headless", "--real-clock", "--scene", "game", "--seconds", "4", "--data-dir", data.string()},
        scratch / "first.txt");
    // The preferences are opened once the lock is held.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!fs::exists(data / "prefs.db") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(first.Running()) << first.Output();

    GameProcess second(
        {"--headless", "--real-clock", "--scene", "game", "--seconds", "1", "--data-dir", data.string()},
        scratch / "second.txt");
    const int refused = second.Wait(kLimit);
    ASSERT_TRUE(WIFEXITED(refused)) << second.Output();
    EXPECT_EQ(WEXITSTATUS(refused), kFolderInUseExitCode) << second.Output();
    EXPECT_NE(second.Output().find(kInUse), std::string::npos) << second.Output();

    // The first game plays on and quits as usual; then the folder is free again.
    EXPECT_TRUE(first.Running());
    const int played = first.Wait(kLimit);
    ASSERT_TRUE(WIFEXITED(played));
    EXPECT_EQ(WEXITSTATUS(played), 0) << first.Output();
    GameProcess third({"--headless", "--scene", "game", "--seconds", "0.2", "--data-dir", data.string()},
                      scratch / "third.txt");
    EXPECT_EQ(third.Wait(kLimit), 0) << third.Output();
}

}  // namespace
}  // namespace app
