#pragma once
// The whole game scene composed over a scratch data folder, on the manual clock, with the
// console quiet so the log does not weigh on the timings. Removed with its folder at the end.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"

namespace bench {

class GameSceneRun {
public:
    explicit GameSceneRun(std::string_view name)
        : _folder(std::filesystem::temp_directory_path() /
                  ("mm_bench_" + std::string(name) + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        engine::Application::SetPersistentDataPath(_folder);
        engine::Services::Reset<engine::PreferenceStore>();
        // A player who answered the consent screen and saw the languages before.
        engine::PlayerPrefs::SetInt("ConsentValue", 2);
        engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
        engine::Debug::SetConsoleEnabled(false);
        game::RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(
            std::make_shared<platform::ScriptedRemoteConfig>());
        _world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        scene::ComposeGame(*_world);
        _world->Step(0.0);
    }
    ~GameSceneRun() {
        _world->Quit();
        _world.reset();
        game::RemoteValues::ResetForTests();
        engine::Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(_folder);
    }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    engine::World& world() { return *_world; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::World> _world;
};

}  // namespace bench
