/*
 * Posted work gathers in one process-wide queue behind a mutex, and Drain swaps the whole queue
 * into a local batch before running it. Because the lock is held only for the swap, work may
 * itself call Post; the new item lands in the emptied queue and stays for the following Drain.
 */
#include "platform/MainThreadQueue.h"

#include "engine/Debug.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

namespace platform {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

Queue& TheQueue() {
    // Built on first use, which the language makes thread-safe, so a Post during start-up finds it
    // ready.
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        auto& q = TheQueue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Debug::LogError("A main-thread task failed: {}", e.what());
        } catch (...) {
            engine::Debug::LogError("A main-thread task failed");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

}  // namespace platform
