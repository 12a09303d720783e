#pragma once
// The state every remote configuration service keeps: the defaults, the values fetched but not
// yet activated, the active values and the outcome of the last fetch, behind one lock. The
// services decide how a fetch gets its values; this class does the bookkeeping around it, so
// that all of them answer the same way.
#include "platform/FetchTask.h"
#include "platform/RemoteConfig.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RemoteConfigTables {
public:
    void SetDefaults(const RemoteDefaults& defaults);
    std::optional<RemoteConfigValue> DefaultOf(std::string_view key) const;
    RemoteConfigValue Get(std::string_view key) const;
    bool Activate();
    FetchInfo Info() const;

    // A key whose value is not of its default's form (a text for a number); empty when none.
    std::string FirstMismatch(const RemoteValueMap& values) const;

    struct Begun {
        FetchTask task;
        bool mustFetch = false;  // false: the task is a running fetch or a cached answer
    };
    // A running fetch is returned as it is; a successful fetch younger than cacheExpiration
    // gives a completed task; otherwise the status turns pending and a new task is returned.
    Begun BeginFetch(std::chrono::seconds cacheExpiration, RemoteClock::time_point now);

    // Each ends the running fetch (nothing happens without one) and runs the task's
    // continuations on this thread, outside the lock. The values stay until activated.
    void EndWithSuccess(RemoteValueMap values, RemoteClock::time_point fetchTime);
    // Logs the reason; every value stays as it was.
    void EndWithFailure(FetchFailureReason reason, std::string reasonText,
                        RemoteClock::time_point throttledEndTime = {});
    // Ends the task while the status stays as it is (a scripted service's odd cases).
    void EndTaskOnly(TaskState state);
    bool FetchRunning() const;

private:
    void Finish(TaskState state, std::unique_lock<std::mutex>& lock);

    mutable std::mutex _mutex;
    RemoteValueMap _defaults;
    RemoteValueMap _active;
    std::optional<RemoteValueMap> _fetched;
    FetchInfo _info;
    std::optional<FetchTaskSource> _running;
};

}  // namespace platform
