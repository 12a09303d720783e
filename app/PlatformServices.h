#pragma once
// The desktop implementations of the phone's services, set on engine::Services at start for the
// window and the headless runner alike, and taken back out at the end of the run.
#include <filesystem>

#include "app/Options.h"

namespace app {

struct PlatformSettings {
    std::filesystem::path dataFolder;
    bool adsFill = true;
    bool online = true;
    std::string storeAddress;  // empty: the default
    // Reminders through the session's timers; otherwise (tests, scripts on a manual clock) the
    // plan stays in the data folder and is shown while the game runs.
    bool sessionTimers = true;
};

// The settings of the options: --ads over MEADOWMERE_ADS (`adsVariable`, may be null) over fill.
PlatformSettings PlatformSettingsFor(const Options& options, const std::filesystem::path& dataFolder,
                                     const char* adsVariable);

void InstallPlatformServices(const PlatformSettings& settings);
void RemovePlatformServices();

}  // namespace app
