/*
 * Sets up the remote numbers, checks them as they are read and measures the ad delays against the
 * clock. Initialize registers the defaults, starts both delays and begins one fetch; FetchComplete
 * activates what arrived, settles the run's task and posts the interstitial decision to the main
 * thread. Reads of a number go through ReadValue, which swaps unusable prices and delays for
 * defaults. One mutex guards the members, and the run counter lets work begun before a Shutdown
 * recognise that it is stale.
 */
#include "game/services/RemoteValues.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "game/core/GameConstants.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/MainThreadQueue.h"

#include <chrono>
#include <cmath>
#include <utility>

#include <fmt/format.h>

namespace game {

using platform::FetchFailureReason;
using platform::LastFetchStatus;
using platform::RemoteConfigService;
using platform::RemoteConfigValue;

namespace {

constexpr std::string_view kRewardAdInStoreDelay = "RewardAdInStoreDelay";
constexpr std::string_view kEnableAdsAfterDays = "EnableAdsAfterDays";
constexpr std::string_view kNormalAdTimeDelay = "NormalAdTimeDelay";
constexpr double kSecondsPerDay = 86400.0;

DateTime UtcNow() {
    return DateTime::FromUtcTicks(DateTime::Now().UtcTicks(), 0);
}

// A service time in the player's current offset, for the log.
std::string FormatServiceTime(platform::RemoteClock::time_point time) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
    const int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    return RemoteValues::FormatDateTime(DateTime::FromUtcTicks(ticks, DateTime::Now().OffsetMinutes));
}

// Finds nothing for a key outside the table, such as "ManagerPrice17"; ReadValue then falls back
// on an empty RemoteConfigValue.
std::optional<int32_t> DefaultFor(std::string_view key) {
    for (const auto& d : RemoteValues::Defaults)
        if (d.key == key) return d.value;
    return std::nullopt;
}

}  // namespace

RemoteValues& RemoteValues::Instance() {
    // Look-up and creation happen under one lock, so two threads asking first cannot each register
    // an object.
    static std::mutex creating;
    std::lock_guard lock(creating);
    if (RemoteValues* values = engine::Services::Get<RemoteValues>()) return *values;
    // Constructor and destructor are private, which rules out make_shared and the default deleter.
    // The lambda may call delete because it is written inside a member. Ownership by a shared_ptr
    // is also what makes weak_from_this work in Initialize and FetchComplete.
    std::shared_ptr<RemoteValues> values(new RemoteValues, [](RemoteValues* v) { delete v; });
    engine::Services::Set(values);
    return *values;
}

void RemoteValues::ResetForTests() {
    Shutdown();
}

void RemoteValues::Shutdown() {
    auto& self = Instance();
    std::shared_ptr<RemoteConfigService> old;
    {
        std::lock_guard lock(self._mutex);
        // This reference keeps the service alive through the Reset below, so that it is not
        // destroyed while the mutex is held.
        old = engine::Services::Share<RemoteConfigService>();
        engine::Services::Reset<RemoteConfigService>();
        self.is_initialized = false;
        // Continuations and posted writes that captured the earlier number now fail their
        // comparison and change nothing.
        ++self._run;
        self._fetch = {};
        self._activated = {};
        self._time1ForAds = {};
        self._time1ForNormalAds = {};
        self._appLaunchDate = {};
    }
    // Outside the lock: the service's worker may be calling back in here while it stops.
    old.reset();
}

RemoteValues::~RemoteValues() {
    // The service belongs to the locator; a fetch still running ends without reaching back here.
    std::lock_guard lock(_mutex);
    ++_run;
}

// The look-up and the creation share the lock, so concurrent callers get the same service. The
// mutex is not recursive: call this only while not holding it.
std::shared_ptr<RemoteConfigService> RemoteValues::Service() {
    std::lock_guard lock(_mutex);
    auto service = engine::Services::Share<RemoteConfigService>();
    if (!service) {
        service = std::make_shared<platform::DesktopRemoteConfig>();
        engine::Services::Set<RemoteConfigService>(service);
    }
    return service;
}

