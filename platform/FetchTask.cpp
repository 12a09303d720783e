/*
 * The source and the copies of its task share one mutex-guarded state, which leaves Running once,
 * through Finish. Finish changes the state and takes the waiting continuations in one locked step,
 * runs them unlocked, and only then marks the task settled and wakes Wait. ContinueWith decides
 * under the same lock whether to queue or to run at once, so a continuation that races with the
 * end is neither lost nor run twice.
 */
#include "platform/FetchTask.h"

#include "engine/Debug.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A throwing continuation must not keep the task from settling, nor stop the others.
void RunGuarded(const FetchTask::Continuation& fn, const FetchTask& task) {
    try {
        fn(task);
    } catch (const std::exception& e) {
        engine::Debug::LogError("RemoteConfig::A fetch continuation failed: {}", e.what());
    } catch (...) {
        engine::Debug::LogError("RemoteConfig::A fetch continuation failed");
    }
}

}  // namespace

struct FetchTask::SharedState {
    mutable std::mutex mutex;
    std::condition_variable settledChanged;
    TaskState state = TaskState::Running;
    // Set after the continuations attached before the end have run.
    bool settled = false;
    std::vector<Continuation> continuations;
};

TaskState FetchTask::State() const {
    if (!_state) return TaskState::Running;
    std::lock_guard lock(_state->mutex);
    return _state->state;
}

bool FetchTask::IsCompleted() const {
    return State() != TaskState::Running;
}

void FetchTask::ContinueWith(Continuation fn) const {
    if (!_state || !fn) return;
    {
        std::lock_guard lock(_state->mutex);
        if (_state->state == TaskState::Running) {
            _state->continuations.push_back(std::move(fn));
            return;
        }
    }
    RunGuarded(fn, *this);
}

bool FetchTask::Wait(std::chrono::milliseconds timeout) const {
    if (!_state) return false;
    std::unique_lock lock(_state->mutex);
    // Waits for settled, not for the state: while the continuations run, IsCompleted already
    // answers true and this still blocks. The predicate also covers a task settled before the
    // call.
    return _state->settledChanged.wait_for(lock, timeout, [this] { return _state->settled; });
}

engine::Task<TaskState> FetchTask::AsTask() const {
    engine::TaskSource<TaskState> source;
    engine::Task<TaskState> task = source.GetTask();
    ContinueWith([source](const FetchTask& fetch) { source.SetResult(fetch.State()); });
    return task;
}

FetchTaskSource::FetchTaskSource() : _state(std::make_shared<FetchTask::SharedState>()) {}

bool FetchTaskSource::Finish(TaskState state) const {
    if (state == TaskState::Running) return false;
    std::vector<FetchTask::Continuation> continuations;
    {
        std::lock_guard lock(_state->mutex);
        // When two threads race to end the task, the later one stops here, so the first outcome
        // stands.
        if (_state->state != TaskState::Running) return false;
        _state->state = state;
        continuations.swap(_state->continuations);
    }
    // Outside the lock: a continuation may ask the task for its state or attach another one.
    const FetchTask task(_state);
    for (auto& fn : continuations) RunGuarded(fn, task);
    {
        // Set under the lock: otherwise a waiter that has just read false but is not yet asleep
        // could miss the notification.
        std::lock_guard lock(_state->mutex);
        _state->settled = true;
    }
    _state->settledChanged.notify_all();
    return true;
}

}  // namespace platform
