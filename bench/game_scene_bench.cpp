// One frame of the whole game scene, headless: sixteen businesses with their panels and
// sixteen manager rows, on the manual clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"

namespace {

void BM_GameSceneFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("mm_bench_scene_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::Application::SetPersistentDataPath(folder);
    engine::PlayerPrefs::SetStore(nullptr);
    engine::Debug::SetConsoleEnabled(false);
    game::RemoteValues::ResetForTests();
    engine::Services::Set<platform::RemoteConfigService>(std::make_shared<platform::ScriptedRemoteConfig>());
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        scene::ComposeGame(world);
        world.Step(0.0);
        // Every business owned and managed, so every panel and bar is busy.
        auto* persist = game::PersistData::instance;
        for (auto& ref : persist->BusinessesHandlers) ref->BusinessInfo->BusinessCount = 10;
        for (auto& ref : persist->ManagersHandler) ref->ManagerInfo->ManagerUnlocked = true;
        game::GameHandler::instance->SetBalance(1e12);
        world.RunFor(2.0, 1.0 / 60.0);
        for (auto _ : state) world.Step(1.0 / 60.0);
        world.Quit();
    }
    game::RemoteValues::ResetForTests();
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
