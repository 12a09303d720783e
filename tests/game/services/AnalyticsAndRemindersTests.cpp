/*
 * Checks analytics events, the daily reminders and the start of the third parties after the
 * consent answer. The tests register scripted services, call the game's code and compare what was
 * recorded with the exact names, delays or counts expected. A design event goes to both the
 * analytics service and the social SDK. The reminders run as a component in a world that is
 * stepped by hand under a fixed wall clock, and the consent tests make their own scope and
 * services because they have no fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/core/DateTime.h"
#include "game/core/GameConstants.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/DailyNotification.h"
#include "game/services/ThirdPartyStart.h"
#include "platform/ScriptedAnalytics.h"
#include "platform/ScriptedNotificationScheduler.h"
#include "platform/ScriptedSocialSdk.h"
#include "tests/game/services/FakeServices.h"

using namespace game;
using namespace servicestest;

namespace {

struct Analytics : ::testing::Test {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedAnalytics> analytics = std::make_shared<platform::ScriptedAnalytics>();
    std::shared_ptr<platform::ScriptedSocialSdk> social = std::make_shared<platform::ScriptedSocialSdk>();
    std::vector<std::string> AppEventNames() const {
        std::vector<std::string> names;
        for (const auto& e : social->AppEvents()) names.push_back(e.name);
        return names;
    }
    engine::LogCapture log;
    void SetUp() override {
        engine::Services::Set<platform::AnalyticsService>(analytics);
        engine::Services::Set<platform::SocialSdk>(social);
    }
};

struct NameCase {
    std::string sent, received;
};
class EventNames : public Analytics, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EventNames, ReachBothServicesWithoutBlanks) {
    CustomAnalytics::LogDesignEvent(GetParam().sent);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{GetParam().received});
    EXPECT_EQ(AppEventNames(), std::vector<std::string>{GetParam().received});
    EXPECT_EQ(social->AppEvents()[0].valueToSum, 1.0f);
    EXPECT_TRUE(log.Contains("AdUtilities : Analytics: " + GetParam().received));
}

// Every blank goes, not only the first: the two in "Old  Tom" and those at either end are removed
// as well. The rest is compared letter by letter, odd spellings included.
INSTANTIATE_TEST_SUITE_P(Table, EventNames,
                         ::testing::Values(NameCase{"Bsns_Berry Stall_25_Upgrd", "Bsns_BerryStall_25_Upgrd"},
                                           NameCase{"Manger_Old  Tom_Unlocked", "Manger_OldTom_Unlocked"},
                                           NameCase{"StoreOpend", "StoreOpend"},
                                           NameCase{" WatchVideoToGet_3X_Porfit ",
                                                    "WatchVideoToGet_3X_Porfit"}));

TEST_F(Analytics, APurchaseIsCountedWithoutItsProductOrPrice) {
    CustomAnalytics::logInAppPurchase("com.meadowmere.gems50", 0.99, "USD");
    ASSERT_EQ(analytics->Events().size(), 1u);
    // The product, price and currency passed in must not show up in the event, so its parameter
    // name is empty and its value unset.
    EXPECT_EQ(analytics->Events()[0], (platform::ScriptedAnalytics::Event{"inapp_purchased_manual", "", {}}));
}

TEST_F(Analytics, TheOtherEventsCarryTheirOneParameter) {
    CustomAnalytics::logLevelStarted("3");
    CustomAnalytics::spent_virtual_currency("gems", 40);
    CustomAnalytics::earn_virtual_currency("cash", 7);
    CustomAnalytics::upgrade_item("Berry Stall", "level 2");
    using E = platform::ScriptedAnalytics::Event;
    // The level becomes part of the event's name, with one underscore here and two in the log
    // line. The item loses its blank, "BerryStall", while the value beside it, "level 2", keeps
    // its own.
    EXPECT_EQ(analytics->Events(),
              (std::vector<E>{E{"level_started_3", "", {}}, E{"spend_virtual_currency", "gems", int64_t{40}},
                              E{"earn_virtual_currency", "cash", int64_t{7}},
                              E{"item_updrade", "BerryStall", std::string("level 2")}}));
    EXPECT_TRUE(log.Contains("AdUtilities : Analytics: level_started__3"));
}

TEST_F(Analytics, AFailingServiceNeverReachesTheGame) {
    analytics->Fail(true);
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend"));
    // Log counts add up over the test: 1 after the analytics service fails and 2 after the social
    // SDK fails, so each failure is caught and logged once.
    EXPECT_EQ(log.Count("AdUtilities : Analytics: Error in Analytics: "), 1u);
    analytics->Fail(false);
    social->Fail(true);
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend"));
    EXPECT_EQ(log.Count("AdUtilities : Analytics: Error in Analytics: "), 2u);
    engine::Services::Reset<platform::AnalyticsService>();
    engine::Services::Reset<platform::SocialSdk>();
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend")) << "no services at all";
}

// ---- the reminders ---------------------------------------------------------------------------

struct Reminders : ::testing::Test {
    engine::ServiceScope scope;
    std::shared_ptr<platform::ScriptedNotificationScheduler> scheduler =
        std::make_shared<platform::ScriptedNotificationScheduler>();
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    void SetUp() override {
        engine::Services::Set<platform::NotificationScheduler>(scheduler);
        engine::Services::Set<WallClock>(std::make_shared<FunctionWallClock>(
            [] { return DateTime::FromLocal(2026, 12, 23, 10, 0, 0, 60); }));
    }
    // Creates the component and steps the world once; by the time it returns, the cancel and the
    // three plans have been asked for.
    void Start() {
        engine::GameObject::Create("Reminders")->AddComponent<DailyNotification>();
        world.Step(0.02);
    }
};

TEST_F(Reminders, EveryStartCancelsThenPlansFourTenAndTwentyFourHours) {
    Start();
    EXPECT_EQ(scheduler->Cancels(), std::vector<int>{1234});
    ASSERT_EQ(scheduler->Schedules().size(), 3u);
    const int hours[] = {4, 10, 24};
    for (size_t i = 0; i < 3; ++i) {
        const auto& n = scheduler->Schedules()[i];
        EXPECT_EQ(n.identifier, 1234);
        EXPECT_EQ(n.delay, std::chrono::hours(hours[i]));
        EXPECT_EQ(n.title, "Meadowmere");
        EXPECT_EQ(n.text, "Your rewards are waiting! Don't miss them!");
        EXPECT_EQ(n.ticker, n.text);
        EXPECT_EQ(n.vibrationPatternMs, std::vector<int>(6, 500));
        EXPECT_EQ(n.importance, platform::NotificationParams::Importance::Max);
        EXPECT_EQ(n.largeIcon, "app_icon");
        // rfind from position 0 can match only at the start, so this asks for a prefix and leaves
        // what follows the seconds open.
        EXPECT_EQ(n.callbackData.rfind("notification created at 2026-12-23T10:00:00", 0), 0u)
            << n.callbackData;
    }
    EXPECT_EQ(log.Count("Notification: Scheduled Success."), 3u);
    EXPECT_TRUE(log.Contains("Notification: Daily Notification Canceled."));
}

TEST_F(Reminders, AFailingSchedulerIsLoggedAndTheGameGoesOn) {
    scheduler->FailCancel(true);
    scheduler->FailSchedule(true);
    Start();
    // A cancel that fails must not stop the planning, and a plan that fails must not stop the
    // next. The counts show it: one line for the one cancel, three for the three plans.
    EXPECT_EQ(log.Count("Notification: Exception in Scheduling..."), 1u);
    EXPECT_EQ(log.Count("Notification: Exception in Creating..."), 3u);
    EXPECT_EQ(log.Count("Notification: Scheduled Success."), 0u);
}

TEST_F(Reminders, TheSchedulerIsGivenTheTimeAboutOnceASecond) {
    Start();
    for (int i = 0; i < 300; ++i) world.Step(0.02);  // six seconds
    // 301 steps of 0.02 make 6.02 seconds. A timer that starts again from 0 after passing one
    // second fires every 51 steps, 5 times in all; one that keeps the remainder fires 6 times, so
    // both are accepted.
    EXPECT_GE(scheduler->Updates().size(), 5u);
    EXPECT_LE(scheduler->Updates().size(), 6u);
}

// ---- the consent seam ------------------------------------------------------------------------

struct ConsentCase {
    int answer;
    int initializations;
    bool consent;
};
class ThirdParties : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ThirdParties, StartOncePerRunWithTheAnswerGiven) {
    // The first answer is kept for the run, so each row needs its own scope to begin without one;
    // otherwise a row would see the answer of the row before it.
    engine::ServiceScope scope;
    engine::Services::Reset<engine::PreferenceStore>();
    auto ads = std::make_shared<platform::ScriptedAdService>();
    auto social = std::make_shared<platform::ScriptedSocialSdk>();
    engine::Services::Set<platform::AdService>(ads);
    engine::Services::Set<platform::SocialSdk>(social);
    ThirdPartyStart::InitEveryThingAfterConsent(GetParam().answer);
    // The second answer differs from the first: 1 after 2, and 2 after 0 or 1. After 0 this call
    // would start the ads if the first answer did not hold.
    ThirdPartyStart::InitEveryThingAfterConsent(GetParam().answer == 2 ? 1 : 2);
    EXPECT_EQ(ThirdPartyStart::StartedWith(), GetParam().answer) << "the first answer of the run holds";
    EXPECT_EQ(ads->Count(AdCall::Initialize), GetParam().initializations);
    if (GetParam().initializations) {
        EXPECT_EQ(ads->LastConsent(), GetParam().consent);
    }
    // One banner and one activation are expected for all three answers, 0 included, in spite of
    // the two calls.
    EXPECT_EQ(ads->Count(AdCall::CreateBanner), 1);
    EXPECT_EQ(social->ActivateCount(), 1);
    ads->FinishInitialization();
    if (GetParam().initializations) {
        EXPECT_EQ(ads->Placements(AdCall::LoadRewardedVideo), std::vector<int>{4})
            << "a first video is loaded once the ads are up";
    }
}

// No answer starts no ads; a decline starts them without consent.
INSTANTIATE_TEST_SUITE_P(Table, ThirdParties,
                         ::testing::Values(ConsentCase{0, 0, false}, ConsentCase{1, 1, false},
                                           ConsentCase{2, 1, true}));

}  // namespace