void RemoteValues::Initialize() {
    const auto service = Service();
    uint64_t run = 0;
    {
        std::lock_guard lock(_mutex);
        // Tested and set under one lock, so of two simultaneous calls only one goes on to fetch.
        if (is_initialized) return;
        is_initialized = true;
        run = _run;
    }

    platform::RemoteDefaults defaults;
    defaults.reserve(Defaults.size());
    for (const auto& d : Defaults)
        defaults.emplace_back(std::string(d.key), RemoteConfigValue::Number(d.value));
    service->SetDefaults(defaults);

    setTime1ForAds();
    setTime1ForNormalAds();

    log("Fetching data...");
    const platform::FetchTask task = service->FetchAsync(std::chrono::seconds(0));
    {
        std::lock_guard lock(_mutex);
        _fetch = task;
    }
    // Weak: the service holds the task, and the task its continuation.
    std::weak_ptr<RemoteConfigService> weak = service;
    // The run number travels with the continuation so that FetchComplete can compare it. If either
    // object is gone by then, nothing is done and the Activated task is not settled from here.
    task.ContinueWith([self = weak_from_this(), weak, run](const platform::FetchTask& t) {
        if (auto me = self.lock())
            if (auto s = weak.lock()) me->FetchComplete(t, s, run);
    });

    // A damaged first-launch date would keep interstitials off for ever: it is replaced.
    if (!ReadDatePref(Prefs::appLaunchDate.key)) {
        if (engine::PlayerPrefs::HasKey(Prefs::appLaunchDate.key))
            log("The unreadable first-launch date is replaced by the current date-time");
        engine::PlayerPrefs::SetString(Prefs::appLaunchDate.key, FormatDateTime(DateTime::Now()));
    }
    log("initailizing removt..");
}

bool RemoteValues::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return is_initialized;
}

// The task's own outcome is only logged; the status in the service's Info decides what happens. A
// pending status leaves Activated unsettled, a failure settles it with an error and leaves
// "EnableAds" as it was, and success goes on to activation.
void RemoteValues::FetchComplete(const platform::FetchTask& task,
                                 const std::shared_ptr<RemoteConfigService>& service, uint64_t run) {
    engine::TaskSource<bool> activated;
    {
        std::lock_guard lock(_mutex);
        if (run != _run) return;
        // Copied under the lock and settled after it is released, so code woken by the result can
        // call the locking getters.
        activated = _activated;
    }
    if (task.IsCanceled())
        log("Fetch canceled.");
    else if (task.IsFaulted())
        log("Fetch encountered an error.");
    else if (task.IsCompleted())
        log("Fetch completed successfully!");

    const platform::FetchInfo info = service->Info();
    switch (info.status) {
        case LastFetchStatus::Pending:
            log("Latest Fetch call still pending.");
            return;
        case LastFetchStatus::Failure:
            if (info.failureReason == FetchFailureReason::Throttled)
                log("Fetch throttled until " + FormatServiceTime(info.throttledEndTime));
            else if (info.failureReason == FetchFailureReason::Error)
                log("Fetch failed for unknown reason");
            activated.SetError("the fetch failed; the defaults stay");
            return;
        case LastFetchStatus::Success:
            break;
    }

    // Activation comes before the result, so a routine waiting on Activated finds the fetched
    // values in place. The day limit read below comes from them too.
    service->ActivateFetched();
    activated.SetResult(true);
    log(fmt::format("Remote data loaded and ready (last fetch time {}).", FormatServiceTime(info.fetchTime)));
    const double days = ReadValue(*service, kEnableAdsAfterDays).DoubleValue();
    // With a limit of 2 and a first launch 36 hours ago, 1.5 days have passed, so 2 <= 1.5 fails
    // and 0 is stored. At 48 hours it becomes 1.
    const int32_t enableAds = DaysPastOn(days) ? 1 : 0;
    // The preference store belongs to the main thread.
    platform::MainThreadQueue::Post([self = weak_from_this(), run, enableAds] {
        const auto me = self.lock();
        if (!me) return;
        {
            std::lock_guard lock(me->_mutex);
            // Checked a second time because a Shutdown may fall between posting this work and the
            // main thread running it.
            if (run != me->_run) return;
        }
        engine::PlayerPrefs::SetInt(Prefs::enableAds.key, enableAds);
    });
}

