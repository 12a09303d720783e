/*
 * Checks the two pieces that carry the end of a fetch to its listeners. A FetchTaskSource ends a
 * task once, and the FetchTask handles taken from it run continuations, wake waiting threads or
 * resume a routine. Continuations run on the thread that finishes the task, or on the caller if it
 * has already ended. MainThreadQueue covers the other direction: work posted from any thread runs
 * on the thread that drains the queue.
 */
#include "platform/FetchTask.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// The variables ranOn, seen and worker are plain, and are read only after join(), which makes the
// finisher's writes visible here. A second Finish must return false and leave both the state and
// the number of runs alone.
TEST(FetchTask, ContinuationAttachedBeforeTheEndRunsOnceOnTheFinishingThread) {
    FetchTaskSource source;
    const FetchTask task = source.Task();
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    TaskState seen = TaskState::Running;
    task.ContinueWith([&](const FetchTask& t) {
        ++runs;
        ranOn = std::this_thread::get_id();
        seen = t.State();
    });
    EXPECT_FALSE(task.IsCompleted());

    std::thread::id worker;
    std::thread finisher([&] {
        worker = std::this_thread::get_id();
        EXPECT_TRUE(source.Finish(TaskState::Faulted));
    });
    finisher.join();

    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, worker);
    EXPECT_EQ(seen, TaskState::Faulted);
    EXPECT_TRUE(task.IsFaulted());
    // A task ends once.
    EXPECT_FALSE(source.Finish(TaskState::Completed));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task.IsFaulted());
}

// Nothing else would call this continuation, so attaching it must run it before ContinueWith
// returns; ran is checked straight afterwards without a wait.
TEST(FetchTask, ContinuationAttachedAfterTheEndRunsAtOnceOnTheCaller) {
    FetchTaskSource source;
    ASSERT_TRUE(source.Finish(TaskState::Canceled));
    bool ran = false;
    source.Task().ContinueWith([&](const FetchTask& t) {
        ran = true;
        EXPECT_TRUE(t.IsCanceled());
    });
    EXPECT_TRUE(ran);
}

// Running is refused as an end state, and the refused call leaves the task as it was.
TEST(FetchTask, RunningIsNoEnd) {
    FetchTaskSource source;
    EXPECT_FALSE(source.Finish(TaskState::Running));
    EXPECT_EQ(source.Task().State(), TaskState::Running);
}

TEST(FetchTask, WaitReturnsOnlyAfterTheContinuationsHaveRun) {
    FetchTaskSource source;
    const FetchTask task = source.Task();
    std::atomic<bool> continued{false};
    task.ContinueWith([&](const FetchTask&) {
        // Widens the gap between the end of the task and the end of its continuation. A Wait that
        // woke as soon as the state changed would find continued still false.
        std::this_thread::sleep_for(30ms);
        continued = true;
    });
    // Nobody has finished the task yet, so this wait runs out.
    EXPECT_FALSE(task.Wait(1ms));
    std::thread finisher([&] { source.Finish(TaskState::Completed); });
    EXPECT_TRUE(task.Wait(5s));
    EXPECT_TRUE(continued);
    finisher.join();
}

// Both continuations are attached before the end, and the throwing one comes first. Its exception
// must not leave Finish, skip the second one or keep Wait from returning true.
TEST(FetchTask, ThrowingContinuationIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    FetchTaskSource source;
    bool second = false;
    source.Task().ContinueWith([](const FetchTask&) { throw std::runtime_error("boom"); });
    source.Task().ContinueWith([&](const FetchTask&) { second = true; });
    source.Finish(TaskState::Completed);
    EXPECT_TRUE(second);
    EXPECT_TRUE(source.Task().Wait(0ms));
    EXPECT_TRUE(log.Contains("boom"));
}

// A default task has no source that could end it: the continuation is dropped, and waiting gives
// up after its time instead of blocking.
TEST(FetchTask, DefaultTaskNeverRunsAContinuation) {
    const FetchTask task;
    bool ran = false;
    task.ContinueWith([&](const FetchTask&) { ran = true; });
    EXPECT_FALSE(task.Valid());
    EXPECT_FALSE(task.Wait(1ms));
    EXPECT_FALSE(ran);
}

