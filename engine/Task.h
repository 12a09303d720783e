#pragma once
// The answer of a service that answers later (remote values now; ads, purchases and web
// requests next). The service keeps a TaskSource and ends it from any thread; the game holds
// the Task, and a routine waits for it on the main thread:
//
//   std::optional<Offer> offer = co_await shop.LoadOffer();   // empty: failed or abandoned
//   auto price = co_await Timeout(shop.LoadPrice(), 5.0f);    // empty as well when too late
//
// A routine waiting on a task is resumed by the routine scheduler, in a frame after the task
// ended (at once when it had already ended). A task whose every source is gone without an
// answer ends as abandoned, so no routine waits forever for a service that went away.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Routine.h"

namespace engine {

enum class TaskStatus { Running, Succeeded, Failed, Abandoned };

namespace detail {
template <class T>
struct TaskState {
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    std::optional<T> value;
    std::string error;

    bool Finish(TaskStatus s, std::optional<T> v, std::string e) {
        std::lock_guard lock(mutex);
        if (status != TaskStatus::Running) return false;
        status = s;
        value = std::move(v);
        error = std::move(e);
        return true;
    }
    TaskStatus Status() const {
        std::lock_guard lock(mutex);
        return status;
    }
};
}  // namespace detail

template <class T>
class TaskSource;

template <class T>
class Task {
    static_assert(!std::is_void_v<T>, "an answer without a value is a Task<bool> (done or not)");

public:
    // A task that never started: ended at once, with no value.
    Task() = default;

    bool Valid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state ? _state->Status() : TaskStatus::Abandoned; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    // The value once it succeeded.
    std::optional<T> Result() const {
        if (!_state) return std::nullopt;
        std::lock_guard lock(_state->mutex);
        return _state->value;
    }
    // Why it failed; empty otherwise.
    std::string Error() const {
        if (!_state) return {};
        std::lock_guard lock(_state->mutex);
        return _state->error;
    }

    struct Awaiter {
        std::shared_ptr<detail::TaskState<T>> state;
        bool await_ready() const { return !state || state->Status() != TaskStatus::Running; }
        void await_suspend(Routine::Handle h) {
            detail::BeginWait(h.promise(), WaitKind::Until, 0.0);
            h.promise().waitUntil = [s = state] { return s->Status() != TaskStatus::Running; };
        }
        std::optional<T> await_resume() const {
            if (!state) return std::nullopt;
            std::lock_guard lock(state->mutex);
            return state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

private:
    friend class TaskSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> _state;
};

// The side that ends a task. Copies share the task; it ends once (the first call wins).
template <class T>
class TaskSource {
public:
    TaskSource() : _keeper(std::make_shared<Keeper>()) {}

    Task<T> GetTask() const { return Task<T>(_keeper->state); }
    // From any thread; false when the task had already ended.
    bool SetResult(T value) const {
        return _keeper->state->Finish(TaskStatus::Succeeded, std::move(value), {});
    }
    bool SetError(std::string why) const {
        return _keeper->state->Finish(TaskStatus::Failed, std::nullopt, std::move(why));
    }

private:
    // Ends the task as abandoned when the last copy of the source goes.
    struct Keeper {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        ~Keeper() {
            state->Finish(TaskStatus::Abandoned, std::nullopt, "the service went away without an answer");
        }
    };
    std::shared_ptr<Keeper> _keeper;
};

// Waits for the task or `seconds` of game time, whichever comes first: the value, or nothing
// when the task failed or the time ran out. A task that ends on the frame the time runs out
// is in time.
template <class T>
struct TaskTimeoutAwaiter {
    typename Task<T>::Awaiter task;
    double seconds;
    double deadline = 0.0;

    bool await_ready() const { return task.await_ready(); }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until, 0.0);
        deadline = detail::GameTimeNow() + seconds;
        h.promise().waitUntil = [this] {
            return task.await_ready() || detail::GameTimeNow() + 1e-6 >= deadline;
        };
    }
    std::optional<T> await_resume() const { return task.await_resume(); }
};
template <class T>
TaskTimeoutAwaiter<T> Timeout(const Task<T>& task, float seconds) {
    return TaskTimeoutAwaiter<T>{task.operator co_await(), seconds < 0.0f ? 0.0 : double{seconds}};
}

}  // namespace engine
