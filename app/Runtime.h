#pragma once
// Startup and shutdown of the engine services the front-ends share: the data folder, the
// log file, the preferences, the resource root, the boot clock, the random seed, and the quit signals.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Options.h"
#include "engine/PlayerPrefs.h"

namespace app {

struct RuntimeSetup {
    std::filesystem::path dataFolder;
    std::filesystem::path resourceRoot;
    uint32_t seed = 0;
    bool dataFolderUsable = false;
    engine::PreferenceBacking preferences = engine::PreferenceBacking::Memory;
    // Another game runs with this data folder: what to tell the player. Nothing in the folder was
    // opened (no log file, preferences in memory), and the game must not start.
    std::optional<std::string> folderInUse;
};

// The resource folder: --resources, else data/ of the source tree.
std::filesystem::path ResourceRootFor(const Options& options);

// Wires the engine services from the options. Never fails: what cannot be set up is logged
// and the game runs without it (preferences in memory, no log file).
RuntimeSetup ConfigureRuntime(const Options& options);
// Closes the preference store and the log file, takes the boot clock back, and lets the data
// folder's lock go.
void ShutdownRuntime();

// SIGINT, SIGTERM and SIGHUP ask for a clean quit (a loaded game is saved); the loops poll Raised().
class QuitSignal {
public:
    static void Install();
    static bool Raised();
    static void Reset();
};

}  // namespace app
