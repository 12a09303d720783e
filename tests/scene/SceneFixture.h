#pragma once
// The whole game scene from the designer data, over a data folder of its own, with a fixed
// clock and scripted remote values, played with taps at the controls' places on the screen.
// A fixture derives from it and adds what its own tests need.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Text.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DateTime.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "tests/scene/TutorialDone.h"

namespace scene::testing {

struct GameSceneTest : ::testing::Test {
    std::filesystem::path folder;
    game::DateTime now = game::DateTime::FromLocal(2026, 12, 23, 12, 0, 0, 0);
    std::shared_ptr<game::WallClock> previousClock;
    std::unique_ptr<engine::World> world;
    engine::EventSystem events;
    std::optional<scene::GameSceneControls> controls;  // what the built scene hands out
    // Whether the scene opens for a player who has been through the tutorial; the tutorial's
    // own tests clear it.
    bool tutorialDone = true;

    // Prepares the data folder, the clock and the services, then opens the scene.
    void SetUp() override {
        Prepare();
        Open();
    }
    void TearDown() override {
        Close();
        Restore();
    }

    // An empty data folder of the test's own (not yet created), preferences in memory, the
    // clock at `now` and remote values that answer nothing until a test scripts them.
    void Prepare() {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("mm_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        engine::Application::SetPersistentDataPath(folder);
        engine::Services::Reset<engine::PreferenceStore>();
        AnsweredConsentBefore();
        previousClock = engine::Services::Share<game::WallClock>();
        engine::Services::Set<game::WallClock>(
            std::make_shared<game::FunctionWallClock>([this] { return now; }));
        game::RemoteValues::ResetForTests();
        engine::Services::Set<platform::RemoteConfigService>(
            std::make_shared<platform::ScriptedRemoteConfig>());
    }
    // A player who answered the consent screen (accepting) and saw the languages dialog on an
    // earlier start: neither screen opens. Consent's own tests set other answers.
    static void AnsweredConsentBefore() {
        engine::PlayerPrefs::SetInt("ConsentValue", 2);
        engine::PlayerPrefs::SetInt("LanguageDialogShowed", 1);
    }
    void Restore() {
        game::RemoteValues::ResetForTests();
        engine::Services::Set<game::WallClock>(previousClock);
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    void Open() {
        if (tutorialDone) MarkTutorialDone();
        world = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>());
        controls = scene::ComposeGameScene(*world);
        world->Step(0.0);
    }
    void Close() {
        if (world) world->Quit();
        world.reset();
        controls.reset();
    }
    void Seconds(double s) { world->RunFor(s, 1.0 / 60.0); }

    engine::GameObject* Find(std::string_view path) const {
        engine::GameObject* root = engine::GameObject::FindByName("GameScene");
        return root ? root->Find(path) : nullptr;
    }
    // A tap on a control the player can see, then one frame.
    void Tap(std::string_view path) {
        engine::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        events.TapObject(o);
        world->Step(1.0 / 60.0);
    }
    void Tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name();
        events.TapObject(o);
        world->Step(1.0 / 60.0);
    }

    game::BusinessHandler* Business(size_t i) const {
        return game::PersistData::instance->BusinessesHandlers[i].Get();
    }
    std::string BalanceText() const { return game::GameUI::instance->BalanceText()->text(); }
};

}  // namespace scene::testing
