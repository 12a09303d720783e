/*
 * Decides how the desktop services are set up, then registers them for a run and takes them out
 * again. FromProcess reads the environment, PlatformSettingsFor merges it with the options, and
 * InstallPlatformServices builds the services from the result alone. Since the environment is
 * passed in as a value, the merging can be run with any combination of variables. An empty address
 * means "default" along the whole path and leaves the address a service starts with untouched.
 * RemovePlatformServices undoes the installation in the opposite order.
 */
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
#include "platform/DesktopWebRequest.h"
#include "platform/InternetAccess.h"
#include "platform/NotificationScheduler.h"
#include "platform/PrivacyPages.h"
#include "platform/PlayGamesService.h"
#include "platform/PurchaseService.h"
#include "platform/StorePage.h"
#include "platform/WebRequest.h"

namespace app {

namespace {

// A privacy address as given, or empty (the default) with a line in the log.
std::string PrivacyAddress(const std::optional<std::string>& given, std::string_view option,
                           std::string_view fallback) {
    // No address given is the normal case, so it gets no log line.
    if (!given) return {};
    // Check() answers with the reason for a refusal, empty when the address is accepted. The log
    // shows at most the first 80 characters of a refused one.
    if (const std::string why = platform::PrivacyPages::Check(*given); !why.empty()) {
        engine::Debug::LogWarning("{} {} is refused ({}): the consent screen uses {}", option,
                                  given->substr(0, 80), why, fallback);
        return {};
    }
    return *given;
}

}  // namespace

// The pointers belong to the process environment and are not copied, so they should be used before
// anything changes it. getenv needs names that end in a zero byte, which data() gives only for
// constants made from whole string literals.
PlatformEnvironment PlatformEnvironment::FromProcess() {
    return {std::getenv(platform::DesktopAdService::kFillVariable.data()),
            std::getenv(platform::StorePage::kAddressVariable.data())};
}

PlatformSettings PlatformSettingsFor(const Options& options, const std::filesystem::path& dataFolder,
                                     const PlatformEnvironment& environment) {
    PlatformSettings s;
    s.dataFolder = dataFolder;
    // The option wins over the variable: `--ads nofill` gives false even if the variable asks for
    // ads. The variable is passed on as it is, null included.
    s.adsFill =
        options.adsFill ? *options.adsFill : platform::DesktopAdService::FillFromVariable(environment.ads);
    s.online = !options.offline;
    // ParseOptions has already checked and trimmed this one, so it is taken as it stands. The
    // variable's value has been through neither and gets both below.
    if (options.storeUrl) {
        // A variable that is set but empty counts as not set and causes no warning.
        s.storeAddress = *options.storeUrl;
    } else if (environment.storeAddress && *environment.storeAddress) {
        const std::string_view value(environment.storeAddress);
        if (const std::string why = platform::StorePage::Check(value); why.empty()) {
            s.storeAddress = platform::StorePage::Trimmed(value);
        } else {
            // storeAddress stays empty here, which makes the installation keep the default: a bad
            // variable does not stop the start, unlike a bad --store-url.
            engine::Debug::LogWarning("{} is refused ({}): the store page is {}",
                                      platform::StorePage::kAddressVariable, why,
                                      platform::StorePage::kDefaultAddress);
        }
    }
    s.privacyAddress =
        PrivacyAddress(options.privacyUrl, "--privacy-url", platform::PrivacyPages::kDefaultPolicyAddress);
    s.privacyTextAddress = PrivacyAddress(options.privacyTextUrl, "--privacy-text-url",
                                          platform::PrivacyPages::kDefaultTextAddress);
    // A run on the manual clock is a test or a script: it plans no timers in the player's session.
    s.sessionTimers = !options.headless && !options.screenshot;
    return s;
}

// The data folder goes to the store, the reminders, the analytics, the social SDK and play games,
// so it must be settled before this call.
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
    // A new StorePage carries its own default address, so it is overwritten only by a real value.
    // The privacy addresses below work the same way.
    if (!s.storeAddress.empty()) page->address = s.storeAddress;
    engine::Services::Set<StorePage>(page);

    // The consent screen's privacy text and its two addresses.
    engine::Services::Set<WebRequestService>(std::make_shared<DesktopWebRequest>());
    auto privacy = std::make_shared<PrivacyPages>();
    if (!s.privacyAddress.empty()) privacy->privacyLink = s.privacyAddress;
    if (!s.privacyTextAddress.empty()) privacy->privacyTextLink = s.privacyTextAddress;
    engine::Services::Set<PrivacyPages>(privacy);
}

// Goes through the services in the reverse order of InstallPlatformServices, so that one set up
// later is gone before those set up ahead of it. The services are shared pointers: a copy held
// elsewhere keeps its service alive past this call.
void RemovePlatformServices() {
    using namespace platform;
    // Its requests are cancelled; a worker is waited for a moment at most.
    engine::Services::Reset<PrivacyPages>();
    engine::Services::Reset<WebRequestService>();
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
