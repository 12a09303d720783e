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
#include "tests/game/services/FakeServices.h"

using namespace game;
using namespace servicestest;

namespace {

struct Analytics : ::testing::Test {
    engine::ServiceScope scope;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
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
    EXPECT_EQ(analytics->events, std::vector<std::string>{GetParam().received});
    EXPECT_EQ(social->events, std::vector<std::string>{GetParam().received});
    EXPECT_TRUE(log.Contains("AdUtilities : Analytics: " + GetParam().received));
}

INSTANTIATE_TEST_SUITE_P(Table, EventNames,
                         ::testing::Values(NameCase{"Bsns_Berry Stall_25_Upgrd", "Bsns_BerryStall_25_Upgrd"},
                                           NameCase{"Manger_Old  Tom_Unlocked", "Manger_OldTom_Unlocked"},
                                           NameCase{"StoreOpend", "StoreOpend"},
                                           NameCase{" WatchVideoToGet_3X_Porfit ", "WatchVideoToGet_3X_Porfit"}));

TEST_F(Analytics, APurchaseIsCountedWithoutItsProductOrPrice) {
    CustomAnalytics::logInAppPurchase("com.meadowmere.gems50", 0.99, "USD");
    EXPECT_EQ(analytics->events, std::vector<std::string>{"inapp_purchased_manual"});
}

TEST_F(Analytics, TheOtherEventsCarryTheirOneParameter) {
    CustomAnalytics::logLevelStarted("3");
    CustomAnalytics::spent_virtual_currency("gems", 40);
    CustomAnalytics::earn_virtual_currency("cash", 7);
    CustomAnalytics::upgrade_item("Berry Stall", "level 2");
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{"level_started_3", "spend_virtual_currency(gems=40)",
                                        "earn_virtual_currency(cash=7)", "item_updrade(BerryStall=level 2)"}));
    EXPECT_TRUE(log.Contains("AdUtilities : Analytics: level_started__3"));
}

TEST_F(Analytics, AFailingServiceNeverReachesTheGame) {
    analytics->fails = true;
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend"));
    EXPECT_TRUE(log.Contains("AdUtilities : Analytics: Error in Analytics: analytics is down"));
    analytics->fails = false;
    social->fails = true;
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend"));
    EXPECT_TRUE(log.Contains("Analytics: Error in Analytics: the social SDK is down"));
    engine::Services::Reset<platform::AnalyticsService>();
    engine::Services::Reset<platform::SocialSdk>();
    EXPECT_NO_THROW(CustomAnalytics::LogDesignEvent("StoreOpend")) << "no services at all";
}

// ---- the reminders ---------------------------------------------------------------------------

struct Reminders : ::testing::Test {
    engine::ServiceScope scope;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    engine::World world{std::make_unique<engine::ManualClock>()};
    engine::LogCapture log;
    void SetUp() override {
        engine::Services::Set<platform::NotificationScheduler>(scheduler);
        engine::Services::Set<WallClock>(std::make_shared<FunctionWallClock>(
            [] { return DateTime::FromLocal(2026, 12, 23, 10, 0, 0, 60); }));
    }
    void Start() {
        engine::GameObject::Create("Reminders")->AddComponent<DailyNotification>();
        world.Step(0.02);
    }
};

TEST_F(Reminders, EveryStartCancelsThenPlansFourTenAndTwentyFourHours) {
    Start();
    EXPECT_EQ(scheduler->cancelled, std::vector<int>{1234});
    ASSERT_EQ(scheduler->scheduled.size(), 3u);
    const int hours[] = {4, 10, 24};
    for (size_t i = 0; i < 3; ++i) {
        const auto& n = scheduler->scheduled[i];
        EXPECT_EQ(n.identifier, 1234);
        EXPECT_EQ(n.delay, std::chrono::hours(hours[i]));
        EXPECT_EQ(n.title, "Meadowmere");
        EXPECT_EQ(n.text, "Your rewards are waiting! Don't miss them!");
        EXPECT_EQ(n.ticker, n.text);
        EXPECT_EQ(n.vibrationPatternMs, std::vector<int>(6, 500));
        EXPECT_EQ(n.importance, platform::NotificationParams::Importance::Max);
        EXPECT_EQ(n.largeIcon, "app_icon");
        EXPECT_EQ(n.callbackData.rfind("notification created at 2026-12-23T10:00:00", 0), 0u) << n.callbackData;
    }
    EXPECT_EQ(log.Count("Notification: Scheduled Success."), 3u);
    EXPECT_TRUE(log.Contains("Notification: Daily Notification Canceled."));
}

TEST_F(Reminders, AFailingSchedulerIsLoggedAndTheGameGoesOn) {
    scheduler->cancelThrows = true;
    scheduler->scheduleThrows = true;
    Start();
    EXPECT_TRUE(log.Contains("Notification: Exception in Scheduling...no timers"));
    EXPECT_EQ(log.Count("Notification: Exception in Creating...no timers"), 3u);
}

TEST_F(Reminders, TheSchedulerIsGivenTheTimeAboutOnceASecond) {
    Start();
    for (int i = 0; i < 300; ++i) world.Step(0.02);  // six seconds
    EXPECT_GE(scheduler->updates, 5);
    EXPECT_LE(scheduler->updates, 6);
}

// ---- the consent seam ------------------------------------------------------------------------

struct ConsentCase {
    int stored;
    bool consent;
};
class ThirdParties : public ::testing::TestWithParam<ConsentCase> {};

TEST_P(ThirdParties, StartOnceWithTheStoredAnswer) {
    engine::ServiceScope scope;
    engine::Services::Reset<engine::PreferenceStore>();
    auto ads = std::make_shared<FakeAds>();
    auto social = std::make_shared<FakeSocial>();
    engine::Services::Set<platform::AdService>(ads);
    engine::Services::Set<platform::SocialSdk>(social);
    if (GetParam().stored) engine::PlayerPrefs::SetInt(Prefs::consentValue.key, GetParam().stored);
    ThirdPartyStart::StartWithStoredConsent();
    ThirdPartyStart::StartWithStoredConsent();
    EXPECT_EQ(ads->consents, std::vector<bool>{GetParam().consent});
    EXPECT_EQ(ads->bannersCreated.size(), 1u);
    EXPECT_EQ(social->activations, 1);
    ads->OnInitialized.Invoke();
    EXPECT_EQ(ads->loads, std::vector<int>{4}) << "a first video is loaded once the ads are up";
}

INSTANTIATE_TEST_SUITE_P(Table, ThirdParties,
                         ::testing::Values(ConsentCase{0, false}, ConsentCase{1, false}, ConsentCase{2, true}));

}  // namespace
