#pragma once
// Facts about the running application that the game asks for: where its data lives, its
// names, the screen. The front-end sets what it knows (screen size, how to open an address);
// everything belongs to the main thread. Whether the internet is reachable is a service
// (platform::InternetAccess).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // The user's data folder: the one set, else $XDG_DATA_HOME/meadowmere, else
    // ~/.local/share/meadowmere. It is not created until EnsureDataFolder is called.
    static std::filesystem::path persistentDataPath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    // Creates the data folder if needed; false, with a log line, when it cannot be made or
    // written.
    static bool EnsureDataFolder();

    // The default data folder for these values of XDG_DATA_HOME and HOME (either may be null).
    // Relative values are ignored, as the desktop convention asks.
    static std::filesystem::path DefaultDataPath(const char* xdgDataHome, const char* home);

    static std::string_view productName() { return "Meadowmere"; }
    static std::string_view identifier() { return "com.meadowmere.idle"; }
    static std::string_view platformName() { return "Desktop"; }

    // Opens an address in the user's browser through the UrlOpener service the front-end sets
    // (engine::Services); without one the address is only logged.
    using UrlOpener = std::function<void(std::string_view)>;
    static void OpenURL(std::string_view address);
};

// Values for Screen::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The game screen, set by the front-end (the window's size in pixels and its density).
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 96.0f;
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace engine
