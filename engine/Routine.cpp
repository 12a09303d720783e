#include "engine/Routine.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {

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
    p.suspendedFrame = w ? w->frameCount() : 0;
    if (!w) return;
    if (kind == WaitKind::GameTime) p.waitTarget = w->gameTime() + seconds;
    if (kind == WaitKind::RealTime) p.waitTarget = w->realTime() + seconds;
}
}  // namespace detail

}  // namespace engine
