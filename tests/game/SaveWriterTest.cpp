#include "game/core/SaveWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace game {
namespace {

using namespace std::chrono_literals;

// A write that holds until the test opens the gate, and remembers what it wrote and how many
// writes ran at once.
struct Disk {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
    bool fails = false;
    std::vector<uint8_t> written;  // the first byte of each save, in order
    int running = 0, mostRunning = 0;

    SaveWriter::WriteFn Write() {
        // The returned function keeps a bare pointer to this Disk, so the Disk must outlive the
        // last write. Tests with a local Disk declare it before the writer, which is therefore
        // destroyed first.
        return [this](const std::vector<uint8_t>& bytes) {
            std::unique_lock lock(mutex);
            mostRunning = std::max(mostRunning, ++running);
            // Waiting releases the mutex, so Running() and Open() can get in, and so could a
            // second write. Two overlapping writes would therefore raise mostRunning to 2.
            opened.wait(lock, [&] { return open; });
            written.push_back(bytes.at(0));
            --running;
            return !fails;
        };
    }
    void Close() {
        std::lock_guard lock(mutex);
        open = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    bool Running() {
        std::lock_guard lock(mutex);
        return running > 0;
    }
    std::vector<uint8_t> Written() {
        std::lock_guard lock(mutex);
        return written;
    }
};

// Returns silently when the 5 s run out; the caller's own expectations must show that the
// condition never came true.
void WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
}

TEST(SaveWriter, TheNewestStateWinsAndOneWriteRunsAtATime) {
    Disk disk;
    SaveWriter writer(disk.Write());
    disk.Close();
    writer.Submit({1});
    // Without this wait, save 2 could replace save 1 before its write began, and the disk would
    // not hold {1, 4}.
    WaitUntil([&] { return disk.Running(); });  // save 1 is being written
    const uint64_t two = writer.Submit({2});
    writer.Submit({3});
    const uint64_t four = writer.Submit({4});
    disk.Open();
    EXPECT_TRUE(writer.WaitFor(four, 5s));
    // A zero limit leaves no time to wait, so save 2 must already count as done through save 4's
    // write.
    EXPECT_TRUE(writer.WaitFor(two, 0ms)) << "a save replaced by a newer one is done when that one is";
    EXPECT_TRUE(writer.WaitIdle(5s));
    EXPECT_EQ(disk.Written(), (std::vector<uint8_t>{1, 4}));
    EXPECT_EQ(disk.mostRunning, 1);
    const SaveWriter::Counts c = writer.counts();
    EXPECT_EQ(c.submitted, 4u);
    EXPECT_EQ(c.written, 2u);
    // Saves 2 and 3 were replaced while waiting: 4 submitted = 2 written + 2 superseded.
    EXPECT_EQ(c.superseded, 2u);
}

TEST(SaveWriter, WaitingHasATimeLimit) {
    Disk disk;
    SaveWriter writer(disk.Write());
    disk.Close();
    const uint64_t ticket = writer.Submit({1});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(writer.WaitFor(ticket, 50ms));
    EXPECT_FALSE(writer.WaitIdle(50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    disk.Open();
    EXPECT_TRUE(writer.WaitFor(ticket, 5s));
}

TEST(SaveWriter, AFailedWriteIsToldToTheOneWhoWaits) {
    Disk disk;
    disk.fails = true;
    SaveWriter writer(disk.Write());
    EXPECT_FALSE(writer.WaitFor(writer.Submit({1}), 5s));
    EXPECT_EQ(writer.counts().failed, 1u);
    disk.fails = false;
    EXPECT_TRUE(writer.WaitFor(writer.Submit({2}), 5s)) << "the next save tries again";
}

TEST(SaveWriter, TheEndWritesTheLastSaveFirst) {
    Disk disk;
    {
        SaveWriter writer(disk.Write());
        disk.Close();
        writer.Submit({1});
        WaitUntil([&] { return disk.Running(); });
        writer.Submit({2});
        // The gate has to open from another thread, because this one is blocked in the writer's
        // destructor.
        std::thread later([&] {
            std::this_thread::sleep_for(100ms);
            disk.Open();
        });
        later.detach();
    }  // the end waits for save 1 and then writes save 2
    EXPECT_EQ(disk.Written(), (std::vector<uint8_t>{1, 2}));
}

TEST(SaveWriter, TheEndNeverHangsOnAWriteThatNeverFinishes) {
    auto disk = std::make_shared<Disk>();
    const auto started = std::chrono::steady_clock::now();
    {
        // The function holds its own shared pointer to the disk, so a write that outlasts the
        // writer still has its mutex and gate. The 100 ms bounds the destructor's wait.
        SaveWriter writer(
            [disk, write = disk->Write()](const std::vector<uint8_t>& bytes) { return write(bytes); }, 100ms);
        disk->Close();
        writer.Submit({1});
        WaitUntil([&] { return disk->Running(); });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    disk->Open();  // the write left behind ends; what it uses is still there
    WaitUntil([&] { return !disk->Running(); });
    EXPECT_EQ(disk->Written(), (std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace game
