/*
 * Records what a suspending routine waits for, and runs routines nested inside another's wait. A
 * group awaiter starts its children when the parent suspends and, unless that already ends the
 * wait, leaves a condition in the parent's promise that steps them each time it is asked. The
 * children are not scheduler entries, so after their start they advance only through that
 * condition.
 */
#include "engine/Routine.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace engine {

// The bare throw rethrows the current exception to learn its type. Since nothing escapes, the
// coroutine goes on to its final suspend point and counts as done, so a failed child also ends a
// WaitForAny.
void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("A routine failed: {}", e.what());
    } catch (...) {
        Debug::LogError("A routine failed");
    }
}

namespace detail {

void BeginWait(Routine::promise_type& p, WaitKind kind, double seconds) {
    World* w = World::Current();
    p.waitKind = kind;
    // Keeps the wait from ending in the frame it began: a zero-second wait begun in frame 10 ends
    // in frame 11 at the earliest.
    p.suspendedFrame = w ? w->frameCount() : 0;
    if (!w) return;
    if (kind == WaitKind::GameTime) p.waitTarget = w->gameTime() + seconds;
    if (kind == WaitKind::RealTime) p.waitTarget = w->realTime() + seconds;
}

double GameTimeNow() {
    World* w = World::Current();
    return w ? w->gameTime() : 0.0;
}

namespace {
RoutineClock ClockNow() {
    World* w = World::Current();
    if (!w) return {};
    return RoutineClock{w->frameCount(), w->gameTime(), w->realTime()};
}
}  // namespace

ChildRoutines::ChildRoutines(std::vector<Routine> children) {
    _children.reserve(children.size());
    for (auto& r : children) _children.push_back(Child{r.Release(), false});
    // A Routine without a frame counts as done from the start, so its null handle is not resumed.
    for (auto& c : _children) c.done = !c.handle;
}

ChildRoutines::~ChildRoutines() {
    StopAll();
}

void ChildRoutines::Drop(Child& c) {
    if (c.handle) c.handle.destroy();
    c.handle = nullptr;
    c.done = true;
}

void ChildRoutines::Resume(Child& c) {
    c.handle.resume();
    if (c.handle.done()) {
        c.handle.destroy();
        c.handle = nullptr;
        c.done = true;
    }
}

void ChildRoutines::Step() {
    if (!_started) {
        _started = true;
        for (size_t i = 0; i < _children.size(); ++i)
            if (!_children[i].done) Resume(_children[i]);
        return;
    }
    const RoutineClock clock = ClockNow();
    for (size_t i = 0; i < _children.size(); ++i) {
        Child& c = _children[i];
        if (c.done) continue;
        bool due = false;
        // A condition that throws ends this child alone; its siblings are still stepped.
        try {
            due = RoutineScheduler::WaitIsOver(c.handle.promise(), clock);
        } catch (const std::exception& e) {
            Debug::LogError("The wait condition of a routine's child failed: {}", e.what());
            Drop(c);
            continue;
        } catch (...) {
            Debug::LogError("The wait condition of a routine's child failed");
            Drop(c);
            continue;
        }
        if (due) Resume(c);
    }
}

size_t ChildRoutines::DoneCount() const {
    size_t n = 0;
    for (const auto& c : _children) n += c.done;
    return n;
}

// AnyAwaiter asks this before StopAll, which marks every child done and would make the first one
// look like the winner.
size_t ChildRoutines::FirstDone() const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].done) return i;
    return kNoRoutine;
}

// Destroying a child's frame destroys its locals and its own children.
void ChildRoutines::StopAll() {
    for (auto& c : _children) Drop(c);
}

GroupAwaiter::GroupAwaiter(std::vector<Routine> children, Over over, double timeout)
    : _children(std::move(children)), _over(over), _timeout(timeout) {}

bool GroupAwaiter::Poll() {
    _children.Step();
    if (_over(*this)) return true;
    // Tested after the children have been stepped, so one that ends in the deadline's own frame is
    // not a timeout. With a timeout of 3 begun at game time 10, the deadline is 13.
    if (_timeout >= 0.0 && ClockNow().gameTime + 1e-6 >= _deadline) {
        _timedOut = true;
        return true;
    }
    return false;
}

bool GroupAwaiter::await_suspend(Routine::Handle h) {
    if (_timeout >= 0.0) _deadline = ClockNow().gameTime + _timeout;
    _children.Step();
    if (_over(*this)) return false;  // nothing to wait for: the routine goes on at once
    BeginWait(h.promise(), WaitKind::Until, 0.0);
    // Capturing this works because the awaiter stays in place inside the parent's suspended frame;
    // it must not be moved from here on.
    h.promise().waitUntil = [this] { return Poll(); };
    return true;
}

bool AllDone(const GroupAwaiter& g) {
    return g._children.DoneCount() == g._children.size();
}

// An empty group is over at once, since no child could ever end the wait.
bool AnyDone(const GroupAwaiter& g) {
    return g._children.size() == 0 || g._children.DoneCount() > 0;
}

// Negative seconds become 0, because GroupAwaiter reads a negative timeout as no limit.
TimeoutAwaiter::TimeoutAwaiter(Routine c, double seconds)
    : GroupAwaiter(detail::Gather(std::move(c)), &AnyDone, seconds < 0.0 ? 0.0 : seconds) {}

}  // namespace detail

}  // namespace engine
