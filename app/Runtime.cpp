#include "app/Runtime.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <memory>

#include "engine/Application.h"
#include "engine/BootClock.h"
#include "engine/DataFolderLock.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Services.h"

namespace app {
namespace {

// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic, so it
// sets this flag and does nothing else.
volatile std::sig_atomic_t g_quitSignal = 0;

// Held from the start to the end of the run: one game per data folder.
engine::DataFolderLock& FolderLock() {
    static engine::DataFolderLock lock;
    return lock;
}

extern "C" void OnQuitSignal(int) {
    g_quitSignal = 1;
}

// Folds the high half of the tick count into the low one, which plain truncation would drop:
// 0x0000000500000003 gives 3 ^ 5 = 6.
uint32_t SeedFromTime() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto t = static_cast<uint64_t>(ticks);
    return static_cast<uint32_t>(t ^ (t >> 32));
}

}  // namespace

std::filesystem::path ResourceRootFor(const Options& options) {
    if (options.resourcesDir) return *options.resourcesDir;
    return std::filesystem::path(MM_SOURCE_DIR) / "data";
}

RuntimeSetup ConfigureRuntime(const Options& options) {
    RuntimeSetup setup;
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    setup.dataFolder = engine::Application::persistentDataPath();
    setup.dataFolderUsable = engine::Application::EnsureDataFolder();
    if (setup.dataFolderUsable) {
        // Before anything in the folder is opened: every file there belongs to the game holding it.
        FolderLock() = engine::DataFolderLock::Acquire(setup.dataFolder);
        if (FolderLock().outcome() == engine::DataFolderLock::Outcome::HeldByAnother) {
            setup.folderInUse = fmt::format(
                "Meadowmere is already running with this data folder ({}).\nClose the other game first, "
                "or start this one with another --data-dir.",
                setup.dataFolder.string());
            engine::Debug::LogError("{}", *setup.folderInUse);
            engine::Services::Reset<engine::PreferenceStore>();
            setup.resourceRoot = ResourceRootFor(options);
            engine::Resources::SetRoot(setup.resourceRoot);
            return setup;
        }
        if (FolderLock().outcome() == engine::DataFolderLock::Outcome::Unavailable) {
            engine::Debug::LogWarning(
                "The data folder's lock {} cannot be taken ({}): a second game on it "
                "would not be noticed",
                FolderLock().file(), FolderLock().reason());
        }
    }
    if (setup.dataFolderUsable) {
        engine::Debug::SetLogFile(setup.dataFolder / "meadowmere.log");
        setup.preferences = engine::PlayerPrefs::OpenInDataFolder(setup.dataFolder);
    } else {
        engine::Debug::LogWarning(
            "The data folder {} cannot be used: no log file, and preferences live in memory for this run",
            setup.dataFolder);
        engine::Services::Reset<engine::PreferenceStore>();
    }

    setup.resourceRoot = ResourceRootFor(options);
    engine::Resources::SetRoot(setup.resourceRoot);
    std::error_code ec;
    if (!std::filesystem::is_directory(setup.resourceRoot, ec))
        engine::Debug::LogWarning("The resource folder {} does not exist", setup.resourceRoot);

    // Time away within one boot is counted on the boot clock, which no change of the date moves.
    engine::Services::Set<engine::BootClock>(std::make_shared<engine::SystemBootClock>());

    setup.seed = options.seed ? *options.seed : SeedFromTime();
    engine::Random::InitState(setup.seed);
    engine::Debug::Log("Meadowmere starting: data folder {}, resources {}, seed {}", setup.dataFolder,
                       setup.resourceRoot, setup.seed);
    return setup;
}

void ShutdownRuntime() {
    engine::Services::Reset<engine::BootClock>();
    engine::Services::Reset<engine::PreferenceStore>();
    engine::Debug::CloseLogFile();
    FolderLock().Release();
}

void QuitSignal::Install() {
    // A closed terminal (SIGHUP) ends the game like Ctrl+C or a kill: the loops see the flag and
    // quit, which saves a loaded game. Calls under way go on (SA_RESTART): nothing the game waits
    // on blocks for long, since every file it opens is opened without waiting.
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool QuitSignal::Raised() {
    return g_quitSignal != 0;
}

void QuitSignal::Reset() {
    g_quitSignal = 0;
}

}  // namespace app
