#pragma once
// The game's remotely tuned numbers: the two ad delays, the days before interstitials start
// and the first-level prices of the sixteen managers. Initialize registers the built-in
// defaults and starts one fetch; a successful fetch decides whether interstitials are enabled
// and stores that in the preference "EnableAds" for the main screen.
//
// The fetch ends on the service's worker thread. Its preference write is handed to the main
// thread through platform::MainThreadQueue, so it lands when the front-end drains that queue.
//
// Date-times in the preferences are ISO 8601 texts with their UTC offset, to the second
// ("2026-12-23T04:10:00+01:00"); an unreadable one counts as absent.
#include "engine/Task.h"
#include "game/core/DateTime.h"
#include "platform/FetchTask.h"
#include "platform/RemoteConfig.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class RemoteValues : public std::enable_shared_from_this<RemoteValues> {
public:
    struct Default {
        std::string_view key;
        int32_t value;
    };
    // Registered in this order.
    static constexpr std::array<Default, 19> Defaults = {{
        {"RewardAdInStoreDelay", 25},  // seconds between two offers of the store's free-cash video
        {"EnableAdsAfterDays", 2},     // days after the first launch before interstitials
        {"NormalAdTimeDelay", 60},     // seconds between two interstitials after closing dialogs
        {"ManagerPrice1", 0},         {"ManagerPrice2", 0},    {"ManagerPrice3", 40},
        {"ManagerPrice4", 60},        {"ManagerPrice5", 80},   {"ManagerPrice6", 100},
        {"ManagerPrice7", 130},       {"ManagerPrice8", 160},  {"ManagerPrice9", 200},
        {"ManagerPrice10", 240},      {"ManagerPrice11", 290}, {"ManagerPrice12", 360},
        {"ManagerPrice13", 430},      {"ManagerPrice14", 500}, {"ManagerPrice15", 560},
        {"ManagerPrice16", 600},
    }};
    // A manager's price key is this followed by the manager's identifier.
    static constexpr std::string_view ManagerPricePrefix = "ManagerPrice";

    // The one on engine::Services, put there on first use; the work of a fetch still running
    // holds it only weakly, so a test's ServiceScope may take it away.
    static RemoteValues& Instance();

    // The service is engine::Services' RemoteConfigService, set before Initialize; without one
    // the desktop one is made on first need (from DesktopRemoteConfig::DefaultLocation()).
    // Forgets the run: not initialized, no service, delay starts cleared. A fetch still running
    // for the old run changes nothing when it ends.
    static void ResetForTests();
    // At the game's quit, before static destruction: stops a running fetch and waits for its
    // worker, so no transfer is left inside the TLS library when its exit-time clean-up runs.
    static void Shutdown();

    // Once per run: defaults, both delay starts, the fetch, the first-launch date.
    void Initialize();
    bool IsInitialized() const;

    // The service's current value. A manager price or an ad delay (including the days before
    // interstitials) below zero or not finite reads as that key's default (0 for a key without
    // one), with a log line.
    platform::RemoteConfigValue getRemoteValue(std::string_view key);

    // True, and the delay starts again, when more than "RewardAdInStoreDelay" seconds have
    // passed since its start.
    bool isDealayCompleteForAds();
    // Whether isDealayCompleteForAds would find the delay over or the clock set back, asked
    // without its log lines: a check repeated every half second asks this first.
    bool AdsDelayMayBeOver();
    // The same for interstitials, with "NormalAdTimeDelay" and the start kept in the
    // preference "Time1ForNormalAds".
    bool isDealayCompleteForNormalAds();
    // True when at least `days` days (with fraction) have passed since "AppLaunchDate".
    bool DaysPast(double days);

    void setTime1ForAds();
    void setTime1ForNormalAds();

    static void log(std::string_view msg);

    // In-memory delay starts (UTC) and the first-launch date as last read.
    DateTime Time1ForAds() const;
    DateTime Time1ForNormalAds() const;
    DateTime AppLaunchDate() const;
    // The fetch Initialize started (invalid before).
    platform::FetchTask LastFetch() const;
    // This run's answer, for a routine to wait for: true once fetched values are active, an
    // error when the fetch failed, abandoned when the run is reset before either.
    engine::Task<bool> Activated() const;

    // The preference text of a date-time, and back; nullopt when the text is not one.
    static std::string FormatDateTime(const DateTime& time);
    static std::optional<DateTime> ParseDateTime(std::string_view text);

private:
    RemoteValues() = default;
    // A game that never called Shutdown still stops its fetch here.
    ~RemoteValues();

    std::shared_ptr<platform::RemoteConfigService> Service();
    platform::RemoteConfigValue ReadValue(platform::RemoteConfigService& service, std::string_view key,
                                          bool quiet = false);
    double ElapsedSinceUtc(const DateTime& start) const;
    bool DaysPastOn(double days);
    // A date-time preference; nullopt when absent or unreadable (logged).
    static std::optional<DateTime> ReadDatePref(std::string_view key);
    void FetchComplete(const platform::FetchTask& task,
                       const std::shared_ptr<platform::RemoteConfigService>& service, uint64_t run);

    mutable std::mutex _mutex;
    bool is_initialized = false;
    // Counts resets, so that work of an earlier run can tell it is stale.
    uint64_t _run = 0;
    platform::FetchTask _fetch;
    engine::TaskSource<bool> _activated;
    DateTime _time1ForAds{};
    DateTime _time1ForNormalAds{};
    DateTime _appLaunchDate{};
};

}  // namespace game
