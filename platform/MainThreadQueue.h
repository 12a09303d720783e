#pragma once
// Work handed to the main thread by other threads (the remote fetch's continuation). The
// front-end drains the queue once per frame, on the main thread, before the frame's updates.
#include <cstddef>
#include <functional>

namespace platform {

class MainThreadQueue {
public:
    // From any thread.
    static void Post(std::function<void()> work);
    // On the main thread: runs, in the order posted, the work posted before the call; work posted
    // meanwhile waits for the next drain. A task that throws is logged and the others still run.
    // Returns how many ran.
    static std::size_t Drain();
    static std::size_t Pending();
};

}  // namespace platform
