// The desktop services the app sets at start, and takes back at the end.
#include <gtest/gtest.h>

#include "app/PlatformServices.h"
#include "engine/Services.h"
#include "platform/AdService.h"
#include "platform/Analytics.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopNotificationScheduler.h"
#include "platform/DesktopPlayGames.h"
#include "platform/DesktopTestStore.h"
#include "platform/DesktopWebRequest.h"
#include "platform/InternetAccess.h"
#include "platform/PrivacyPages.h"
#include "platform/StorePage.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

// Installs the desktop services from settings filled by hand, looks each one up through
// engine::Services or its static accessors, then removes them and checks that the lookups are
// empty and the addresses are back at their defaults. The settings differ from the defaults where
// possible, so a value that was not passed on shows up. The files belong to a scratch folder,
// which must outlive the services that use it.
TEST(PlatformServices, EveryDesktopServiceIsSetFromTheSettingsAndTakenBack) {
    engine::ServiceScope scope;
    testing::ScratchFolder folder;
    PlatformSettings s;
    s.dataFolder = folder.Path();
    s.adsFill = false;
    s.online = false;
    s.storeAddress = "https://shop.example";
    s.sessionTimers = false;
    s.privacyTextAddress = "http://127.0.0.1:9/privacy.txt";
    InstallPlatformServices(s);

    // The cast gives null both when no service is set and when one of another type is, so the next
    // check covers both cases.
    auto* ads = dynamic_cast<platform::DesktopAdService*>(engine::Services::Get<platform::AdService>());
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->Fill());
    EXPECT_EQ(platform::InternetAccess::Reachability(), platform::NetworkReachability::NotReachable);
    auto* store =
        dynamic_cast<platform::DesktopTestStore*>(engine::Services::Get<platform::PurchaseService>());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->ReceiptsPath(), folder / "receipts.json");
    auto* reminders = dynamic_cast<platform::DesktopNotificationScheduler*>(
        engine::Services::Get<platform::NotificationScheduler>());
    ASSERT_NE(reminders, nullptr);
    // The scheduler must come to rest within five seconds before its mode is read; otherwise the
    // test stops here.
    ASSERT_TRUE(reminders->WaitIdle(std::chrono::seconds(5)));
    EXPECT_EQ(reminders->CurrentMode(), platform::DesktopNotificationScheduler::Mode::PlanFile);
    // For analytics and the social SDK only their presence is checked, not the concrete type.
    EXPECT_NE(engine::Services::Get<platform::AnalyticsService>(), nullptr);
    EXPECT_NE(engine::Services::Get<platform::SocialSdk>(), nullptr);
    EXPECT_EQ(platform::StorePage::Address(), "https://shop.example");
    EXPECT_NE(
        dynamic_cast<platform::DesktopWebRequest*>(engine::Services::Get<platform::WebRequestService>()),
        nullptr);
    EXPECT_EQ(platform::PrivacyPages::Current().privacyTextLink, "http://127.0.0.1:9/privacy.txt");
    // privacyAddress was left empty in the settings, and empty means the default page.
    EXPECT_EQ(platform::PrivacyPages::Current().privacyLink, platform::PrivacyPages::kDefaultPolicyAddress);
    auto* playGames =
        dynamic_cast<platform::DesktopPlayGames*>(engine::Services::Get<platform::PlayGamesService>());
    ASSERT_NE(playGames, nullptr);
    EXPECT_EQ(playGames->Path(), folder / "play-games.json");

    // From here on the pointers fetched above are not used again; each check makes a new lookup.
    RemovePlatformServices();
    EXPECT_EQ(engine::Services::Get<platform::AdService>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::PurchaseService>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::NotificationScheduler>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::AnalyticsService>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::SocialSdk>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::InternetAccess>(), nullptr);
    EXPECT_EQ(engine::Services::Get<platform::PlayGamesService>(), nullptr);
    // The address is read through a static call, so one left behind would reach whatever runs next
    // in this process.
    EXPECT_EQ(platform::StorePage::Address(), platform::StorePage::kDefaultAddress);
    EXPECT_EQ(engine::Services::Get<platform::WebRequestService>(), nullptr);
    EXPECT_EQ(platform::PrivacyPages::Current().privacyTextLink, platform::PrivacyPages::kDefaultTextAddress);
}

}  // namespace
}  // namespace app
