/*
 * Plays a fetch by hand: FetchAsync opens a task in the tables and starts no work, and
 * CompleteFetch later ends it with the scripted outcome. The script is read at CompleteFetch, so
 * it can still be changed while the fetch runs. This class's mutex guards the script and the
 * records of calls; the tables have their own, and the two are never held together.
 */
#include "platform/ScriptedRemoteConfig.h"

#include <utility>

namespace platform {

void ScriptedRemoteConfig::SucceedNext(RemoteValueMap values) {
    std::lock_guard lock(_mutex);
    _outcome = Outcome::Success;
    _values = std::move(values);
}

void ScriptedRemoteConfig::FailNext(FetchFailureReason reason, std::string reasonText,
                                    RemoteClock::time_point throttledEndTime) {
    std::lock_guard lock(_mutex);
    _outcome = Outcome::Failure;
    _reason = reason;
    _reasonText = std::move(reasonText);
    _throttledEnd = throttledEndTime;
}

void ScriptedRemoteConfig::LeavePendingNext(TaskState taskEnd) {
    std::lock_guard lock(_mutex);
    _outcome = Outcome::Pending;
    _pendingTaskEnd = taskEnd;
}

bool ScriptedRemoteConfig::CompleteFetch() {
    if (!_tables.FetchRunning()) return false;
    std::unique_lock lock(_mutex);
    const Outcome outcome = _outcome;
    // Copied, not moved: the script stays in force for later fetches until another one is set.
    RemoteValueMap values = _values;
    const FetchFailureReason reason = _reason;
    std::string reasonText = _reasonText;
    const auto throttledEnd = _throttledEnd;
    const TaskState pendingEnd = _pendingTaskEnd;
    const auto now = _now;
    // The continuations may call back into this service.
    lock.unlock();
    switch (outcome) {
        case Outcome::Success:
            _tables.EndWithSuccess(std::move(values), now);
            break;
        case Outcome::Failure:
            _tables.EndWithFailure(reason, std::move(reasonText), throttledEnd);
            break;
        case Outcome::Pending:
            // The status stays Pending with no fetch running, so the next FetchAsync opens a new
            // one instead of giving a cached answer.
            _tables.EndTaskOnly(pendingEnd);
            break;
    }
    return true;
}

void ScriptedRemoteConfig::SetNow(RemoteClock::time_point now) {
    std::lock_guard lock(_mutex);
    _now = now;
}

int ScriptedRemoteConfig::FetchCount() const {
    std::lock_guard lock(_mutex);
    return _fetchCount;
}

std::chrono::seconds ScriptedRemoteConfig::LastCacheExpiration() const {
    std::lock_guard lock(_mutex);
    return _lastCacheExpiration;
}

RemoteDefaults ScriptedRemoteConfig::RegisteredDefaults() const {
    std::lock_guard lock(_mutex);
    return _defaults;
}

void ScriptedRemoteConfig::SetDefaults(const RemoteDefaults& defaults) {
    {
        std::lock_guard lock(_mutex);
        // Keeps the list as given, order and repeated keys included, which the tables' map would
        // lose.
        _defaults = defaults;
    }
    _tables.SetDefaults(defaults);
}

FetchTask ScriptedRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    RemoteClock::time_point now;
    {
        std::lock_guard lock(_mutex);
        // Counts every request, also one answered by the running fetch or from the cache.
        ++_fetchCount;
        _lastCacheExpiration = cacheExpiration;
        now = _now;
    }
    // The cache's age is measured on the scripted clock: after a success at T, SetNow(T + 11 h)
    // and an expiration of 12 h give a completed task, while T + 12 h opens a new fetch.
    return _tables.BeginFetch(cacheExpiration, now).task;
}

FetchInfo ScriptedRemoteConfig::Info() const {
    return _tables.Info();
}

bool ScriptedRemoteConfig::ActivateFetched() {
    return _tables.Activate();
}

RemoteConfigValue ScriptedRemoteConfig::GetValue(std::string_view key) const {
    return _tables.Get(key);
}

}  // namespace platform
