/*
 * Follows an answer from a TaskSource, through its Task, into a routine that awaits it on a
 * component. Asker stores what the await returned together with the frame and the thread it went
 * on in, and the tests compare these with the frames they stepped. An answer that comes while the
 * routine waits is picked up by a later frame, whereas a task that has already ended lets the
 * routine run on inside StartCoroutine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "TestWorld.h"
#include "engine/Task.h"

using namespace engine;
using namespace enginetest;

namespace {

// Waits for a service's answer and notes what it got, where and when.
class Asker : public Component {
public:
    // Empty both before the routine goes on and when the task gave no value; the resumed flag
    // tells the two apart.
    std::optional<int> answer;
    bool resumed = false;
    int64_t resumedAt = -1;
    std::thread::id resumedOn;

    Routine Ask(Task<int> task) {
        answer = co_await task;
        Note();
    }
    Routine AskWithin(Task<int> task, float seconds) {
        answer = co_await Timeout(task, seconds);
        Note();
    }

private:
    void Note() {
        resumed = true;
        resumedAt = Time::FrameCount();
        resumedOn = std::this_thread::get_id();
    }
};

struct TaskFixture : ::testing::Test {
    TestWorld t;
    Asker* asker = GameObject::Create("Asker")->AddComponent<Asker>();
};

TEST_F(TaskFixture, AnAnswerFromAnotherThreadResumesTheRoutineOnTheMainThread) {
    TaskSource<int> source;
    asker->StartCoroutine(asker->Ask(source.GetTask()));
    t.Frames(3);
    EXPECT_FALSE(asker->resumed);
    // The worker gets its own copy of the source, and the test's task still receives the answer,
    // so copies stand for the same task.
    std::thread worker([source] { source.SetResult(42); });
    // Joined before the next step, so the answer is surely there when frame 4 (3 + 1) begins.
    worker.join();
    t.Frame();
    EXPECT_TRUE(asker->resumed);
    EXPECT_EQ(asker->answer, 42);
    EXPECT_EQ(asker->resumedAt, 4);
    EXPECT_EQ(asker->resumedOn, std::this_thread::get_id());
}

TEST_F(TaskFixture, AnAnswerAlreadyThereIsTakenAtOnce) {
    TaskSource<int> source;
    source.SetResult(7);
    EXPECT_FALSE(source.SetResult(8)) << "a task ends once";
    asker->StartCoroutine(asker->Ask(source.GetTask()));
    EXPECT_TRUE(asker->resumed);
    EXPECT_EQ(asker->answer, 7);
}

TEST_F(TaskFixture, AFailureOrAServiceThatWentAwayGivesNoValue) {
    Task<int> failed, abandoned;
    {
        // Both sources end with this block. The first has already failed and keeps that state and
        // its message; the second never got a result, so its task becomes Abandoned.
        TaskSource<int> a, b;
        failed = a.GetTask();
        abandoned = b.GetTask();
        a.SetError("offline");
    }
    EXPECT_EQ(failed.Status(), TaskStatus::Failed);
    EXPECT_EQ(failed.Error(), "offline");
    EXPECT_EQ(abandoned.Status(), TaskStatus::Abandoned);
    asker->StartCoroutine(asker->Ask(abandoned));
    EXPECT_TRUE(asker->resumed);
    EXPECT_EQ(asker->answer, std::nullopt);
}

TEST_F(TaskFixture, AStoppedRoutineLeavesItsTaskAlone) {
    TaskSource<int> source;
    const RoutineHandle h = asker->StartCoroutine(asker->Ask(source.GetTask()));
    asker->StopCoroutine(h);
    // The answer comes after the stop, so the two frames that follow would show a routine that was
    // still listening.
    source.SetResult(1);
    t.Frames(2);
    EXPECT_FALSE(asker->resumed);
}

struct TaskTimeoutCase {
    const char* name;
    int answerAtFrame;  // 0: never
    std::optional<int> answer;
    int64_t resumedAt;
};
// The limit of 0.2 s at 0.02 s a frame is ten frames. An answer set just before frame 10 still
// wins over the timeout, while one at frame 20 is ignored.
const TaskTimeoutCase kTaskTimeoutCases[] = {
    {"AnswerInTime", 3, 5, 3},
    {"TooLate", 20, std::nullopt, 10},
    {"NoAnswer", 0, std::nullopt, 10},
    {"AnswerOnTheFrameTheTimeRunsOut", 10, 5, 10},
};

class TaskTimeout : public TaskFixture, public ::testing::WithParamInterface<TaskTimeoutCase> {};

TEST_P(TaskTimeout, GivesTheAnswerOnlyWhenInTime) {
    const auto& k = GetParam();
    TaskSource<int> source;
    asker->StartCoroutine(asker->AskWithin(source.GetTask(), 0.2f));  // ten frames
    // Runs past frame 20 so that the late answer is really sent and can be seen to change nothing.
    for (int frame = 1; frame <= 25; ++frame) {
        // Answered before the frame: as if the service's thread had ended it meanwhile.
        if (frame == k.answerAtFrame) source.SetResult(5);
        t.Frame();
    }
    EXPECT_EQ(asker->answer, k.answer);
    EXPECT_EQ(asker->resumedAt, k.resumedAt);
}
INSTANTIATE_TEST_SUITE_P(Tasks, TaskTimeout, ::testing::ValuesIn(kTaskTimeoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
