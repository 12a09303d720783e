// A process that saves in a loop is killed at random moments; whatever it was doing, the next load
// must find a complete save: the one before or the one being written, never a new game, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include "game/core/SaveFileStore.h"
#include "tests/game/SaveFixtures.h"

namespace game {
namespace {

TEST(SaveCrash, KilledWhileSavingAlwaysLeavesACompleteSave) {
    savetest::TempFolder folder;
    SaveFileStore store(folder.Path().string() + "/userData", "/myGameData.dat");
    const auto a = savetest::MakeFullGame(1);
    const auto b = savetest::MakeFullGame(2);
    ASSERT_TRUE(store.Save(*a));

    std::mt19937 rng(7);
    std::uniform_int_distribution<long> delayNs(0, 4'000'000);
    int fromBackup = 0, partialTemp = 0, gotA = 0, gotB = 0;
    constexpr int kKills = 220;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i) store.Save(i % 2 == 0 ? *b : *a);
        }
        const timespec wait{0, delayNs(rng)};
        nanosleep(&wait, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (std::filesystem::exists(store.TempPath())) ++partialTemp;
        const auto r = store.Load();
        ASSERT_NE(r.Source, SaveSource::NewGame) << "after kill " << kill;
        ASSERT_TRUE(r.KeptAside.empty()) << "after kill " << kill;
        if (r.Source == SaveSource::Backup) ++fromBackup;
        const bool isA = savetest::SameGame(*r.Data, *a);
        const bool isB = savetest::SameGame(*r.Data, *b);
        ASSERT_TRUE(isA || isB) << "a mixture after kill " << kill;
        (isA ? gotA : gotB)++;
    }
    // Not asserted (timing decides), but shows which moments the kills hit.
    RecordProperty("LoadsFromBackup", fromBackup);
    RecordProperty("TempFilesLeft", partialTemp);
    RecordProperty("OldState", gotA);
    RecordProperty("NewState", gotB);
}

}  // namespace
}  // namespace game
