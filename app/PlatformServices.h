#pragma once
// The desktop implementations of the phone's services, set on engine::Services at start for the
// window and the headless runner alike, and taken back out at the end of the run: internet
// access, ads, the test store, reminders, analytics, the social SDK, play games, the store page,
// and the web requests with the consent screen's addresses.
//
// What the game itself must set: the AdBreakPresenter, the PaymentSheetPresenter and the
// DeviceHelper (its own overlays), and the StoreCatalogue (the products of its designer data).
#include <filesystem>
#include <string>

#include "app/Options.h"

namespace app {

struct PlatformSettings {
    std::filesystem::path dataFolder;
    bool adsFill = true;
    bool online = true;
    std::string storeAddress;  // empty: the default
    // The consent screen's two addresses; empty: the defaults.
    std::string privacyAddress;
    std::string privacyTextAddress;
    // Reminders through the session's timers; otherwise (tests, scripts on a manual clock) the
    // plan stays in the data folder and is shown while the game runs.
    bool sessionTimers = true;
};

// The environment the settings read (null: not set).
struct PlatformEnvironment {
    const char* ads = nullptr;           // MEADOWMERE_ADS
    const char* storeAddress = nullptr;  // MEADOWMERE_STORE_ADDRESS
    static PlatformEnvironment FromProcess();
};

// The options over the environment over the defaults. A bad value in the environment is logged
// and the default used, and so is a privacy address that is not http(s).
PlatformSettings PlatformSettingsFor(const Options& options, const std::filesystem::path& dataFolder,
                                     const PlatformEnvironment& environment);

void InstallPlatformServices(const PlatformSettings& settings);
void RemovePlatformServices();

}  // namespace app
