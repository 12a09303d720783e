#pragma once
// The command line of the game. Parsing lives in Options.cpp so that CLI11 is compiled once.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
    std::optional<std::filesystem::path> dataDir;       // default: the XDG data folder
    std::optional<std::filesystem::path> resourcesDir;  // default: the data/ folder of the source tree
    std::string scene;                                  // default: the first registered scene
    bool headless = false;
    std::optional<double> seconds;  // game seconds to run; headless default kDefaultHeadlessSeconds
    double dt = 1.0 / 60.0;         // frame length on the manual clock
    bool realClock = false;         // headless on the real clock instead of the manual one
    std::optional<uint32_t> seed;   // default: from the time of day
    std::optional<float> scale;     // window pixels per design pixel
    std::optional<std::filesystem::path> screenshot;
    int fps = 60;
    int idleFps = 12;
    bool splash = false;                  // headless and screenshot runs: play the splash first
    bool autoplay = false;                // tests: a scripted player plays the game scene
    bool offline = false;                 // the internet reads as unreachable
    std::optional<bool> adsFill;          // --ads fill|nofill; default: MEADOWMERE_ADS, else fill
    std::optional<std::string> storeUrl;  // the app store's scheme and host, for "rate the app"
    // The consent screen's privacy policy page and plain privacy text; checked when the services
    // are set up (a refused one is logged and the default kept).
    std::optional<std::string> privacyUrl;
    std::optional<std::string> privacyTextUrl;

    static constexpr double kDefaultHeadlessSeconds = 10.0;
    static constexpr double kDefaultScreenshotSeconds = 1.0;
};

struct ParseOutcome {
    bool run = false;  // false: exit with exitCode (help shown, or a bad option reported)
    int exitCode = 0;
};

// Parses argv into `out`. Help and errors are printed by the parser.
ParseOutcome ParseOptions(int argc, const char* const* argv, Options& out);

}  // namespace app
