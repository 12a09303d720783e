/*
 * Plays whole runs of the game against the remote values, with a manual clock and an in-memory
 * preference store, so that every delay and date is exact. A run starts with Initialize, which
 * begins a fetch; the fetch ends on whichever thread completes it, and draining the main thread
 * queue applies what it handed over. Preferences outlive a run while the values and their service
 * do not, which is how the tests tell a restart from a first launch. The last fixture swaps the
 * scripted service for the desktop one and reads real documents from a scratch folder.
 */
#include "game/services/RemoteValues.h"

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/core/GameConstants.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/MainThreadQueue.h"
#include "platform/ScriptedRemoteConfig.h"
#include "tests/engine/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;
using engine::PlayerPrefs;
using platform::FetchFailureReason;
using platform::MainThreadQueue;
using platform::RemoteClock;
using platform::RemoteConfigValue;
using platform::RemoteValueMap;
using platform::ScriptedRemoteConfig;
using platform::TaskState;

constexpr int32_t kOffset = 60;  // the player's zone, +01:00

// The tick count becomes a duration whose period is one tick and is then cast to the resolution of
// the service's clock. Using UtcTicks removes the zone, so 04:10 at +01:00 arrives as 03:10 UTC.
platform::RemoteClock::time_point ServiceTime(const DateTime& t) {
    return RemoteClock::time_point{} +
           std::chrono::duration_cast<RemoteClock::duration>(
               std::chrono::duration<int64_t, std::ratio<1, DateTime::TicksPerSecond>>(t.UtcTicks()));
}

// A fresh preference store, a manual clock and a scripted service for every test.
class RemoteValuesTest : public ::testing::Test {
protected:
    // The store and the clock go in before NewRun, which reads the clock to set the service's
    // time.
    void SetUp() override {
        engine::Services::Set<engine::PreferenceStore>(std::make_shared<engine::MemoryPreferenceStore>());
        // Kept so that TearDown can put it back; the replacement below is only valid while this
        // fixture lives.
        _previousClock = engine::Services::Share<game::WallClock>();
        // The lambda captures the fixture and may be called from a worker thread that ends a
        // fetch, hence the lock around the read.
        engine::Services::Set<game::WallClock>(std::make_shared<game::FunctionWallClock>([this] {
            std::lock_guard lock(_clockMutex);
            return _now;
        }));
        // Runs whatever an earlier test left in the queue now, so it cannot be counted or applied
        // in this one.
        MainThreadQueue::Drain();
        NewRun();
    }

    // The values go first, and then the queue is drained while the fixture's clock and store are
    // still in place for the queued work. The clock must be replaced before the fixture is
    // destroyed, because its lambda points into it.
    void TearDown() override {
        RemoteValues::ResetForTests();
        MainThreadQueue::Drain();
        engine::Services::Set<game::WallClock>(_previousClock);
        engine::Services::Reset<engine::PreferenceStore>();
    }

    RemoteValues& Values() { return RemoteValues::Instance(); }

    // The next start of the game: the memory state is gone, the preferences stay.
    void NewRun() {
        // The reset comes before the new service is set, since it also clears the service in use,
        // as the data folder test at the end relies on.
        RemoteValues::ResetForTests();
        service = std::make_shared<ScriptedRemoteConfig>();
        // The service's time is set once per run and does not follow Advance. A test that advances
        // after NewRun moves the game's clock only.
        service->SetNow(ServiceTime(Now()));
        engine::Services::Set<platform::RemoteConfigService>(service);
    }

    DateTime Now() {
        std::lock_guard lock(_clockMutex);
        return _now;
    }
    // Accepts negative seconds, which sets the clock back. Rounding to the nearest tick keeps
    // steps such as 60.001 s from losing a tick to the binary fraction. Only the local ticks move;
    // the zone offset stays.
    void Advance(double seconds) {
        std::lock_guard lock(_clockMutex);
        _now.LocalTicks += static_cast<int64_t>(std::llround(seconds * DateTime::TicksPerSecond));
    }

    // Ends this run's fetch as scripted and applies what it handed to the main thread.
    void CompleteFetchAndDrain() {
        // A failed ASSERT returns from this helper only, so the calling test goes on after it.
        ASSERT_TRUE(service->CompleteFetch());
        MainThreadQueue::Drain();
    }

    // Tells a switch that was never written from one written as 0, which a plain read with a
    // fallback value would blur.
    std::optional<int32_t> EnableAds() {
        if (!PlayerPrefs::HasKey(Prefs::enableAds.key)) return std::nullopt;
        return PlayerPrefs::GetInt(Prefs::enableAds.key, -1);
    }

