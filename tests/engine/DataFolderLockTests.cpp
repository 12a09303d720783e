/*
 * Takes the lock on scratch folders and reads the outcome from the returned object: Held,
 * HeldByAnother or Unavailable with a reason. The lock is contested within one process and between
 * two, and is given up once by Release and once by the death of its holder.
 */
#include "engine/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/ScratchFolder.h"

namespace engine {
namespace {

using Outcome = DataFolderLock::Outcome;
using testing::ScratchFolder;

TEST(DataFolderLock, OneHolderAtATimeUntilItLetsGo) {
    ScratchFolder folder;
    DataFolderLock first = DataFolderLock::Acquire(folder.Path());
    ASSERT_EQ(first.outcome(), Outcome::Held) << first.reason();
    // Both attempts come from the same process, so a lock that kept out other processes alone
    // would fail here.
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome(), Outcome::HeldByAnother);
    first.Release();
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome(), Outcome::Held);
}

TEST(DataFolderLock, AKilledHolderLeavesNoStaleLock) {
    ScratchFolder folder;
    // The child writes one byte after its attempt, and the parent's blocking read waits for it.
    // Without the pipe the parent could try the folder first and take the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock = DataFolderLock::Acquire(folder.Path());
        // A failed expectation in the child would not reach the parent's test result, so the
        // outcome travels as a letter.
        const char held = lock.outcome() == Outcome::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome(), Outcome::HeldByAnother);
    ::kill(child, SIGKILL);
    // kill returns before the child is gone. Once it has been reaped its descriptors are closed,
    // so the next attempt does not race with its death.
    waitpid(child, nullptr, 0);
    EXPECT_EQ(DataFolderLock::Acquire(folder.Path()).outcome(), Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

struct UnusableCase {
    const char* name;
    // Runs before Acquire and puts something unusable where the lock file belongs; NoFolder
    // removes the whole scratch folder instead.
    void (*make)(const std::filesystem::path& lockFile);
};

class DataFolderLockUnusable : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(DataFolderLockUnusable, SaysWhyAndHoldsNothing) {
    ScratchFolder folder;
    GetParam().make(folder / DataFolderLock::kFileName);
    const DataFolderLock lock = DataFolderLock::Acquire(folder.Path());
    EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
    EXPECT_FALSE(lock.reason().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderLockUnusable,
    ::testing::Values(
        UnusableCase{"AFolder", [](const auto& f) { std::filesystem::create_directory(f); }},
        UnusableCase{"APipe", [](const auto& f) { ::mkfifo(f.c_str(), 0644); }},
        UnusableCase{"ALink", [](const auto& f) { std::filesystem::create_symlink("/tmp", f); }},
        UnusableCase{"NoFolder", [](const auto& f) { std::filesystem::remove_all(f.parent_path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
