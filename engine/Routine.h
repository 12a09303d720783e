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
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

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
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds, nullptr}; }
// Waits the given real seconds (runs on while the app is paused).
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, nullptr}; }
// Waits until the condition holds; it is checked once a frame from the next frame on.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0.0, std::move(condition)};
}
// Waits for the next frame.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, nullptr}; }

}  // namespace engine
