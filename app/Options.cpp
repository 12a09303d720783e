/*
 * Turns the command line into an Options value. The options are declared on a CLI11 parser, which
 * writes into fields of the result or into locals while it parses. The locals stand behind the
 * optional fields and are copied over after a successful parse, each only if its option was given,
 * so an unset optional tells later code to pick the default. The environment variables named in
 * the help are not read here.
 */
#include "app/Options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <string_view>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/StorePage.h"

namespace app {

// When the outcome has run = false, `out` is not fit for use: the optional fields have not been
// copied yet, whatever was typed. The caller has to exit with exitCode instead.
ParseOutcome ParseOptions(int argc, const char* const* argv, Options& out) {
    out = Options{};
    // Set before --scene is bound to the field: the parser leaves a bound variable alone when its
    // option is absent, so this name survives.
    out.scene = std::string(DefaultSceneName());

    CLI::App cli{"Meadowmere, an idle business game.", "meadowmere"};
    cli.get_formatter()->column_width(30);

    // Both the list of accepted names and the help text come from the registry, so a newly
    // registered scene needs no change here.
    std::vector<std::string> sceneNames;
    std::string sceneHelp = "The scene to start:";
    for (const SceneEntry& s : Scenes()) {
        sceneNames.emplace_back(s.name);
        sceneHelp += fmt::format(" {} ({}),", s.name, s.description);
    }
    // Each entry ends in a comma, and the last one becomes the full stop: " a (one), b (two),"
    // turns into " a (one), b (two).".
    sceneHelp.back() = '.';

    // The parser keeps references to these, so they have to live until parse() has returned.
    std::string dataDir, resourcesDir, screenshot;
    double seconds = 0.0;
    uint32_t seed = 0;
    float scale = 1.0f;

    auto* dataOpt = cli.add_option("--data-dir", dataDir,
                                   "The folder for the save, the preferences and the log "
                                   "(default $XDG_DATA_HOME/meadowmere)");
    // A folder that does not exist is refused here, whereas --data-dir has no such check and
    // accepts one that is not there yet.
    auto* resOpt = cli.add_option("--resources", resourcesDir,
                                  "The folder of the game's data files (default: data/ of the source tree)")
                       ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", out.scene, sceneHelp)->check(CLI::IsMember(sceneNames));
    cli.add_flag("--headless", out.headless, "Run without a window, on a manual clock, then print a summary");
    auto* secondsOpt = cli.add_option("--seconds", seconds,
                                      "Game seconds to run, then quit (headless default 10; the window "
                                      "runs until closed)")
                           ->check(CLI::NonNegativeNumber);
    // Zero is out of range because the clock would not advance. At the lower limit ten game
    // seconds take 100,000 frames.
    cli.add_option("--dt", out.dt, "Frame length in seconds on the manual clock (headless, screenshots)")
        ->check(CLI::Range(1e-4, 1.0))
        ->capture_default_str();
    cli.add_flag("--real-clock", out.realClock, "Headless: run frames on the real clock instead");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator (default: from the time)");
    auto* scaleOpt = cli.add_option("--scale", scale,
                                    "Window pixels per design pixel (default: fit 90% of the display height)")
                         ->check(CLI::Range(0.1f, 4.0f));
    auto* shotOpt = cli.add_option("--screenshot", screenshot,
                                   "Run --seconds (default 1) in the window, save the frame as PNG, quit");
    cli.add_flag("--splash", out.splash,
                 "Play the splash video first in headless and screenshot runs (a window always plays it)");
    cli.add_option("--fps", out.fps, "Frames per second of the window")
        ->check(CLI::Range(1, 240))
        ->capture_default_str();
    cli.add_option("--idle-fps", out.idleFps,
                   "Frames per second of a window left alone for 5 seconds (at most --fps; any input "
                   "brings --fps back)")
        ->check(CLI::Range(1, 240))
        ->capture_default_str();

    cli.add_flag("--offline", out.offline, "Play as if the internet could not be reached");
    std::string ads;
    auto* adsOpt = cli.add_option("--ads", ads,
                                  "Whether ad breaks are there to show (default: $MEADOWMERE_ADS, else fill)")
                       ->check(CLI::IsMember({"fill", "nofill"}));
    std::string storeUrl;
    // The validator returns the reason for a refusal, or an empty string to accept. A bad store
    // address therefore stops the start with a parse error, while the two privacy addresses below
    // pass unchecked.
    auto* storeOpt =
        cli.add_option("--store-url", storeUrl,
                       "The app store's address (scheme and host) that \"rate the app\" opens (default: "
                       "$MEADOWMERE_STORE_ADDRESS, else https://store.meadowmere.example)")
            ->check(CLI::Validator([](std::string& v) { return platform::StorePage::Check(v); }, "URL"));
    std::string privacyUrl;
    auto* privacyOpt = cli.add_option("--privacy-url", privacyUrl,
                                      "The privacy policy page the consent screen opens (an http(s) address; "
                                      "default https://meadowmere.example/privacy)");
    std::string privacyTextUrl;
    auto* privacyTextOpt =
        cli.add_option("--privacy-text-url", privacyTextUrl,
                       "The plain privacy text the consent screen fetches (an http(s) address answering "
                       "text/plain; default https://meadowmere.example/privacy.txt)");

    // For tests of the whole binary; not listed in the help.
    cli.add_flag("--autoplay", out.autoplay, "A scripted player plays the game scene")->group("");

    // Asking for help also arrives as an exception. exit() prints the help or the error and
    // returns the matching code, zero for help.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return {false, cli.exit(e)};
    }
    // An option converts to true when it was on the command line. That keeps `--seconds 0` (stored
    // as 0.0) apart from no --seconds at all (left unset).
    if (*dataOpt) out.dataDir = dataDir;
    if (*resOpt) out.resourcesDir = resourcesDir;
    if (*secondsOpt) out.seconds = seconds;
    if (*seedOpt) out.seed = seed;
    if (*scaleOpt) out.scale = scale;
    if (*shotOpt) out.screenshot = screenshot;
    // The parser let only "fill" and "nofill" through, so whatever is not "fill" means no ads.
    if (*adsOpt) out.adsFill = ads == "fill";
    if (*storeOpt) out.storeUrl = platform::StorePage::Trimmed(storeUrl);
    if (*privacyOpt) out.privacyUrl = privacyUrl;
    if (*privacyTextOpt) out.privacyTextUrl = privacyTextUrl;
    return {true, 0};
}

}  // namespace app