    // The same object the locator holds for the current run. NewRun replaces it, so outcomes must
    // be scripted after NewRun and before the fetch is completed.
    std::shared_ptr<ScriptedRemoteConfig> service;

private:
    std::mutex _clockMutex;
    // The same instant is 03:10:00 UTC, which is why expected texts below show 04:10 with +01:00
    // and 03:10 with +00:00.
    DateTime _now = DateTime::FromLocal(2026, 12, 23, 4, 10, 0, kOffset);
    std::shared_ptr<game::WallClock> _previousClock;
};

// ---------------------------------------------------------------------------------------------
// Defaults and start-up

TEST_F(RemoteValuesTest, AnswersTheDefaultsBeforeAnyFetch) {
    Values().Initialize();
    const auto registered = service->RegisteredDefaults();
    ASSERT_EQ(registered.size(), RemoteValues::Defaults.size());
    // Compares by position as well as by key, so the service must receive the defaults in the
    // order of the table.
    for (size_t i = 0; i < registered.size(); ++i) {
        SCOPED_TRACE(registered[i].first);
        EXPECT_EQ(registered[i].first, RemoteValues::Defaults[i].key);
        const RemoteConfigValue value = Values().getRemoteValue(RemoteValues::Defaults[i].key);
        EXPECT_DOUBLE_EQ(value.DoubleValue(), RemoteValues::Defaults[i].value);
        EXPECT_EQ(value.GetSource(), RemoteConfigValue::Source::Default);
    }
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice1").DoubleValue(), 0);
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice16").DoubleValue(), 600);
    // A manager outside 1 to 16 has no key: whatever the service answers for that.
    EXPECT_EQ(Values().getRemoteValue("ManagerPrice17"), RemoteConfigValue{});
    EXPECT_EQ(Values().getRemoteValue("ManagerPrice17").StringValue(), "");
}

// Nothing has been fetched, so the logged 40 is the registered default. The capture starts after
// Initialize to hold only what the lookup writes.
TEST_F(RemoteValuesTest, GettingAValueLogsKeyAndValue) {
    Values().Initialize();
    engine::LogCapture log;
    Values().getRemoteValue("ManagerPrice3");
    EXPECT_TRUE(log.Contains("RemoteConfig::Getting Remote Value for Key: ManagerPrice3 Value:40"));
}

// The second call must leave the fetch count and the log lines at one. An expiration of zero
// seconds asks the service for fresh values instead of stored ones. The launch date is written in
// the player's zone and the start of the interstitial delay in UTC; the two texts name the same
// instant.
TEST_F(RemoteValuesTest, InitializeRunsOncePerRunAndStartsOneFetchWithoutCache) {
    engine::LogCapture log;
    Values().Initialize();
    Values().Initialize();
    EXPECT_TRUE(Values().IsInitialized());
    EXPECT_EQ(service->FetchCount(), 1);
    EXPECT_EQ(service->LastCacheExpiration(), 0s);
    EXPECT_EQ(log.Count("RemoteConfig::Fetching data..."), 1u);
    EXPECT_EQ(log.Count("RemoteConfig::initailizing removt.."), 1u);
    EXPECT_EQ(PlayerPrefs::GetString(Prefs::appLaunchDate.key), "2026-12-23T04:10:00+01:00");
    EXPECT_EQ(PlayerPrefs::GetString(Prefs::time1ForNormalAds.key), "2026-12-23T03:10:00+00:00");
}

// Three days later the launch date is untouched, while the interstitial delay starts anew with
// each run: 23 December 03:10 UTC becomes 26 December 03:10 UTC.
TEST_F(RemoteValuesTest, FirstLaunchDateIsWrittenOnceAndKept) {
    Values().Initialize();
    NewRun();
    Advance(3 * 86400.0);
    Values().Initialize();
    EXPECT_EQ(PlayerPrefs::GetString(Prefs::appLaunchDate.key), "2026-12-23T04:10:00+01:00");
    EXPECT_EQ(PlayerPrefs::GetString(Prefs::time1ForNormalAds.key), "2026-12-26T03:10:00+00:00");
}

// ---------------------------------------------------------------------------------------------
// The two ad delays

enum class Check { StoreVideo, Interstitial };

// Asking is not a pure read: a true answer also starts that delay again, so a second call straight
// after it gives false.
bool Ask(RemoteValues& values, Check check) {
    return check == Check::StoreVideo ? values.isDealayCompleteForAds()
                                      : values.isDealayCompleteForNormalAds();
}

struct DelayCase {
    const char* name;
    Check check;
    // When empty, the defaults decide: 25 s for the store video and 60 s for the interstitial.
    std::optional<double> remoteDelay;  // fetched before asking
    double elapsed;
    bool expected;
};

class RemoteValuesDelay : public RemoteValuesTest, public ::testing::WithParamInterface<DelayCase> {};

