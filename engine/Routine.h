#pragma once
// Delayed routines: C++20 coroutines started on a component.
//
//   Routine Income() {
//       co_await Wait(1.0f);          // game seconds
//       ...
//       StartCoroutine(Income(), "Income");   // periodic routines restart themselves
//   }
//
// A routine runs at once up to its first wait, inside the call that starts it, then is
// resumed once per frame after Update, in the order the routines were started.
//
// Routines can wait on other routines, which become its children: they run inside its wait
// and end with it (a routine stopped while waiting destroys its children).
//
//   co_await WaitForAll(Walk(a), Walk(b));                // both walks done
//   size_t first = co_await WaitForAny(Tap(), Wait(5));    // the other one is stopped
//   bool inTime = co_await Timeout(Fetch(), 3.0f);         // false: Fetch was stopped
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitTarget = 0.0;
        std::function<bool()> waitUntil;
        int64_t suspendedFrame = 0;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }
    explicit operator bool() const { return _handle != nullptr; }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle = nullptr;
};

// Identifies one started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// Marks the suspending routine with what it waits for; the time base is read from the
// running world when the wait begins.
void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds);
// The running world's game time (0 without one).
double GameTimeNow();
}  // namespace detail

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), kind, seconds);
        if (kind == WaitKind::Until) h.promise().waitUntil = std::move(until);
    }
    void await_resume() const noexcept {}
};

// Waits the given game seconds (the game clock stops while the game does).
inline WaitAwaiter Wait(float seconds) {
    return {WaitKind::GameTime, seconds, nullptr};
}
// Waits the given real seconds (runs on while the app is paused).
inline WaitAwaiter WaitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds, nullptr};
}
// Waits until the condition holds; it is checked once a frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}
// Waits for the next frame.
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0, nullptr};
}

// A routine made of one wait (or combinator), to stand among the routines of a combinator.
template <class Awaitable>
Routine Await(Awaitable wait) {
    co_await std::move(wait);
}

namespace detail {
// The children of a combinator: started together inside the parent's wait, then resumed when
// their own waits are over, each time the parent's wait is asked. Their frames end with it.
class ChildRoutines {
public:
    explicit ChildRoutines(std::vector<Routine> children);
    ~ChildRoutines();
    ChildRoutines(const ChildRoutines&) = delete;
    ChildRoutines& operator=(const ChildRoutines&) = delete;
    // Only before the wait begins (a routine's arguments are moved into its frame).
    ChildRoutines(ChildRoutines&&) noexcept = default;

    // Runs each child up to its first wait (the first call only), then resumes those due.
    void Step();
    size_t size() const { return _children.size(); }
    size_t DoneCount() const;
    // The first child (in the order given) that has ended; npos when none has.
    size_t FirstDone() const;
    // Destroys every child that is still running.
    void StopAll();

private:
    struct Child {
        Routine::Handle handle;
        bool done = false;
    };
    void Resume(Child& c);
    void Drop(Child& c);
    std::vector<Child> _children;
    bool _started = false;
};

// A wait on children that ends when `over` says so; the result is read by the caller.
class GroupAwaiter {
public:
    using Over = bool (*)(const GroupAwaiter&);
    GroupAwaiter(std::vector<Routine> children, Over over, double timeout);

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);

protected:
    // Steps the children; true when the wait is over.
    bool Poll();
    ChildRoutines _children;
    Over _over;
    double _timeout;  // game seconds; negative for none
    double _deadline = 0.0;
    bool _timedOut = false;

    friend bool AllDone(const GroupAwaiter&);
    friend bool AnyDone(const GroupAwaiter&);
};
bool AllDone(const GroupAwaiter& g);
bool AnyDone(const GroupAwaiter& g);

struct AllAwaiter : GroupAwaiter {
    explicit AllAwaiter(std::vector<Routine> c) : GroupAwaiter(std::move(c), &AllDone, -1.0) {}
    void await_resume() {}
};
struct AnyAwaiter : GroupAwaiter {
    explicit AnyAwaiter(std::vector<Routine> c) : GroupAwaiter(std::move(c), &AnyDone, -1.0) {}
    size_t await_resume() {
        const size_t first = _children.FirstDone();
        _children.StopAll();
        return first;
    }
};
struct TimeoutAwaiter : GroupAwaiter {
    TimeoutAwaiter(Routine c, double seconds);
    bool await_resume() {
        _children.StopAll();
        return !_timedOut;
    }
};

inline Routine AsRoutine(Routine r) {
    return r;
}
inline Routine AsRoutine(WaitAwaiter w) {
    return Await(std::move(w));
}
template <class... R>
std::vector<Routine> Gather(R&&... routines) {
    std::vector<Routine> v;
    v.reserve(sizeof...(R));
    (v.push_back(AsRoutine(std::forward<R>(routines))), ...);
    return v;
}
}  // namespace detail

inline constexpr size_t kNoRoutine = std::numeric_limits<size_t>::max();

// Waits until every routine has ended; at once when there is none.
inline detail::AllAwaiter WaitForAll(std::vector<Routine> routines) {
    return detail::AllAwaiter(std::move(routines));
}
template <class... R>
detail::AllAwaiter WaitForAll(R&&... routines) {
    return detail::AllAwaiter(detail::Gather(std::forward<R>(routines)...));
}
// Waits until one routine has ended and gives its place (kNoRoutine when there is none); the
// others are stopped. When several end in the same frame, the first of them in the list wins.
inline detail::AnyAwaiter WaitForAny(std::vector<Routine> routines) {
    return detail::AnyAwaiter(std::move(routines));
}
template <class... R>
detail::AnyAwaiter WaitForAny(R&&... routines) {
    return detail::AnyAwaiter(detail::Gather(std::forward<R>(routines)...));
}
// Waits until the routine has ended (true) or `seconds` of game time have passed (false; the
// routine is stopped). A routine that ends on the frame the time runs out is in time.
inline detail::TimeoutAwaiter Timeout(Routine routine, float seconds) {
    return detail::TimeoutAwaiter(std::move(routine), seconds);
}

}  // namespace engine