RemoteConfigValue RemoteValues::getRemoteValue(std::string_view key) {
    return ReadValue(*Service(), key);
}

RemoteConfigValue RemoteValues::ReadValue(RemoteConfigService& service, std::string_view key, bool quiet) {
    RemoteConfigValue value = service.GetValue(key);
    if (!quiet) log(fmt::format("Getting Remote Value for Key: {} Value:{}", key, value.StringValue()));
    // A negative price would pay the player for a hire; a negative delay would let every check
    // pass at once. Both read as the key's default.
    const bool price = key.substr(0, ManagerPricePrefix.size()) == ManagerPricePrefix;
    // Only these three keys and the manager prices are checked; a value under another key is
    // returned as the service gave it.
    const bool delay =
        key == kRewardAdInStoreDelay || key == kNormalAdTimeDelay || key == kEnableAdsAfterDays;
    if (!price && !delay) return value;
    const double number = value.DoubleValue();
    // Zero passes, being the default price of the first two managers; NaN and the infinities do
    // not. A "ManagerPrice3" of -5 is replaced by 40.
    if (std::isfinite(number) && number >= 0.0) return value;
    const auto fallback = DefaultFor(key);
    RemoteConfigValue replacement =
        fallback ? RemoteConfigValue::Number(*fallback, RemoteConfigValue::Source::Default)
                 : RemoteConfigValue{};
    if (!quiet)
        log(fmt::format("The value {} of {} is not a {}; {} is used instead", value.StringValue(), key,
                        price ? "price" : "delay", replacement.DoubleValue()));
    return replacement;
}

// Changes nothing: the delay is restarted only by isDealayCompleteForAds. A clock set back also
// answers true, so that the caller goes on to the full check, which then restarts the delay.
bool RemoteValues::AdsDelayMayBeOver() {
    const double elapsed = ElapsedSinceUtc(Time1ForAds());
    return elapsed < 0.0 || elapsed > ReadValue(*Service(), kRewardAdInStoreDelay, true).DoubleValue();
}

double RemoteValues::ElapsedSinceUtc(const DateTime& start) const {
    return DateTime::SecondsBetween(start, DateTime::Now());
}

bool RemoteValues::isDealayCompleteForAds() {
    const double elapsed = ElapsedSinceUtc(Time1ForAds());
    log(fmt::format("Value for Ad Delay is:{}", getRemoteValue(kRewardAdInStoreDelay).DoubleValue()));
    log(fmt::format("Value for SecondsPassed is: {}", elapsed));
    if (elapsed < 0.0) {
        // The clock went back: waiting for it to catch up could take days.
        log("The clock is earlier than the start of the ad delay; the delay starts again");
        setTime1ForAds();
        return false;
    }
    // Strictly more: with a delay of 25, exactly 25 seconds still answers false. A true answer
    // moves the start to now, so it is given once per delay, and asking again at once normally
    // gives false.
    if (elapsed > getRemoteValue(kRewardAdInStoreDelay).DoubleValue()) {
        setTime1ForAds();
        return true;
    }
    return false;
}

