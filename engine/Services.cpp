/*
 * Holds the services in one vector of shared pointers behind a mutex, each type's slot being the
 * id it drew on first use. Ids only count up and the vector grows on demand, so an id past its end
 * means no service.
 */
#include "engine/Services.h"

#include <atomic>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    Services::Snapshot slots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::size_t Services::NextId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::shared_ptr<void> Services::Find(std::size_t id) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return id < r.slots.size() ? r.slots[id] : nullptr;
}

// The service replaced is released outside the lock: its destructor may reach for another.
void Services::Put(std::size_t id, std::shared_ptr<void> service) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (id >= r.slots.size()) r.slots.resize(id + 1);
    // The old service moves into the parameter, which outlives the local lock guard.
    r.slots[id].swap(service);
}

void Services::PutIf(std::size_t id, const void* current, std::shared_ptr<void> service) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (id >= r.slots.size() || r.slots[id].get() != current) return;
    r.slots[id].swap(service);
}

void Services::ResetAll() {
    // Dropping all slots leaves the types' ids valid; Put grows the vector again.
    Restore({});
}

Services::Snapshot Services::Save() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.slots;
}

void Services::Restore(Snapshot snapshot) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.slots.swap(snapshot);
}

}  // namespace engine
