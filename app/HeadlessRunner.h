#pragma once
// Runs a scene with no window: frames on a manual clock of fixed steps (deterministic for a
// given seed) or on the real clock, for a number of game seconds; optionally draws the last
// frame offscreen into a PNG. Ends with a clean World::Quit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct SceneEntry;

struct HeadlessSettings {
    const SceneEntry* scene = nullptr;
    double seconds = 10.0;
    double dt = 1.0 / 60.0;
    bool realClock = false;
    bool splash = false;    // play the splash scene, not skip to the game
    bool autoplay = false;  // a scripted player plays the game scene
    std::optional<std::filesystem::path> screenshot;
    float screenshotScale = 1.0f;
    std::filesystem::path resourceRoot;
};

struct HeadlessSummary {
    std::string scene;
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    size_t objects = 0;  // when the run ended, before the quit
    size_t components = 0;
    size_t routines = 0;
    bool interrupted = false;  // stopped by a signal or by the game asking to quit
    bool screenshotSaved = false;
    // The scene's game data was refused (the reason is in the log): nothing was run.
    std::optional<std::string> dataRefused;
};

HeadlessSummary RunHeadless(const HeadlessSettings& settings);
std::string FormatSummary(const HeadlessSummary& summary);

}  // namespace app
