#include "app/PlatformServices.h"

#include <cstdlib>
#include <memory>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/AdService.h"
#include "platform/Analytics.h"
#include "platform/DesktopAdService.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopNotificationScheduler.h"
#include "platform/DesktopPlayGames.h"
#include "platform/DesktopSocialSdk.h"
#include "platform/DesktopTestStore.h"
#include "platform/InternetAccess.h"
#include "platform/NotificationScheduler.h"
#include "platform/PlayGamesService.h"
#include "platform/PurchaseService.h"
#include "platform/StorePage.h"

namespace app {

PlatformEnvironment PlatformEnvironment::FromProcess() {
    return {std::getenv(platform::DesktopAdService::kFillVariable.data()),
            std::getenv(platform::StorePage::kAddressVariable.data())};
}

PlatformSettings PlatformSettingsFor(const Options& options, const std::filesystem::path& dataFolder,
                                     const PlatformEnvironment& environment) {
    PlatformSettings s;
    s.dataFolder = dataFolder;
    s.adsFill =
        options.adsFill ? *options.adsFill : platform::DesktopAdService::FillFromVariable(environment.ads);
    s.online = !options.offline;
    if (options.storeUrl) {
        s.storeAddress = *options.storeUrl;
    } else if (environment.storeAddress && *environment.storeAddress) {
        const std::string_view value(environment.storeAddress);
        if (const std::string why = platform::StorePage::Check(value); why.empty()) {
            s.storeAddress = platform::StorePage::Trimmed(value);
        } else {
            engine::Debug::LogWarning("{} is refused ({}): the store page is {}",
                                      platform::StorePage::kAddressVariable, why,
                                      platform::StorePage::kDefaultAddress);
        }
    }
    // A run on the manual clock is a test or a script: it plans no timers in the player's session.
    s.sessionTimers = !options.headless && !options.screenshot;
    return s;
}

void InstallPlatformServices(const PlatformSettings& s) {
    using namespace platform;
    engine::Services::Set<InternetAccess>(std::make_shared<DesktopInternetAccess>(s.online));
    if (!s.online) engine::Debug::Log("Playing offline: the internet reads as unreachable");

    DesktopAdService::Options ads;
    ads.fill = s.adsFill;
    engine::Services::Set<AdService>(std::make_shared<DesktopAdService>(ads));
    engine::Services::Set<PurchaseService>(std::make_shared<DesktopTestStore>(s.dataFolder));

    DesktopNotificationScheduler::Options reminders;
    reminders.sessionTimers = s.sessionTimers;
    engine::Services::Set<NotificationScheduler>(
        std::make_shared<DesktopNotificationScheduler>(s.dataFolder, std::move(reminders)));

    engine::Services::Set<AnalyticsService>(std::make_shared<DesktopAnalytics>(s.dataFolder));
    engine::Services::Set<SocialSdk>(std::make_shared<DesktopSocialSdk>(s.dataFolder));

    // Play games: the desktop user, with the leaderboard and the achievements in the data folder.
    engine::Services::Set<PlayGamesService>(std::make_shared<DesktopPlayGames>(s.dataFolder));

    auto page = std::make_shared<StorePage>();
    if (!s.storeAddress.empty()) page->address = s.storeAddress;
    engine::Services::Set<StorePage>(page);
}

void RemovePlatformServices() {
    using namespace platform;
    engine::Services::Reset<StorePage>();
    engine::Services::Reset<PlayGamesService>();
    engine::Services::Reset<SocialSdk>();
    engine::Services::Reset<AnalyticsService>();
    // Its worker ends here: a command still running is given its time limit, no more.
    engine::Services::Reset<NotificationScheduler>();
    engine::Services::Reset<PurchaseService>();
    engine::Services::Reset<AdService>();
    engine::Services::Reset<InternetAccess>();
}

}  // namespace app