bool RemoteValues::isDealayCompleteForNormalAds() {
    // The start comes from the preference, not from the member that setTime1ForNormalAds also
    // fills.
    const auto start = ReadDatePref(Prefs::time1ForNormalAds.key);
    // A missing or unreadable start counts as zero seconds passed. Delays are never below zero
    // after ReadValue, so the answer is false, and it stays false until setTime1ForNormalAds
    // writes a start.
    const double elapsed = start ? ElapsedSinceUtc(*start) : 0.0;
    log(fmt::format("Value for Normal_Ad Delay is:{}", getRemoteValue(kNormalAdTimeDelay).DoubleValue()));
    log(fmt::format("Value for SecondsPassed is: {}", elapsed));
    if (elapsed < 0.0) {
        log("The clock is earlier than the start of the interstitial delay; the delay starts again");
        setTime1ForNormalAds();
        return false;
    }
    if (elapsed > getRemoteValue(kNormalAdTimeDelay).DoubleValue()) {
        setTime1ForNormalAds();
        return true;
    }
    return false;
}

bool RemoteValues::DaysPast(double days) {
    return DaysPastOn(days);
}

bool RemoteValues::DaysPastOn(double days) {
    const DateTime now = DateTime::Now();
    // Without a readable date the launch is taken to be now, so no time has passed and only a
    // limit of 0 or less is met. This also covers a fetch that ends before Initialize has written
    // the first date.
    const DateTime launch = ReadDatePref(Prefs::appLaunchDate.key).value_or(now);
    {
        std::lock_guard lock(_mutex);
        _appLaunchDate = launch;
    }
    // The fraction is kept: 36 hours give 1.5, not 1. A launch date in the future gives a negative
    // number, which is logged and fails a limit of 0 or more.
    const double passed = DateTime::SecondsBetween(launch, now) / kSecondsPerDay;
    if (passed < 0.0) log("The clock is earlier than the first-launch date");
    return days <= passed;
}

void RemoteValues::setTime1ForAds() {
    const DateTime now = UtcNow();
    std::lock_guard lock(_mutex);
    _time1ForAds = now;
}

// Sets the start twice: the member for Time1ForNormalAds, and the preference that the delay check
// reads. The lock covers the member only and is released before the preference is written.
void RemoteValues::setTime1ForNormalAds() {
    const DateTime now = UtcNow();
    {
        std::lock_guard lock(_mutex);
        _time1ForNormalAds = now;
    }
    engine::PlayerPrefs::SetString(Prefs::time1ForNormalAds.key, FormatDateTime(now));
}

void RemoteValues::log(std::string_view msg) {
    engine::Debug::Log("RemoteConfig::{}", msg);
}

// Like the other getters, returns a copy taken under the lock, so it must not be called with the
// mutex held.
DateTime RemoteValues::Time1ForAds() const {
    std::lock_guard lock(_mutex);
    return _time1ForAds;
}

DateTime RemoteValues::Time1ForNormalAds() const {
    std::lock_guard lock(_mutex);
    return _time1ForNormalAds;
}

DateTime RemoteValues::AppLaunchDate() const {
    std::lock_guard lock(_mutex);
    return _appLaunchDate;
}

// The task belongs to the current run. Shutdown replaces the source, so a caller that waits across
// a reset has to ask again for the new run's task.
engine::Task<bool> RemoteValues::Activated() const {
    std::lock_guard lock(_mutex);
    return _activated.GetTask();
}

platform::FetchTask RemoteValues::LastFetch() const {
    std::lock_guard lock(_mutex);
    return _fetch;
}

std::optional<DateTime> RemoteValues::ReadDatePref(std::string_view key) {
    // An absent key is an ordinary case and returns without a log line; only text that is present
    // but unreadable is reported.
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    auto parsed = ParseDateTime(text);
    if (!parsed)
        log(fmt::format("The preference {} holds \"{}\", not a date-time; it counts as absent", key, text));
    return parsed;
}

std::string RemoteValues::FormatDateTime(const DateTime& time) {
    return time.ToIso8601();
}

std::optional<DateTime> RemoteValues::ParseDateTime(std::string_view text) {
    return DateTime::FromIso8601(text);
}

}  // namespace game
