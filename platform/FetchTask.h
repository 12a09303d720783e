#pragma once
// The handle of an asynchronous remote fetch: it says whether the fetch is still running, how it
// ended, and runs continuations once it has ended. The continuation runs on the thread that ends
// the task (the fetch's worker thread), or at once on the caller's thread when the task has
// already ended, so it must not assume the main thread.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/Task.h"

namespace platform {

enum class TaskState { Running, Completed, Faulted, Canceled };

class FetchTask {
public:
    using Continuation = std::function<void(const FetchTask&)>;

    // A task that never started: not valid, and no continuation ever runs.
    FetchTask() = default;

    bool Valid() const { return _state != nullptr; }
    TaskState State() const;
    // True once the task has ended, whichever way.
    bool IsCompleted() const;
    bool IsFaulted() const { return State() == TaskState::Faulted; }
    bool IsCanceled() const { return State() == TaskState::Canceled; }

    // Runs fn once, after the task has ended (see above).
    void ContinueWith(Continuation fn) const;

    // Waits until the task has ended and the continuations attached before its end have run;
    // false when the time ran out first. A continuation must not wait for its own task.
    bool Wait(std::chrono::milliseconds timeout) const;

    // The fetch as a task a routine can wait for: it ends with how the fetch ended (abandoned
    // when this task is not valid).
    engine::Task<TaskState> AsTask() const;

    // The same fetch.
    bool operator==(const FetchTask& other) const { return _state == other._state; }

private:
    friend class FetchTaskSource;
    struct SharedState;
    explicit FetchTask(std::shared_ptr<SharedState> state) : _state(std::move(state)) {}
    std::shared_ptr<SharedState> _state;
};

// The side that ends the task: held by the service that runs the fetch.
class FetchTaskSource {
public:
    FetchTaskSource();

    FetchTask Task() const { return FetchTask(_state); }
    // Ends the task and runs its continuations on this thread. A task ends once: false, and
    // nothing happens, when it has already ended or when state is Running.
    bool Finish(TaskState state) const;

private:
    std::shared_ptr<FetchTask::SharedState> _state;
};

}  // namespace platform
