// Something other than a save at one of the save's paths: start-up and saving must go on.
#include "game/core/SaveFileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "tests/game/SaveFixtures.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using savetest::MakeFullGame;
using savetest::SameGame;

// Runs `body` in a child process; its exit code, or -1 when it was still running after the time
// limit (it is then killed: a reader stuck on a pipe ignores nothing but SIGKILL).
int ExitCodeWithin(const std::function<int()>& body, std::chrono::milliseconds limit) {
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) _exit(body());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

enum class PipeAt { Save, Backup, Temporary };

struct PipeCase {
    const char* name;
    PipeAt where;
    bool saveMissing;  // so that the load must look at the backup
    int loads;         // the game expected from the load (1 the older, 2 the newer); 0 for a new game
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFilePipe : public ::testing::TestWithParam<PipeCase> {
protected:
    SaveFilePipe() : store(folder.Path().string(), "/myGameData.dat") {}

    fs::path PipePath() const {
        switch (GetParam().where) {
            case PipeAt::Save:
                return store.FilePath();
            case PipeAt::Backup:
                return store.BackupPath();
            case PipeAt::Temporary:
                return store.TempPath();
        }
        return {};
    }

    savetest::TempFolder folder;
    SaveFileStore store;
};

TEST_P(SaveFilePipe, NeitherLoadingNorSavingWaitsForIt) {
    const auto first = MakeFullGame(1);
    const auto second = MakeFullGame(2);
    ASSERT_TRUE(store.Save(*first));
    ASSERT_TRUE(store.Save(*second));  // the first is now the backup
    const fs::path pipe = PipePath();
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    if (GetParam().saveMissing) fs::remove(store.FilePath());

    const int code = ExitCodeWithin(
        [&] {
            const SaveLoadResult loaded = store.Load();
            const int expected = GetParam().loads;
            if (expected == 0 ? loaded.Data != nullptr
                              : !loaded.Data || !SameGame(*loaded.Data, expected == 1 ? *first : *second))
                return 1;
            const auto third = MakeFullGame(3);
            if (!store.Save(*third)) return 2;
            const SaveLoadResult again = store.Load();
            return again.Data && SameGame(*again.Data, *third) ? 0 : 3;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(code, 0) << "-1: blocked on the pipe, 1: wrong game loaded, 2: the save failed, 3: the save "
                          "did not load";
}

INSTANTIATE_TEST_SUITE_P(Paths, SaveFilePipe,
                         ::testing::Values(PipeCase{"AtTheSavePath", PipeAt::Save, false, 1},
                                           PipeCase{"AtTheBackupPath", PipeAt::Backup, true, 0},
                                           PipeCase{"AtTheTemporaryPath", PipeAt::Temporary, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
