/*
 * Checks how a RemoteConfigValue reads as number and text, and then the rules for fetching and
 * activating, using a ScriptedRemoteConfig. There a test first says how the next fetch shall end,
 * starts it with FetchAsync and ends it with CompleteFetch, so no thread or wait is involved. Time
 * is set by hand where the age of a fetch matters. The fixture's defaults give a known answer to
 * compare with before and after activation.
 */
#include "platform/RemoteConfig.h"

#include "engine/Debug.h"
#include "platform/ScriptedRemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Source = RemoteConfigValue::Source;

// A value with both of its readings: number is what DoubleValue must give and text what
// StringValue must give.
struct ValueCase {
    const char* name;
    RemoteConfigValue value;
    double number;
    std::string text;
};

class RemoteConfigValueReading : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RemoteConfigValueReading, ReadsAsNumberAndAsText) {
    EXPECT_DOUBLE_EQ(GetParam().value.DoubleValue(), GetParam().number);
    EXPECT_EQ(GetParam().value.StringValue(), GetParam().text);
}

// A text counts as a number only when the whole of it is one, apart from spaces around it and a
// single plus sign: " 7 " gives 7, while "12abc" gives 0 and not 12. The text reading keeps the
// original characters, spaces included. An empty value reads as 0 and an empty text, just like
// Text("").
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigValueReading,
    ::testing::Values(ValueCase{"WholeNumber", RemoteConfigValue::Number(25), 25, "25"},
                      ValueCase{"Fraction", RemoteConfigValue::Number(2.5), 2.5, "2.5"},
                      ValueCase{"Negative", RemoteConfigValue::Number(-0.125), -0.125, "-0.125"},
                      ValueCase{"NumericText", RemoteConfigValue::Text("12.5"), 12.5, "12.5"},
                      ValueCase{"PaddedText", RemoteConfigValue::Text(" 7 "), 7, " 7 "},
                      ValueCase{"PlusSign", RemoteConfigValue::Text("+3"), 3, "+3"},
                      ValueCase{"TwoSigns", RemoteConfigValue::Text("+-3"), 0, "+-3"},
                      ValueCase{"Word", RemoteConfigValue::Text("abc"), 0, "abc"},
                      ValueCase{"TrailingJunk", RemoteConfigValue::Text("12abc"), 0, "12abc"},
                      ValueCase{"EmptyText", RemoteConfigValue::Text(""), 0, ""},
                      ValueCase{"NoValue", RemoteConfigValue{}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The bookkeeping every service shares, seen through the scripted one.

class ScriptedService : public ::testing::Test {
protected:
    void SetUp() override {
        service.SetDefaults(
            {{"Delay", RemoteConfigValue::Number(25)}, {"Title", RemoteConfigValue::Text("hi")}});
    }
    ScriptedRemoteConfig service;
};

TEST_F(ScriptedService, AnswersDefaultsUntilAFetchIsActivated) {
    // The source is part of what is checked here: the answer must be marked as a default, and
    // after activation the same key must be marked as remote.
    EXPECT_EQ(service.GetValue("Delay"), RemoteConfigValue::Number(25, Source::Default));
    EXPECT_EQ(service.GetValue("Title").StringValue(), "hi");
    EXPECT_EQ(service.GetValue("Missing"), RemoteConfigValue{});

    // Replaces one default and adds a key that has none; Title is left out so that its fallback
    // can be checked after activation.
    service.SucceedNext({{"Delay", RemoteConfigValue::Number(5)}, {"Extra", RemoteConfigValue::Text("x")}});
    const FetchTask task = service.FetchAsync(0s);
    EXPECT_EQ(service.Info().status, LastFetchStatus::Pending);
    ASSERT_TRUE(service.CompleteFetch());
    EXPECT_EQ(task.State(), TaskState::Completed);
    EXPECT_EQ(service.Info().status, LastFetchStatus::Success);
    // Fetched is not yet active.
    EXPECT_DOUBLE_EQ(service.GetValue("Delay").DoubleValue(), 25);

    EXPECT_TRUE(service.ActivateFetched());
    EXPECT_EQ(service.GetValue("Delay"), RemoteConfigValue::Number(5, Source::Remote));
    EXPECT_EQ(service.GetValue("Extra").StringValue(), "x");
    EXPECT_EQ(service.GetValue("Title").GetSource(), Source::Default);
    // Activation uses up the fetched values, so a second call has nothing new and returns false.
    EXPECT_FALSE(service.ActivateFetched());
}

TEST_F(ScriptedService, FailureKeepsTheActiveValuesAndReportsItsReason) {
    // This first round makes 5 the active value. Finding 5 again at the end, not the default 25,
    // shows that the failure left the active values in place.
    service.SucceedNext({{"Delay", RemoteConfigValue::Number(5)}});
    service.FetchAsync(0s);
    service.CompleteFetch();
    service.ActivateFetched();

    engine::LogCapture log;
    // Any fixed point would do; it only has to come back unchanged in Info().
    const auto throttleEnd = RemoteClock::time_point{} + 1000h;
    service.FailNext(FetchFailureReason::Throttled, "too soon", throttleEnd);
    const FetchTask task = service.FetchAsync(0s);
    service.CompleteFetch();
    EXPECT_TRUE(task.IsFaulted());
    const FetchInfo info = service.Info();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.failureReason, FetchFailureReason::Throttled);
    EXPECT_EQ(info.reasonText, "too soon");
    EXPECT_EQ(info.throttledEndTime, throttleEnd);
    EXPECT_TRUE(log.Contains("RemoteConfig::The fetch failed (throttled): too soon"));
    EXPECT_FALSE(service.ActivateFetched());
    EXPECT_DOUBLE_EQ(service.GetValue("Delay").DoubleValue(), 5);
}

// The first CompleteFetch ends the one shared fetch, so the second finds none running and returns
// false.
TEST_F(ScriptedService, AskingWhileAFetchRunsReturnsThatFetch) {
    const FetchTask first = service.FetchAsync(0s);
    const FetchTask second = service.FetchAsync(0s);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(service.CompleteFetch());
    EXPECT_FALSE(service.CompleteFetch());
}

TEST_F(ScriptedService, YoungSuccessfulFetchIsKeptWithinTheCacheExpiration) {
    service.SetNow(RemoteClock::time_point{} + 10000h);
    service.FetchAsync(0s);
    service.CompleteFetch();

    // The fetch is now 30 minutes old: younger than the hour allowed next, so the task comes back
    // already completed, but too old for an expiration of zero, which starts a new one.
    service.SetNow(RemoteClock::time_point{} + 10000h + 30min);
    const FetchTask cached = service.FetchAsync(1h);
    EXPECT_EQ(cached.State(), TaskState::Completed);
    EXPECT_EQ(service.Info().status, LastFetchStatus::Success);

    const FetchTask fresh = service.FetchAsync(0s);
    EXPECT_EQ(fresh.State(), TaskState::Running);
    // Ends the new fetch, so none is left running when the fixture goes away.
    service.CompleteFetch();
}

// How the task ended and what Info() reports are separate facts, and a caller must not derive one
// from the other. Each round also starts while the status is still Pending from the round before,
// yet has to get a fresh task, or its state could not match the new end.
TEST_F(ScriptedService, TaskCanEndWhileTheStatusStaysPending) {
    for (TaskState end : {TaskState::Completed, TaskState::Faulted, TaskState::Canceled}) {
        service.LeavePendingNext(end);
        const FetchTask task = service.FetchAsync(0s);
        service.CompleteFetch();
        EXPECT_EQ(task.State(), end);
        EXPECT_EQ(service.Info().status, LastFetchStatus::Pending);
    }
}

// The second SetDefaults drops the fixture's set instead of merging with it, so Delay becomes
// unknown. Within one list the later entry for A overrides the earlier, giving 2.
TEST_F(ScriptedService, DefaultsAreReplacedAndTheLastOfARepeatedKeyWins) {
    service.SetDefaults({{"A", RemoteConfigValue::Number(1)}, {"A", RemoteConfigValue::Number(2)}});
    EXPECT_DOUBLE_EQ(service.GetValue("A").DoubleValue(), 2);
    EXPECT_EQ(service.GetValue("Delay"), RemoteConfigValue{});
}

}  // namespace
}  // namespace platform
