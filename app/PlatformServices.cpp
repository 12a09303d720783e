#include "app/PlatformServices.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/Services.h"
#include "platform/AdService.h"
#include "platform/DesktopAdService.h"
#include "platform/InternetAccess.h"
#include "platform/StorePage.h"

namespace app {

PlatformSettings PlatformSettingsFor(const Options& options, const std::filesystem::path& dataFolder,
                                     const char* adsVariable) {
    PlatformSettings s;
    s.dataFolder = dataFolder;
    s.adsFill =
        options.adsFill ? *options.adsFill : platform::DesktopAdService::FillFromVariable(adsVariable);
    s.online = !options.offline;
    if (options.storeUrl) s.storeAddress = *options.storeUrl;
    // A run on the manual clock is a test or a script: it plans no timers in the player's session.
    s.sessionTimers = !options.headless && !options.screenshot;
    return s;
}

void InstallPlatformServices(const PlatformSettings& s) {
    engine::Services::Set<platform::InternetAccess>(
        std::make_shared<platform::DesktopInternetAccess>(s.online));
    if (!s.online) engine::Debug::Log("Playing offline: the internet reads as unreachable");

    platform::DesktopAdService::Options ads;
    ads.fill = s.adsFill;
    engine::Services::Set<platform::AdService>(std::make_shared<platform::DesktopAdService>(ads));

    auto page = std::make_shared<platform::StorePage>();
    if (!s.storeAddress.empty()) page->address = s.storeAddress;
    engine::Services::Set<platform::StorePage>(page);
}

void RemovePlatformServices() {
    engine::Services::Reset<platform::StorePage>();
    engine::Services::Reset<platform::AdService>();
    engine::Services::Reset<platform::InternetAccess>();
}

}  // namespace app
