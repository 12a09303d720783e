/*
 * Values move through three maps: a successful fetch fills the fetched one, Activate moves that
 * into the active one, and Get looks there before the defaults. BeginFetch opens at most one
 * running fetch, and the End methods record its outcome and hand over to Finish. One mutex guards
 * all of it and is released before a task's continuations run, so these can call back in.
 */
#include "platform/RemoteConfigTables.h"

#include "engine/Debug.h"

#include <utility>

#include <fmt/format.h>

namespace platform {

void RemoteConfigTables::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(_mutex);
    // The new list replaces the old one whole, so a key it no longer names loses its default.
    _defaults.clear();
    for (const auto& [key, value] : defaults)
        _defaults.insert_or_assign(key, value.WithSource(RemoteConfigValue::Source::Default));
}

std::optional<RemoteConfigValue> RemoteConfigTables::DefaultOf(std::string_view key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return std::nullopt;
}

RemoteConfigValue RemoteConfigTables::Get(std::string_view key) const {
    std::lock_guard lock(_mutex);
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
    return {};
}

bool RemoteConfigTables::Activate() {
    std::lock_guard lock(_mutex);
    if (!_fetched) return false;
    // The active map is replaced, not merged: a key absent from the new fetch falls back to its
    // default, not to its earlier remote value. The reset is needed because a moved-from optional
    // still holds a value, and a second call would activate it.
    _active = std::move(*_fetched);
    _fetched.reset();
    return true;
}

FetchInfo RemoteConfigTables::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

std::string RemoteConfigTables::FirstMismatch(const RemoteValueMap& values) const {
    std::lock_guard lock(_mutex);
    for (const auto& [key, value] : values) {
        auto it = _defaults.find(key);
        // A key without a default has no form to compare with and is passed over.
        if (it == _defaults.end()) continue;
        if (it->second.IsNumber() != value.IsNumber() || it->second.IsText() != value.IsText()) return key;
    }
    return {};
}

RemoteConfigTables::Begun RemoteConfigTables::BeginFetch(std::chrono::seconds cacheExpiration,
                                                         RemoteClock::time_point now) {
    std::lock_guard lock(_mutex);
    if (_running) return {_running->Task(), false};
    // The status counts as well as the time: after a failure fetchTime still holds the older
    // success, yet the next request must fetch. With a success at 12:00 and an expiration of 3600
    // s, a request at 12:30 gets the cached answer and one at 13:00 fetches, as does an expiration
    // of zero.
    const bool hadSuccess =
        _info.status == LastFetchStatus::Success && _info.fetchTime != RemoteClock::time_point{};
    if (hadSuccess && cacheExpiration.count() > 0 && now - _info.fetchTime < cacheExpiration) {
        FetchTaskSource cached;
        cached.Finish(TaskState::Completed);
        return {cached.Task(), false};
    }
    _running.emplace();
    _info.status = LastFetchStatus::Pending;
    return {_running->Task(), true};
}

void RemoteConfigTables::EndWithSuccess(RemoteValueMap values, RemoteClock::time_point fetchTime) {
    std::unique_lock lock(_mutex);
    if (!_running) return;
    for (auto& [key, value] : values) value = value.WithSource(RemoteConfigValue::Source::Remote);
    // Replaces an earlier fetch that was never activated.
    _fetched = std::move(values);
    _info.status = LastFetchStatus::Success;
    _info.failureReason = FetchFailureReason::Invalid;
    _info.reasonText.clear();
    _info.fetchTime = fetchTime;
    Finish(TaskState::Completed, lock);
}

void RemoteConfigTables::EndWithFailure(FetchFailureReason reason, std::string reasonText,
                                        RemoteClock::time_point throttledEndTime) {
    std::unique_lock lock(_mutex);
    if (!_running) return;
    engine::Debug::LogWarning("RemoteConfig::The fetch failed ({}): {}", ToString(reason), reasonText);
    _info.status = LastFetchStatus::Failure;
    _info.failureReason = reason;
    _info.reasonText = std::move(reasonText);
    if (reason == FetchFailureReason::Throttled) _info.throttledEndTime = throttledEndTime;
    Finish(TaskState::Faulted, lock);
}

void RemoteConfigTables::EndTaskOnly(TaskState state) {
    std::unique_lock lock(_mutex);
    // Running is turned away here because Finish would empty _running while the source refused to
    // end, leaving a task that never ends.
    if (!_running || state == TaskState::Running) return;
    Finish(state, lock);
}

bool RemoteConfigTables::FetchRunning() const {
    std::lock_guard lock(_mutex);
    return _running.has_value();
}

// Needs the lock held and a fetch running. _running is emptied before the task ends, so a
// continuation that asks for another fetch doesn't get this one back; the unlock comes first
// because the mutex is not recursive.
void RemoteConfigTables::Finish(TaskState state, std::unique_lock<std::mutex>& lock) {
    FetchTaskSource source = std::move(*_running);
    _running.reset();
    lock.unlock();
    source.Finish(state);
}

}  // namespace platform
