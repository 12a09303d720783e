// One award check of each kind over the scene's whole list of rows, none of which unlocks:
// what every store purchase, release, hire, tree tap and income second costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/AchievementUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"

namespace {

void BM_AchievementCheck(benchmark::State& state) {
    const auto type = static_cast<game::AchievmentType>(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() / ("mm_bench_awards_" + std::to_string(::getpid()));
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
        game::GameHandler::instance->SetBalance(0.0);
        state.counters["rows"] = static_cast<double>(game::PersistData::instance->AchievementHandler.size());
        int unlocked = 0;
        for (auto _ : state) unlocked += game::AchievementUI::RunChecks(type);
        benchmark::DoNotOptimize(unlocked);
        world.Quit();
    }
    game::RemoteValues::ResetForTests();
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AchievementCheck)->DenseRange(0, 4)->Unit(benchmark::kNanosecond);

}  // namespace
