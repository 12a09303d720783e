#pragma once
// The routines of a world: started on a component, resumed once a frame (after Update) in the
// order they were started when what they wait for is over, and ended with their component.
// Ending a routine destroys its coroutine frame, so its locals (and whatever it was waiting
// on, such as the routines of a WaitForAll) end with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;

// Where the world's clocks stand when the routines are resumed.
struct RoutineClock {
    int64_t frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; an empty handle when it has no frame.
    RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    void Stop(RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Resumes every routine whose wait is over.
    void ResumeDue(const RoutineClock& clock);
    // Forgets the routines that have ended (never while one of them runs).
    void Compact();
    // Destroys every routine's frame.
    void DestroyAll();

    // Whether a routine suspended with this promise may go on.
    static bool WaitIsOver(const Routine::promise_type& p, const RoutineClock& clock);

private:
    struct Entry;
    void Resume(Entry& e);
    void Finish(Entry& e);

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    bool _dirty = false;
};

}  // namespace engine
