// A save the player's account may not read, met by the whole game: the game says which file and
// why, plays no game over it, and leaves every save file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "tests/app/AppTestSupport.h"
#include "tests/app/GameProcess.h"

namespace app {
namespace {

using testing::GameProcess;
using testing::ScratchFolder;
namespace fs = std::filesystem;

// The game under test runs as this user. Permission bits do not hold root back, so a run as root
// would read the save even after its permissions are taken away.
constexpr uid_t kNobody = 65534;

// Maps each file name in the folder to its bytes, read in binary. Comparing two such maps shows a
// file added, removed, renamed or changed by a single byte; times and permissions are not
// compared.
std::map<std::string, std::string> SaveFiles(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
    }
    return out;
}

TEST(UnreadableSave, NoGameIsPlayedOverItAndEveryFileStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start the game as another user";
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    // The first run leaves a save and the second run leaves the earlier one beside it as the .bak
    // file, which is checked below.
    for (int run = 0; run < 2; ++run) {  // a save and its backup
        GameProcess game({"--headless", "--scene", "game", "--seconds", "1", "--data-dir", data.string()},
                         scratch / "made.txt");
        ASSERT_EQ(game.Wait(std::chrono::seconds(30)), 0) << game.Output();
    }
    const fs::path saves = data / "userData";
    ASSERT_TRUE(fs::exists(saves / "myGameData.dat.bak"));
    // The runs above were made as root, so what they created belongs to root. Opening the folders
    // and the other files to everyone leaves the save itself as the one thing the next run is
    // barred from. It could still rename or write beside it, which gives the comparison at the end
    // its meaning.
    for (const fs::path& p : {scratch.Path(), data, saves}) fs::permissions(p, fs::perms::all);
    for (const auto& e : fs::directory_iterator(data))
        if (e.is_regular_file()) fs::permissions(e.path(), fs::perms::all);
    // This comes after the loop that opens the files, and the snapshot follows it: root can still
    // read the file.
    fs::permissions(saves / "myGameData.dat", fs::perms::none);
    const auto before = SaveFiles(saves);

    GameProcess game({"--headless", "--scene", "game", "--seconds", "2", "--data-dir", data.string(),
                      "--screenshot", (scratch / "shot.png").string(), "--scale", "0.5"},
                     scratch / "run.txt", kNobody);
    const int status = game.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(WIFEXITED(status)) << game.Output();
    // Status 126 is taken as a failed start, so the test stops before judging output the game did
    // not write.
    ASSERT_NE(WEXITSTATUS(status), 126) << "cannot start the game as nobody";
    const std::string out = game.Output();
    EXPECT_NE(out.find((saves / "myGameData.dat").filename().string()), std::string::npos) << out;
    EXPECT_NE(out.find("Permission denied"), std::string::npos) << out;
    EXPECT_EQ(out.find("loaded from"), std::string::npos) << "no game is loaded: " << out;
    EXPECT_EQ(SaveFiles(saves), before) << "nothing moved aside, written or replaced";
    EXPECT_TRUE(fs::exists(scratch / "shot.png")) << "the window shows why";
}

}  // namespace
}  // namespace app
