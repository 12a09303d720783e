#pragma once
// The whole load of a save file into the game scene, headless: the bytes become the save file of
// a fresh data folder, the game scene is built over it and played for a moment (the manager rows
// refresh, the businesses step, every store and manager the player can pay for is bought), paused (it saves)
// and given focus again (it loads again), then closed (it saves) and opened once more (the save it wrote must
// load). Shared by the fuzz target and the test that runs its seed files, so both check the very same thing.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/business/BusinessHandler.h"
#include "game/business/ManagerHandler.h"
#include "game/business/ManagerUI.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameScene.h"

namespace fuzz {

struct SceneLoadOutcome {
    std::string firstSource;  // where the first load took the game from: "save file", "backup", "new game"
    std::string lastSource;   // the same for the start after the game closed
    double balance = 0.0;     // the ledger at the end of a run: the first out of range, else the last
    int32_t gems = 0;         // the same; -1 when no ledger came up

    bool BalanceSound() const { return std::isfinite(balance) && balance >= 0.0; }

    // The game started, played and saved with a balance and gems a player can have, and what it
    // saved loads again as a save file.
    bool Sound() const { return BalanceSound() && gems >= 0 && lastSource == "save file"; }
};

namespace detail {

// What a player does in a moment: buys a store of every business they can pay for, collects every
// business, hires or upgrades every manager they can pay for (a purchase opens the store when it
// cannot be paid; that is closed again).
inline void PlayerActions() {
    game::PersistData* persist = game::PersistData::instance;
    game::GameHandler* ledger = game::GameHandler::instance;
    if (!persist || !ledger) return;
    for (const auto& ref : persist->BusinessesHandlers) {
        if (game::BusinessHandler* b = ref.Get()) {
            if (ledger->CanBuy(b->NextStoreCost())) b->BuyStore();
            b->CollectEarning();
        }
    }
    for (const auto& ref : persist->ManagersHandler) {
        if (game::ManagerHandler* m = ref.Get()) {
            if (auto* row = m->gameObject()->GetComponent<game::ManagerUI>()) row->UnlockManager();
        }
    }
    if (game::GameUI* ui = game::GameUI::instance) ui->DialogClose();
}

// One run of the game over the data folder: open, play (long enough for the manager rows' timed
// refresh), pause, regain focus (which loads again), play on, close. `play` false only opens and
// closes.
inline std::string RunOnce(SceneLoadOutcome& outcome, bool play) {
    std::string source = "no load";
    {
        engine::World world(std::make_unique<engine::ManualClock>());
        scene::BuildGameScene(world);
        world.Step(0.0);
        if (game::PersistData::instance) source = game::PersistData::instance->lastLoad().source;
        if (play) {
            world.RunFor(0.3, 0.1);
            PlayerActions();
            world.RunFor(0.3, 0.1);
            world.SendApplicationPause(true);
            world.SendApplicationFocus(false);
            world.SendApplicationPause(false);
            world.SendApplicationFocus(true);
            world.RunFor(0.6, 0.1);
        }
        if (const game::GameHandler* ledger = game::GameHandler::instance) {
            // Keep the first value out of range, else the latest.
            if (outcome.BalanceSound()) outcome.balance = ledger->CurrentBalance();
            if (outcome.gems >= 0) outcome.gems = ledger->TotalGems();
        } else {
            outcome.gems = -1;
        }
        world.Quit();
    }
    return source;
}

}  // namespace detail

// `folder` must be a fresh, empty folder of the caller's; the save goes to folder/userData.
inline SceneLoadOutcome LoadSaveIntoScene(std::span<const uint8_t> bytes,
                                          const std::filesystem::path& folder) {
    const std::filesystem::path saveFolder = folder / "userData";
    std::filesystem::create_directories(saveFolder);
    {
        std::ofstream out(saveFolder / "myGameData.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A fixed clock, memory preferences and scripted remote values: the run depends on the bytes alone.
    engine::Application::SetPersistentDataPath(folder);
    engine::Services::Reset<engine::PreferenceStore>();
    const game::DateTime now = game::DateTime::FromLocal(2026, 12, 23, 12, 0, 0, 0);
    const std::shared_ptr<game::WallClock> previousClock = engine::Services::Share<game::WallClock>();
    engine::Services::Set<game::WallClock>(std::make_shared<game::FunctionWallClock>([now] { return now; }));
    game::RemoteValues::ResetForTests();
    engine::Services::Set<platform::RemoteConfigService>(std::make_shared<platform::ScriptedRemoteConfig>());

    SceneLoadOutcome outcome;
    outcome.firstSource = detail::RunOnce(outcome, true);
    outcome.lastSource = detail::RunOnce(outcome, false);

    game::RemoteValues::ResetForTests();
    engine::Services::Set<game::WallClock>(previousClock);
    engine::Application::SetPersistentDataPath({});
    return outcome;
}

}  // namespace fuzz
