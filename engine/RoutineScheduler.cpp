/*
 * Keeps started routines as heap entries in start order and takes each through resuming, wait
 * checks and finishing. Ending has two stages: Finish destroys the coroutine frame and marks the
 * entry done, and Compact erases done entries later, when no entry is marked running. A routine
 * stopped while running only gets its stopped flag set; its frame is destroyed once control is
 * back in the scheduler.
 */
#include "engine/RoutineScheduler.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Debug.h"

namespace engine {
namespace {
// Slack for rounding in the clocks: a target of 1.0 is met at 0.9999995.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    // Compared by address only, to match a Stop call to its routines; ownerRef is what tells
    // whether the component is still there.
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    DestroyAll();
}

void RoutineScheduler::DestroyAll() {
    for (auto& e : _entries) {
        if (e->handle) e->handle.destroy();
    }
    _entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::string_view name) {
    auto entry = std::make_unique<Entry>();
    // Counting starts at 1, since id 0 means no routine.
    entry->id = ++_nextId;
    entry->owner = &owner;
    entry->ownerRef = &owner;
    entry->name = std::string(name);
    entry->handle = routine.Release();
    if (!entry->handle) return {};
    Entry& e = *entry;
    // Stored before the first resume, so the routine can already be found by a Stop made from its
    // own code, and routines it starts come after it. The reference e survives growth of the
    // vector because the entry itself is on the heap.
    _entries.push_back(std::move(entry));
    Resume(e);
    return RoutineHandle{e.id};
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    // The coroutine has suspended or ended by now, so a stop requested during the run can destroy
    // the frame.
    if (e.stopped || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.done) return;
    // Set before the frame is destroyed: destructors of the routine's locals may call Stop, which
    // must then skip this entry.
    e.done = true;
    if (e.handle) e.handle.destroy();  // destroys the routine's locals
    e.handle = nullptr;
    _dirty = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    // The loop returns right after the match, so it does not go on over a vector that Finish may
    // have caused to grow.
    for (auto& e : _entries) {
        if (e->id != handle.id || e->done) continue;
        e->stopped = true;
        if (!e->running) Finish(*e);  // a running one ends when it next suspends
        return;
    }
}

// Index loops: finishing a routine destroys its locals, whose destructors may start routines.
void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.owner != &owner || e.name != name) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.owner != &owner) continue;
        e.stopped = true;
        if (!e.running) Finish(e);
    }
}

// An ended routine gives false both before Compact, through done, and after it, when the id is no
// longer found.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : _entries)
        if (e->id == handle.id) return !e->done;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : _entries) n += !e->done;
    return n;
}

bool RoutineScheduler::WaitIsOver(const Routine::promise_type& p, const RoutineClock& clock) {
    if (clock.frame <= p.suspendedFrame) return false;
    switch (p.waitKind) {
        case WaitKind::GameTime:
            return clock.gameTime + kTimeEpsilon >= p.waitTarget;
        case WaitKind::RealTime:
            return clock.realTime + kTimeEpsilon >= p.waitTarget;
        case WaitKind::Until:
            // A missing condition counts as met; calling an empty std::function would throw.
            return !p.waitUntil || p.waitUntil();
        default:
            return true;
    }
}

void RoutineScheduler::ResumeDue(const RoutineClock& clock) {
    // The count is fixed up front: routines started during this pass have already run to their
    // first wait and are first checked in the next pass.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.done || e.running) continue;
        if (!e.ownerRef.Get()) {
            Finish(e);
            continue;
        }
        // The other kinds only compare numbers and call no outside code, so they need no guard
        // around the check.
        if (e.handle.promise().waitKind != WaitKind::Until) {
            if (WaitIsOver(e.handle.promise(), clock)) Resume(e);
            continue;
        }
        bool due = false;
        // Marked running while its condition is asked: a condition that stops the routine (say,
        // by deactivating its object) must not destroy the frame that holds the condition.
        e.running = true;
        try {
            due = WaitIsOver(e.handle.promise(), clock);
        } catch (const std::exception& ex) {
            Debug::LogError("The wait condition of routine '{}' failed: {}", e.name, ex.what());
            e.stopped = true;
        } catch (...) {
            Debug::LogError("The wait condition of routine '{}' failed", e.name);
            e.stopped = true;
        }
        e.running = false;
        if (e.stopped) {
            Finish(e);
            continue;
        }
        if (due) Resume(e);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!_dirty) return;
    for (const auto& e : _entries)
        if (e->running) return;  // never while a routine is on the stack
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->done; });
    _dirty = false;
}

}  // namespace engine
