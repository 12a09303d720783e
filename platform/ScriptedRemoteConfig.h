#pragma once
// A remote configuration service driven by a test: it says how the next fetch will end, and the
// fetch ends only when the test calls CompleteFetch (on whichever thread the test chooses, so a
// worker thread can be played too). Without a script a fetch succeeds with no values.
#include "platform/RemoteConfig.h"
#include "platform/RemoteConfigTables.h"

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class ScriptedRemoteConfig : public RemoteConfigService {
public:
    // The next fetch succeeds with these values.
    void SucceedNext(RemoteValueMap values);
    // The next fetch fails for this reason.
    void FailNext(FetchFailureReason reason, std::string reasonText = "scripted failure",
                  RemoteClock::time_point throttledEndTime = {});
    // The next fetch's task ends this way while the status stays pending.
    void LeavePendingNext(TaskState taskEnd);

    // Ends the running fetch as scripted and runs its continuations on this thread; false when
    // no fetch runs.
    bool CompleteFetch();
    // The fetch time reported by a success.
    void SetNow(RemoteClock::time_point now);

    int FetchCount() const;
    std::chrono::seconds LastCacheExpiration() const;
    RemoteDefaults RegisteredDefaults() const;

    void SetDefaults(const RemoteDefaults& defaults) override;
    FetchTask FetchAsync(std::chrono::seconds cacheExpiration) override;
    FetchInfo Info() const override;
    bool ActivateFetched() override;
    RemoteConfigValue GetValue(std::string_view key) const override;

private:
    enum class Outcome { Success, Failure, Pending };

    mutable std::mutex _mutex;
    Outcome _outcome = Outcome::Success;
    RemoteValueMap _values;
    FetchFailureReason _reason = FetchFailureReason::Invalid;
    std::string _reasonText;
    RemoteClock::time_point _throttledEnd{};
    TaskState _pendingTaskEnd = TaskState::Completed;
    RemoteClock::time_point _now = RemoteClock::time_point{} + std::chrono::hours(24 * 365 * 56);
    int _fetchCount = 0;
    std::chrono::seconds _lastCacheExpiration{-1};
    RemoteDefaults _defaults;
    RemoteConfigTables _tables;
};

}  // namespace platform
