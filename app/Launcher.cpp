#include "app/Launcher.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <cstdio>

#include "app/DesktopApp.h"
#include "app/HeadlessRunner.h"
#include "app/PlatformServices.h"
#include "app/Runtime.h"
#include "app/SceneRegistry.h"
#include "app/SdlAudio.h"
#include "engine/Debug.h"
#include "game/core/DesignerData.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "game/services/RemoteValues.h"
#include "platform/DesktopRemoteConfig.h"
#include "scene/MessageScene.h"

namespace app {
namespace {

int RunHeadlessAndReport(const Options& o, const SceneEntry* scene, const RuntimeSetup& setup) {
    HeadlessSettings s;
    s.scene = scene;
    s.seconds = o.seconds.value_or(o.screenshot ? Options::kDefaultScreenshotSeconds
                                                : Options::kDefaultHeadlessSeconds);
    s.dt = o.dt;
    s.realClock = o.realClock;
    s.splash = o.splash;
    s.autoplay = o.autoplay;
    s.screenshot = o.screenshot;
    s.screenshotScale = o.scale.value_or(1.0f);
    s.resourceRoot = setup.resourceRoot;
    const HeadlessSummary summary = RunHeadless(s);
    const std::string text = FormatSummary(summary);
    // On standard output for scripts, and in the log file; not twice on the terminal.
    fmt::print("{}\n", text);
    std::fflush(stdout);
    engine::Debug::SetConsoleEnabled(false);
    engine::Debug::Log(text);
    engine::Debug::SetConsoleEnabled(true);
    if (summary.dataRefused) return kDataRefusedExitCode;
    return o.screenshot && !summary.screenshotSaved ? 1 : 0;
}

// The window's settings that the command line gives, for `scene`.
DesktopSettings WindowSettings(const Options& o, const SceneEntry* scene, const RuntimeSetup& setup) {
    DesktopSettings d;
    d.scene = scene;
    d.scale = o.scale;
    d.seconds = o.screenshot ? std::optional<double>(o.seconds.value_or(Options::kDefaultScreenshotSeconds))
                             : o.seconds;
    d.screenshot = o.screenshot;
    d.dt = o.dt;
    d.fps = o.fps;
    d.idleFps = o.idleFps;
    d.resourceRoot = setup.resourceRoot;
    return d;
}

// Another game holds the data folder: say so (the console already has it) and touch nothing.
int RefuseFolderInUse(const Options& o, const RuntimeSetup& setup) {
    static constexpr SceneEntry kMessage{"message", "why the game cannot start", &scene::BuildMessageScene};
    scene::SetMessageSceneText(
        game::LocalisedText(game::GameConstants::MAIN_FOLDERINUSE, {setup.dataFolder.string()}));
    if (!o.headless && DesktopApp::DisplayAvailable()) {
        DesktopApp desktop(WindowSettings(o, &kMessage, setup));
        if (desktop.Open()) {
            desktop.Run();
        } else {
            desktop.Shutdown();
        }
    } else if (o.screenshot) {
        HeadlessSettings s;
        s.scene = &kMessage;
        s.seconds = Options::kDefaultScreenshotSeconds;
        s.screenshot = o.screenshot;
        s.screenshotScale = o.scale.value_or(1.0f);
        s.resourceRoot = setup.resourceRoot;
        RunHeadless(s);
    }
    return kFolderInUseExitCode;
}

}  // namespace

int Launch(const Options& o) {
    QuitSignal::Install();
    game::ClearDesignerDataRefusal();
    const RuntimeSetup setup = ConfigureRuntime(o);
    const SceneEntry* scene = FindScene(o.scene);
    if (!scene) scene = FindScene(DefaultSceneName());

    if (!setup.folderInUse)
        InstallPlatformServices(PlatformSettingsFor(o, setup.dataFolder, PlatformEnvironment::FromProcess()));

    int code = 0;
    if (setup.folderInUse) {
        code = RefuseFolderInUse(o, setup);
    } else if (o.headless) {
        code = RunHeadlessAndReport(o, scene, setup);
    } else if (!DesktopApp::DisplayAvailable()) {
        engine::Debug::LogWarning(
            "No display (DISPLAY and WAYLAND_DISPLAY are not set): running headless instead");
        code = RunHeadlessAndReport(o, scene, setup);
    } else {
        DesktopApp desktop(WindowSettings(o, o.screenshot ? StartingScene(scene, o.splash) : scene, setup));
        if (desktop.Open()) {
            code = desktop.Run();
            // The window showed the refusal to the player; the exit code tells a script.
            if (code == 0 && game::LastDesignerDataRefusal()) code = kDataRefusedExitCode;
        } else {
            desktop.Shutdown();
            engine::Debug::LogWarning("The window cannot be opened: running headless instead");
            code = RunHeadlessAndReport(o, scene, setup);
        }
    }
    // Service workers end before static destruction: a transfer still inside the TLS library
    // when its exit-time clean-up runs would crash the quit.
    game::RemoteValues::Shutdown();
    platform::DesktopRemoteConfig::CleanUpTransfers();
    RemovePlatformServices();
    if (!SdlAudio::StuckAtQuit()) SDL_Quit();  // it would wait on a stuck audio thread for good
    ShutdownRuntime();
    return code;
}

}  // namespace app