// The fetch is completed without moving the clock, so the time since Initialize is exactly
// c.elapsed when the check is asked.
TEST_P(RemoteValuesDelay, PassesOnlyWhenMoreThanTheDelayHasElapsed) {
    const DelayCase& c = GetParam();
    if (c.remoteDelay) {
        const char* key = c.check == Check::StoreVideo ? "RewardAdInStoreDelay" : "NormalAdTimeDelay";
        service->SucceedNext({{key, RemoteConfigValue::Number(*c.remoteDelay)}});
    }
    Values().Initialize();
    CompleteFetchAndDrain();
    Advance(c.elapsed);
    EXPECT_EQ(Ask(Values(), c.check), c.expected);
}

// The comparison is strict: 25.0 s against a delay of 25 is still too early and 25.5 s passes. A
// fetched value replaces the default in either direction, so 5.5 s passes against 5, and 60 s
// fails against 100.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesDelay,
    ::testing::Values(DelayCase{"StoreVideoEarly", Check::StoreVideo, std::nullopt, 24.9, false},
                      DelayCase{"StoreVideoExactlyTheDelay", Check::StoreVideo, std::nullopt, 25.0, false},
                      DelayCase{"StoreVideoAfter", Check::StoreVideo, std::nullopt, 25.5, true},
                      DelayCase{"StoreVideoRemoteDelay", Check::StoreVideo, 5.0, 5.5, true},
                      DelayCase{"StoreVideoRemoteLongerDelay", Check::StoreVideo, 100.0, 60.0, false},
                      DelayCase{"InterstitialEarly", Check::Interstitial, std::nullopt, 30.0, false},
                      DelayCase{"InterstitialExactlyTheDelay", Check::Interstitial, std::nullopt, 60.0,
                                false},
                      DelayCase{"InterstitialAfter", Check::Interstitial, std::nullopt, 60.001, true},
                      DelayCase{"InterstitialRemoteDelay", Check::Interstitial, 10.0, 11.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

class RemoteValuesDelayRestart : public RemoteValuesTest, public ::testing::WithParamInterface<Check> {};

// With a delay of 25 the clock reads 26 at the first answer, which moves the start there. Exactly
// 25 s later the answer is still false, and one more second makes 26, which passes. That last step
// also shows that a false answer leaves the start alone; otherwise only 1 s would have been
// counted.
TEST_P(RemoteValuesDelayRestart, TrueAnswerStartsTheDelayAgain) {
    const double delay = GetParam() == Check::StoreVideo ? 25.0 : 60.0;
    Values().Initialize();
    Advance(delay + 1);
    EXPECT_TRUE(Ask(Values(), GetParam()));
    EXPECT_FALSE(Ask(Values(), GetParam()));
    Advance(delay);
    EXPECT_FALSE(Ask(Values(), GetParam()));
    Advance(1);
    EXPECT_TRUE(Ask(Values(), GetParam()));
}

// After the step back the elapsed time is -3600 s. The check answers false and takes the new time
// as the start, so delay + 1 seconds are enough. Keeping the old start would leave the player
// waiting more than an hour for the clock to catch up.
TEST_P(RemoteValuesDelayRestart, ClockSetBackStartsTheDelayAgain) {
    const double delay = GetParam() == Check::StoreVideo ? 25.0 : 60.0;
    Values().Initialize();
    Advance(-3600);
    engine::LogCapture log;
    EXPECT_FALSE(Ask(Values(), GetParam()));
    EXPECT_TRUE(log.Contains("RemoteConfig::The clock is earlier than the start of the"));
    Advance(delay + 1);
    EXPECT_TRUE(Ask(Values(), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Both, RemoteValuesDelayRestart,
                         ::testing::Values(Check::StoreVideo, Check::Interstitial), [](const auto& info) {
                             return std::string(info.param == Check::StoreVideo ? "StoreVideo"
                                                                                : "Interstitial");
                         });

// Both delays began in Initialize and neither has passed, so neither check moves its start and the
// same 12.5 s is logged twice.
TEST_F(RemoteValuesTest, DelayChecksLogTheDelayAndTheElapsedTime) {
    Values().Initialize();
    Advance(12.5);
    engine::LogCapture log;
    Values().isDealayCompleteForAds();
    Values().isDealayCompleteForNormalAds();
    EXPECT_TRUE(log.Contains("RemoteConfig::Value for Ad Delay is:25"));
    EXPECT_TRUE(log.Contains("RemoteConfig::Value for Normal_Ad Delay is:60"));
    EXPECT_EQ(log.Count("RemoteConfig::Value for SecondsPassed is: 12.5"), 2u);
}

// The start is read from the preference at each check and not from a copy in memory, so a text
// written after Initialize takes effect. From 03:08:59 to 03:10:00 is 61 s, just over the default
// of 60.
TEST_F(RemoteValuesTest, InterstitialDelayStartsFromThePreference) {
    Values().Initialize();
    // Another start time written by an earlier run of the check.
    PlayerPrefs::SetString(Prefs::time1ForNormalAds.key, "2026-12-23T03:08:59+00:00");  // 61 s ago
    EXPECT_TRUE(Values().isDealayCompleteForNormalAds());

    // Absent: counted from now, so never passed.
    PlayerPrefs::DeleteKey(Prefs::time1ForNormalAds.key);
    // Far more than the delay, so a start remembered from the earlier true answer would make the
    // check pass.
    Advance(1000);
    EXPECT_FALSE(Values().isDealayCompleteForNormalAds());

    // Unreadable: the same, with a line in the log.
    PlayerPrefs::SetString(Prefs::time1ForNormalAds.key, "23/12/2026 03:09:00");
    engine::LogCapture log;
    EXPECT_FALSE(Values().isDealayCompleteForNormalAds());
    EXPECT_TRUE(log.Contains("RemoteConfig::The preference Time1ForNormalAds holds \"23/12/2026 03:09:00\""));
}

// ---------------------------------------------------------------------------------------------
// The interstitial switch written after a successful fetch

struct EnableCase {
    const char* name;
    // Fractions count: 1.99 days is still short of the default of two.
    double daysSinceFirstLaunch;
    // When empty, the fetch still succeeds but brings no value, so the default number of days
    // applies.
    std::optional<double> remoteDays;
    int32_t expected;
};

class RemoteValuesEnableAds : public RemoteValuesTest, public ::testing::WithParamInterface<EnableCase> {};

// The first Initialize only stores the launch date; its fetch is never completed, so it writes no
// switch. NewRun keeps that date, and the second run's fetch measures the days from it. The switch
// is written when the queue is drained.
TEST_P(RemoteValuesEnableAds, FollowsTheDaysSinceTheFirstLaunch) {
    const EnableCase& c = GetParam();
    Values().Initialize();  // the first launch of the installation
    NewRun();
    Advance(c.daysSinceFirstLaunch * 86400.0);
    RemoteValueMap values;
    if (c.remoteDays) values.emplace("EnableAdsAfterDays", RemoteConfigValue::Number(*c.remoteDays));
    service->SucceedNext(values);
    Values().Initialize();
    CompleteFetchAndDrain();
    EXPECT_EQ(EnableAds(), c.expected);
}

// The limit itself counts here, unlike in the ad delays: 2.0 days against 2 gives 1, and 0 days
// against a fetched 0 enables ads on the first run. The row with five days shows that a fetched
// value can also postpone them.
INSTANTIATE_TEST_SUITE_P(Table, RemoteValuesEnableAds,
                         ::testing::Values(EnableCase{"FirstRun", 0.0, std::nullopt, 0},
                                           EnableCase{"AlmostTwoDaysLater", 1.99, std::nullopt, 0},
                                           EnableCase{"TwoDaysLater", 2.0, std::nullopt, 1},
                                           EnableCase{"RemoteZeroOnTheFirstRun", 0.0, 0.0, 1},
                                           EnableCase{"RemoteHalfDay", 0.5, 0.5, 1},
                                           EnableCase{"RemoteFiveDays", 3.0, 5.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fetch time in the log is the service's own, set in NewRun as a UTC instant and written back
// in the player's zone. The price of 45 replaces the default of 40 only after the fetched values
// are activated.
TEST_F(RemoteValuesTest, SuccessfulFetchActivatesItsValuesAndSaysWhen) {
    service->SucceedNext({{"ManagerPrice3", RemoteConfigValue::Number(45)}});
    Values().Initialize();
    engine::LogCapture log;
    CompleteFetchAndDrain();
    EXPECT_TRUE(log.Contains("RemoteConfig::Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains(
        "RemoteConfig::Remote data loaded and ready (last fetch time 2026-12-23T04:10:00+01:00)."));
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice3").DoubleValue(), 45);
}

// A routine of the game waits for the remote values' answer instead of polling for it.
class ActivationWaiter : public engine::Component {
public:
    bool ended = false;
    // Stays empty when the task fails, which differs from an answer of false.
    std::optional<bool> answer;
    // The await also resumes when the task fails, handing back no value, so ended becomes true
    // either way and only answer tells the outcomes apart.
    engine::Routine Await(engine::Task<bool> task) {
        answer = co_await task;
        ended = true;
    }
};

struct ActivationCase {
    const char* name;
    bool succeeds;
    engine::TaskStatus status;
};

void PrintTo(const ActivationCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteValuesActivation : public RemoteValuesTest,
                               public ::testing::WithParamInterface<ActivationCase> {};

// The first step brings the routine to its await, where it must stay. The fetch then ends on
// another thread, and joining that thread makes the order certain. Nothing drains the queue by
// hand here: one more world step has to carry the result to the routine.
TEST_P(RemoteValuesActivation, ARoutineLearnsWhetherTheFetchedValuesAreActive) {
    const ActivationCase& c = GetParam();
    engine::World world(std::make_unique<engine::ManualClock>());
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<ActivationWaiter>();
    if (c.succeeds)
        service->SucceedNext({{"ManagerPrice3", RemoteConfigValue::Number(45)}});
    else
        service->FailNext(FetchFailureReason::Error);
    Values().Initialize();
    waiter->StartCoroutine(waiter->Await(Values().Activated()));
    world.Step(0.02);
    EXPECT_FALSE(waiter->ended) << "no answer before the fetch ends";
    std::thread worker([&] { EXPECT_TRUE(service->CompleteFetch()); });
    worker.join();
    world.Step(0.02);
    EXPECT_TRUE(waiter->ended);
    // Asks for the task again after it ended, so the outcome must stay readable for a routine that
    // comes late.
    EXPECT_EQ(Values().Activated().Status(), c.status);
    EXPECT_EQ(waiter->answer, c.succeeds ? std::optional<bool>(true) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteValuesActivation,
                         ::testing::Values(ActivationCase{"Fetched", true, engine::TaskStatus::Succeeded},
                                           ActivationCase{"Failed", false, engine::TaskStatus::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

// The values live on the locator: a test's scope may take them away while their fetch runs.
// The fetch then ends on the worker with nothing to report to, and writes no preference.
TEST_F(RemoteValuesTest, AFetchThatEndsAfterTheValuesWentAwayChangesNothing) {
    // Zero days would switch ads on at once, so any write from this fetch would show up as 1
    // below.
    service->SucceedNext({{"EnableAdsAfterDays", RemoteConfigValue::Number(0)}});
    {
        // Inside the scope the fixture's values are taken off the locator and Instance makes new
        // ones, which start the fetch. Leaving the scope removes those and brings back the
        // fixture's, which were never initialised. The scripted service is shared, so the fetch is
        // still there to be completed.
        engine::ServiceScope scope;
        engine::Services::Reset<RemoteValues>();
        RemoteValues::Instance().Initialize();
    }
    std::thread worker([&] { EXPECT_TRUE(service->CompleteFetch()); });
    worker.join();
    MainThreadQueue::Drain();
    EXPECT_EQ(EnableAds(), std::nullopt);
    EXPECT_FALSE(Values().IsInitialized()) << "the values of the test's own run are untouched";
}

TEST_F(RemoteValuesTest, AResetRunAbandonsTheAnswerItsRoutinesWaitFor) {
    Values().Initialize();
    // The handle outlives the run it came from. The reset has to end its task, or a routine
    // awaiting it would hang for good, and the new run hands out a task of its own.
    const engine::Task<bool> before = Values().Activated();
    NewRun();
    EXPECT_EQ(before.Status(), engine::TaskStatus::Abandoned) << "nobody waits for a run that is gone";
    EXPECT_EQ(Values().Activated().Status(), engine::TaskStatus::Running);
}

struct FailedFetch {
    const char* name;
    std::function<void(ScriptedRemoteConfig&)> script;
    // Each entry need only occur somewhere in the log; neither their order nor additional lines
    // matter.
    std::vector<std::string> lines;
};

class RemoteValuesFailedFetch : public RemoteValuesTest, public ::testing::WithParamInterface<FailedFetch> {};

// The switch starts at 1 because a successful fetch on a first run would write 0, so a wrongly
// applied result is visible. The queue is checked before the drain: a fetch without usable values
// must not hand anything to the main thread.
TEST_P(RemoteValuesFailedFetch, OnlyLogsAndKeepsEverything) {
    PlayerPrefs::SetInt(Prefs::enableAds.key, 1);  // from an earlier run's fetch
    GetParam().script(*service);
    Values().Initialize();
    engine::LogCapture log;
    ASSERT_TRUE(service->CompleteFetch());
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
    MainThreadQueue::Drain();
    for (const auto& line : GetParam().lines) EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_FALSE(log.Contains("Remote data loaded"));
    EXPECT_EQ(EnableAds(), 1);
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice3").DoubleValue(), 40);
}

// Differs from the default of 40, so activating it by mistake would show in the price read at the
// end.
const RemoteValueMap kIgnored = {{"ManagerPrice3", RemoteConfigValue::Number(99)}};

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesFailedFetch,
    ::testing::Values(
        FailedFetch{"Throttled",
                    [](ScriptedRemoteConfig& s) {
                        // The end of the throttling goes in as a UTC instant, 04:00, and is logged
                        // in the player's zone as 05:00:00+01:00.
                        s.FailNext(FetchFailureReason::Throttled, "too soon",
                                   ServiceTime(DateTime::FromLocal(2026, 12, 23, 5, 0, 0, kOffset)));
                    },
                    {"RemoteConfig::Fetch encountered an error.",
                     "RemoteConfig::Fetch throttled until 2026-12-23T05:00:00+01:00"}},
        FailedFetch{
            "Error",
            [](ScriptedRemoteConfig& s) { s.FailNext(FetchFailureReason::Error, "offline"); },
            {"RemoteConfig::Fetch encountered an error.", "RemoteConfig::Fetch failed for unknown reason"}},
        FailedFetch{"Invalid",
                    [](ScriptedRemoteConfig& s) { s.FailNext(FetchFailureReason::Invalid, "bad doc"); },
                    {"RemoteConfig::Fetch encountered an error."}},
        FailedFetch{"StillPending",
                    [](ScriptedRemoteConfig& s) {
                        // The task reports completion while the service still describes its latest
                        // fetch as pending. Completion alone is therefore not enough to activate
                        // the values, and the log carries both messages.
                        s.SucceedNext(kIgnored);
                        s.LeavePendingNext(TaskState::Completed);
                    },
                    {"RemoteConfig::Fetch completed successfully!",
                     "RemoteConfig::Latest Fetch call still pending."}},
        FailedFetch{"Canceled",
                    [](ScriptedRemoteConfig& s) { s.LeavePendingNext(TaskState::Canceled); },
                    {"RemoteConfig::Fetch canceled.", "RemoteConfig::Latest Fetch call still pending."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Joining the worker proves the fetch is over, yet the switch is still absent and one task is
// queued. The preference changes only when the main thread drains the queue. With zero days
// required, the value written is 1.
TEST_F(RemoteValuesTest, PreferenceWriteWaitsForTheMainThread) {
    service->SucceedNext({{"EnableAdsAfterDays", RemoteConfigValue::Number(0)}});
    Values().Initialize();
    std::thread worker([&] { service->CompleteFetch(); });
    worker.join();
    EXPECT_EQ(EnableAds(), std::nullopt);
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    MainThreadQueue::Drain();
    EXPECT_EQ(EnableAds(), 1);
}

// ---------------------------------------------------------------------------------------------
// Manager prices

struct PriceCase {
    const char* name;
    const char* key;
    // May be a number or a text; the test reads it through DoubleValue, as the game does.
    RemoteConfigValue fetched;
    double expected;
};

class RemoteValuesPrice : public RemoteValuesTest, public ::testing::WithParamInterface<PriceCase> {};

// The fetch itself succeeds with the bad value, and the replacement happens when the value is
// read. The capture starts after the drain, so the expected line has to come from this lookup.
TEST_P(RemoteValuesPrice, PriceOrDelayBelowZeroOrNotFiniteReadsAsTheDefault) {
    service->SucceedNext({{GetParam().key, GetParam().fetched}});
    Values().Initialize();
    CompleteFetchAndDrain();
    engine::LogCapture log;
    EXPECT_DOUBLE_EQ(Values().getRemoteValue(GetParam().key).DoubleValue(), GetParam().expected);
    const double raw = GetParam().fetched.DoubleValue();
    // Both parts are needed: a NaN is not below zero, so only the finiteness test catches it,
    // while -5 is finite and is caught by the first.
    const bool replaced = raw < 0 || !std::isfinite(raw);
    // Decides which wording the log must use. A key without "Price", including EnableAdsAfterDays,
    // is reported as a delay, and an accepted value must produce neither line.
    const bool isPrice = std::string(GetParam().key).find("Price") != std::string::npos;
    EXPECT_EQ(log.Contains("not a price"), replaced && isPrice);
    EXPECT_EQ(log.Contains("not a delay"), replaced && !isPrice);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Zero is valid and is kept for prices and delays alike. Texts are judged by their numeric value,
// so "-3" falls back to 80 and "inf" does too. ManagerPrice17 has no default, so its negative
// value reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesPrice,
    ::testing::Values(
        PriceCase{"Valid", "ManagerPrice3", RemoteConfigValue::Number(55), 55},
        PriceCase{"Zero", "ManagerPrice3", RemoteConfigValue::Number(0), 0},
        PriceCase{"Negative", "ManagerPrice3", RemoteConfigValue::Number(-5), 40},
        PriceCase{"NotANumber", "ManagerPrice4", RemoteConfigValue::Number(std::nan("")), 60},
        PriceCase{"Infinite", "ManagerPrice16", RemoteConfigValue::Number(kInf), 600},
        PriceCase{"MinusInfinite", "ManagerPrice16", RemoteConfigValue::Number(-kInf), 600},
        PriceCase{"NegativeText", "ManagerPrice5", RemoteConfigValue::Text("-3"), 80},
        PriceCase{"InfiniteText", "ManagerPrice5", RemoteConfigValue::Text("inf"), 80},
        PriceCase{"NegativeWithoutDefault", "ManagerPrice17", RemoteConfigValue::Number(-1), 0},
        PriceCase{"NegativeDelay", "NormalAdTimeDelay", RemoteConfigValue::Number(-5), 60},
        PriceCase{"NegativeStoreDelay", "RewardAdInStoreDelay", RemoteConfigValue::Number(-1), 25},
        PriceCase{"InfiniteStoreDelay", "RewardAdInStoreDelay", RemoteConfigValue::Number(kInf), 25},
        PriceCase{"NegativeDays", "EnableAdsAfterDays", RemoteConfigValue::Text("-2"), 2},
        PriceCase{"ZeroDelay", "NormalAdTimeDelay", RemoteConfigValue::Number(0), 0},
        PriceCase{"ValidDelay", "NormalAdTimeDelay", RemoteConfigValue::Number(90), 90}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Date-times in the preferences

struct DateText {
    const char* name;
    DateTime time;
    const char* text;
};

class RemoteValuesDateText : public ::testing::TestWithParam<DateText> {};

// Checks both directions with the same text, so a date written by one run is read back as an equal
// value by the next.
TEST_P(RemoteValuesDateText, IsWrittenInOneFormAndReadBack) {
    EXPECT_EQ(RemoteValues::FormatDateTime(GetParam().time), GetParam().text);
    EXPECT_EQ(RemoteValues::ParseDateTime(GetParam().text), GetParam().time);
}

// The last argument of FromLocal is the offset in minutes: -330 is written as -05:30, with the
// sign applying to hours and minutes together, and 14 * 60 as +14:00. The date before 1970 covers
// instants ahead of the epoch.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteValuesDateText,
    ::testing::Values(
        DateText{"EastOfUtc", DateTime::FromLocal(2026, 12, 23, 4, 10, 0, 60), "2026-12-23T04:10:00+01:00"},
        DateText{"WestOfUtc", DateTime::FromLocal(2026, 7, 1, 23, 59, 59, -330), "2026-07-01T23:59:59-05:30"},
        DateText{"Utc", DateTime::FromLocal(2026, 12, 23, 3, 10, 0, 0), "2026-12-23T03:10:00+00:00"},
        DateText{"LeapDay", DateTime::FromLocal(2024, 2, 29, 12, 0, 0, 0), "2024-02-29T12:00:00+00:00"},
        DateText{"BeforeTheEpoch", DateTime::FromLocal(1969, 12, 31, 23, 0, 0, 0),
                 "1969-12-31T23:00:00+00:00"},
        DateText{"FarZone", DateTime::FromLocal(2030, 1, 1, 0, 0, 0, 14 * 60), "2030-01-01T00:00:00+14:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// A trailing Z reads as offset zero. Fractions are accepted when reading but cut off when writing,
// not rounded: 0.75 s is written as second 00, so a written time is never later than the real one.
TEST(RemoteValuesDateTextReading, ReadsUtcMarkAndFractionsAndWritesWholeSeconds) {
    EXPECT_EQ(RemoteValues::ParseDateTime("2026-12-23T03:10:00Z"),
              DateTime::FromLocal(2026, 12, 23, 3, 10, 0, 0));
    EXPECT_EQ(RemoteValues::ParseDateTime("2026-12-23T03:10:00.25+01:00"),
              DateTime::FromLocal(2026, 12, 23, 3, 10, 0.25, 60));
    EXPECT_EQ(RemoteValues::FormatDateTime(DateTime::FromLocal(2026, 12, 23, 3, 10, 0.75, 60)),
              "2026-12-23T03:10:00+01:00");
}

class RemoteValuesUnreadableDate : public ::testing::TestWithParam<const char*> {};

// Bad text gives an empty result instead of a guessed date, which lets the callers fall back to
// the current time.
TEST_P(RemoteValuesUnreadableDate, IsNoDateTime) {
    EXPECT_EQ(RemoteValues::ParseDateTime(GetParam()), std::nullopt);
}

// The texts probe the form and the ranges: a missing T or offset, an extra character at the end, a
// point without digits, a one-digit month. 2026 is no leap year, so 29 February is refused, as are
// hour 24, minute or second 60, an offset of 19 hours and year 0.
INSTANTIATE_TEST_SUITE_P(Table, RemoteValuesUnreadableDate,
                         ::testing::Values("", "garbage", "23/12/2026 04:10:00", "12/23/2026 4:10:00 AM",
                                           "2026-12-23 04:10:00+01:00", "2026-12-23T04:10:00",
                                           "2026-12-23T04:10:00+01:00x", "2026-02-29T00:00:00+00:00",
                                           "2026-13-01T00:00:00+00:00", "2026-12-23T24:00:00+00:00",
                                           "2026-12-23T04:60:00+00:00", "2026-12-23T04:10:60+00:00",
                                           "2026-12-23T04:10:00+19:00", "2026-12-23T04:10:00+01:60",
                                           "2026-12-23T04:10:00.+01:00", "0000-01-01T00:00:00+00:00",
                                           "2026-1-23T04:10:00+01:00"));

// With the launch taken as now, zero days have passed: a limit of 0 is reached and 0.001 is not.
// Initialize later writes a readable date over the bad text, so the count has a fixed start from
// then on.
TEST_F(RemoteValuesTest, UnreadableFirstLaunchDateCountsAsNowAndIsReplaced) {
    PlayerPrefs::SetString(Prefs::appLaunchDate.key, "23.12.2024 04:10:00");
    engine::LogCapture log;
    EXPECT_TRUE(Values().DaysPast(0));
    EXPECT_FALSE(Values().DaysPast(0.001));
    EXPECT_EQ(Values().AppLaunchDate(), Now());
    EXPECT_TRUE(log.Contains("RemoteConfig::The preference AppLaunchDate holds \"23.12.2024 04:10:00\""));

    Values().Initialize();
    EXPECT_EQ(PlayerPrefs::GetString(Prefs::appLaunchDate.key), "2026-12-23T04:10:00+01:00");
}

// From 21 December 16:10 to 23 December 04:10 is 36 hours, exactly 1.5 days, and the limit itself
// counts as reached. The second text, 10:10 at -05:00, is 15:10 UTC just like 16:10 at +01:00, so
// the answers must not change.
TEST_F(RemoteValuesTest, DaysPastCountsFractionalDaysFromTheFirstLaunch) {
    PlayerPrefs::SetString(Prefs::appLaunchDate.key, "2026-12-21T16:10:00+01:00");  // 1.5 days ago
    EXPECT_TRUE(Values().DaysPast(1.5));
    EXPECT_FALSE(Values().DaysPast(1.51));
    EXPECT_EQ(Values().AppLaunchDate(), DateTime::FromLocal(2026, 12, 21, 16, 10, 0, 60));
    // In another zone the same instant counts the same.
    PlayerPrefs::SetString(Prefs::appLaunchDate.key, "2026-12-21T10:10:00-05:00");
    EXPECT_TRUE(Values().DaysPast(1.5));
    EXPECT_FALSE(Values().DaysPast(1.51));
}

// ---------------------------------------------------------------------------------------------
// With the desktop service reading a document in a scratch folder

class RemoteValuesDesktop : public RemoteValuesTest {
protected:
    // The desktop fetch ends in its own time, so the test waits for it before draining. The limit
    // of ten seconds turns a fetch that never ends into a failure instead of a hang.
    void WaitForFetchAndDrain() {
        ASSERT_TRUE(Values().LastFetch().Wait(10s));
        MainThreadQueue::Drain();
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before a service opens it.
    void WriteDocument(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    engine::testing::ScratchFolder folder;
};

// The service has to be replaced before Initialize, which starts the fetch on whatever service is
// registered. Zero days then enable the interstitials on the first run.
TEST_F(RemoteValuesDesktop, DocumentTunesTheValuesAndEnablesInterstitials) {
    const auto file = folder / "tuning.json";
    WriteDocument(file, R"({"EnableAdsAfterDays": 0, "ManagerPrice3": 45})");
    engine::Services::Set<platform::RemoteConfigService>(
        std::make_shared<platform::DesktopRemoteConfig>(file.string()));
    Values().Initialize();
    WaitForFetchAndDrain();
    EXPECT_EQ(EnableAds(), 1);
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice3").DoubleValue(), 45);
}

TEST_F(RemoteValuesDesktop, MissingDocumentLeavesTheDefaults) {
    engine::Services::Set<platform::RemoteConfigService>(
        std::make_shared<platform::DesktopRemoteConfig>((folder / "none.json").string()));
    // Opened before Initialize because the failure may be logged at any moment once the fetch has
    // started.
    engine::LogCapture log;
    Values().Initialize();
    WaitForFetchAndDrain();
    // Absent and not 0: a failed fetch must not write the switch at all.
    EXPECT_EQ(EnableAds(), std::nullopt);
    EXPECT_TRUE(log.Contains("RemoteConfig::The fetch failed (error): no document at"));
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice3").DoubleValue(), 40);
}

// The location variable is removed first, so that the fetch has only the data folder to look in.
TEST_F(RemoteValuesDesktop, WithoutAServiceTheDocumentInTheDataFolderIsRead) {
    const std::string variable(platform::DesktopRemoteConfig::kLocationVariable);
    const char* saved = std::getenv(variable.c_str());
    // Copied into a string, because the pointer from getenv may no longer be valid once the
    // variable is removed.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::unsetenv(variable.c_str());
    engine::Application::SetPersistentDataPath(folder.Path());
    WriteDocument(folder / "remote_config.json", R"({"ManagerPrice3": 46})");

    // Drops the scripted service that SetUp registered. Initialize then has to provide the desktop
    // service itself, and 46 can only come from the document written above.
    RemoteValues::ResetForTests();
    Values().Initialize();
    WaitForFetchAndDrain();
    EXPECT_DOUBLE_EQ(Values().getRemoteValue("ManagerPrice3").DoubleValue(), 46);

    // The data path and the variable belong to the whole process, so they are put back for later
    // tests. A variable that was not set before stays unset.
    engine::Application::SetPersistentDataPath({});
    if (previous) ::setenv(variable.c_str(), previous->c_str(), 1);
}

}  // namespace
}  // namespace game