// A routine waits for a fetch through its task form.
class FetchWaiter : public engine::Component {
public:
    // Stays empty until the routine resumes, which tells a routine that is still waiting from one
    // that saw a state.
    std::optional<TaskState> ended;
    // The task is taken by value, so the coroutine keeps its own copy across the suspension; a
    // reference to the caller's temporary would dangle.
    engine::Routine Await(FetchTask fetch) { ended = co_await fetch.AsTask(); }
};

TEST(FetchTask, ARoutineWaitsForTheFetchAndLearnsHowItEnded) {
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<FetchWaiter>();
    FetchTaskSource source;
    waiter->StartCoroutine(waiter->Await(source.Task()));
    world.Step(0.02);
    EXPECT_EQ(waiter->ended, std::nullopt);
    // The task ends on another thread, but the routine is resumed by the world: ended is read
    // after the next Step. Joining first makes sure that this step finds the task finished.
    std::thread worker([&] { source.Finish(TaskState::Faulted); });
    worker.join();
    world.Step(0.02);
    EXPECT_EQ(waiter->ended, TaskState::Faulted);

    // An empty task turns into one that already counts as abandoned, so a routine can tell this
    // from a fetch still running.
    EXPECT_EQ(FetchTask().AsTask().Status(), engine::TaskStatus::Abandoned) << "a fetch that never started";
}

// ---------------------------------------------------------------------------------------------

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The queue is reached through static calls and shared by the whole process, so work left by
    // another test would spoil the counts. One Drain does not reach work that is posted while it
    // runs.
    void SetUp() override { MainThreadQueue::Drain(); }
    void TearDown() override { MainThreadQueue::Drain(); }
};

TEST_F(MainThreadQueueTest, RunsWorkOnlyWhenDrainedInPostingOrder) {
    std::vector<int> order;
    MainThreadQueue::Post([&] { order.push_back(1); });
    MainThreadQueue::Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThreadQueue::Pending(), 2u);
    EXPECT_EQ(MainThreadQueue::Drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThreadQueue::Drain(), 0u);
}

// The first Drain runs the outer work, so runs is 1, and leaves the inner one queued; the second
// brings it to 2. Work that posts itself again therefore cannot keep a Drain from returning.
TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    int runs = 0;
    MainThreadQueue::Post([&] {
        ++runs;
        MainThreadQueue::Post([&] { ++runs; });
    });
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThreadQueue::Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, ThrowingWorkIsLoggedAndTheRestRuns) {
    engine::LogCapture log;
    bool after = false;
    MainThreadQueue::Post([] { throw std::runtime_error("bad work"); });
    MainThreadQueue::Post([&] { after = true; });
    MainThreadQueue::Drain();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("bad work"));
}

TEST_F(MainThreadQueueTest, WorkFromManyThreadsRunsExactlyOnceOnTheDrainingThread) {
    constexpr int kThreads = 4, kEach = 250;
    const auto main = std::this_thread::get_id();
    // Needs no atomic, because the posted work runs inside Drain() on this thread and the posters
    // only queue it.
    int runs = 0;  // touched by the draining thread only
    bool allOnMain = true;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kEach; ++i)
                MainThreadQueue::Post([&] {
                    ++runs;
                    allOnMain = allOnMain && std::this_thread::get_id() == main;
                });
        });
    // Drains while the others post.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Stops at 4 * 250 = 1000 runs, or at the deadline, so that lost work shows up as a failed
    // count and not as a test that hangs.
    while (runs < kThreads * kEach && std::chrono::steady_clock::now() < deadline) {
        MainThreadQueue::Drain();
        std::this_thread::yield();
    }
    for (auto& p : posters) p.join();
    // After the joins nothing more can be posted, so this last Drain picks up whatever the loop
    // left behind.
    MainThreadQueue::Drain();
    EXPECT_EQ(runs, kThreads * kEach);
    EXPECT_TRUE(allOnMain);
}

}  // namespace
}  // namespace platform
