// The settings and the sounds in the whole game scene: the toggles played with taps, the
// switches kept over a restart, and every source of the sound player given a clip that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/EventSystem.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/audio/SettingsHandler.h"
#include "game/business/BusinessHandler.h"
#include "game/core/DateTime.h"
#include "game/core/GameHandler.h"
#include "game/core/PersistData.h"
#include "game/screen/GameUI.h"
#include "game/services/RemoteValues.h"
#include "platform/ScriptedRemoteConfig.h"
#include "scene/GameComposition.h"
#include "tests/scene/SceneFixture.h"

using namespace game;
using engine::GameObject;

namespace {

// Checks the settings switches and the sound player by listening at the audio backend. Play and
// PlayMusic both go through Start, which adds the clip to a growing list and files it under a
// fresh id; an id leaves the playing map only when Stop is called, since no clip runs out by
// itself here. The fixture registers this backend after Prepare and before Open, so the music
// started by loading is recorded too. The same recorder stays in place when a test closes and
// reopens the scene, so a test clears the list to hear one session alone.
class StartedClips final : public engine::AudioBackend {
public:
    std::vector<std::string> started;
    std::map<int, std::string> playing;
    int Play(std::string_view clip, float, bool) override { return Start(clip); }
    int PlayMusic(std::string_view clip, float, bool) override { return Start(clip); }
    void Stop(int id) override { playing.erase(id); }
    bool IsPlaying(int id) const override { return playing.count(id) > 0; }
    void SetVolume(int, float) override {}

private:
    int Start(std::string_view clip) {
        started.emplace_back(clip);
        playing[_next] = std::string(clip);
        return _next++;
    }
    int _next = 0;
};

struct SettingsScene : scene::testing::GameSceneTest {
    std::shared_ptr<StartedClips> audio = std::make_shared<StartedClips>();

    void SetUp() override {
        Prepare();
        engine::Services::Set<engine::AudioBackend>(audio);
        Open();
    }
    // The scene closes while the backend is still registered, so whatever it stops on the way out
    // still has a backend to call. Restore comes last, mirroring Prepare.
    void TearDown() override {
        Close();
        engine::Services::Reset<engine::AudioBackend>();
        Restore();
    }
    SettingsHandler* OpenSettings() {
        GameObject* button = GameObject::FindByName("GameScene")->Find("GameUI/TopBar/SettingsButton");
        Tap(button);
        auto* settings = GameUI::instance->Dialog<SettingsHandler>(State::SettingsPanel);
        // A failed EXPECT does not leave the function, and ASSERT cannot be used where a value is
        // returned, so a caller can still receive null after a failure.
        EXPECT_TRUE(settings && settings->gameObject()->activeInHierarchy());
        return settings;
    }
    // Returns a copy, so the value compared is a snapshot that later taps do not change.
    static GameSettingModel Switches() { return *PersistData::instance->GameData->GameSettings; }
};

TEST_F(SettingsScene, TheSwitchesAreTappedOffKeptOverARestartAndShownAsTheyAre) {
    EXPECT_EQ(audio->started, std::vector<std::string>{"meadow"}) << "the music starts when the game loads";
    SettingsHandler* settings = OpenSettings();
    EXPECT_EQ(settings->musicButtonImage->sprite, "art/ui/toggle_on");
    Tap(settings->musicButtonImage->gameObject());
    Tap(settings->soundButtonImage->gameObject());
    EXPECT_EQ(Switches(), (GameSettingModel{false, false, false}));
    // Looks at what is still playing, not at what was started: meadow stays in the started list
    // for good, but its id must have been erased by Stop.
    for (const auto& [id, clip] : audio->playing) EXPECT_NE(clip, "meadow") << "the music stopped";
    EXPECT_EQ(settings->musicStateText->text(), "Off");
    EXPECT_EQ(settings->soundButtonImage->sprite, "art/ui/toggle_off");
    Close();

    // Forgets the first session's clips, so the checks below see only what the reopened scene
    // starts.
    audio->started.clear();
    Open();
    EXPECT_EQ(Switches(), (GameSettingModel{false, false, false}));
    EXPECT_TRUE(audio->started.empty()) << "no music at the load";
    settings = OpenSettings();
    EXPECT_TRUE(audio->started.empty()) << "no click, no dialog effect";
    EXPECT_EQ(settings->musicButtonImage->sprite, "art/ui/toggle_off");
    EXPECT_EQ(settings->soundStateText->text(), "Off");

    // The sound switch is still off, so this tap adds no click of its own and the list holds
    // exactly the music. The reopening below then shows that one switch can come back on while the
    // other two stay off.
    Tap(settings->musicButtonImage->gameObject());
    EXPECT_EQ(audio->started, std::vector<std::string>{"meadow"});
    Close();
    Open();
    EXPECT_EQ(Switches(), (GameSettingModel{true, false, false}));
}

size_t Count(const std::vector<std::string>& clips, std::string_view clip) {
    return static_cast<size_t>(std::count(clips.begin(), clips.end(), clip));
}

// A held buy button ticks with one loop, whichever way the sound is switched during the hold.
class HeldBuyButton : public SettingsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldBuyButton, TicksWithOneLoopThatTheReleaseStops) {
    const bool soundOffDuringHold = GetParam();
    GameHandler::instance->SetBalance(1.0e12);
    GameObject* scene = GameObject::FindByName("GameScene");
    Tap(scene->Find("GameUI/BusinessColumn/Content/Business1/PurchasePanel/BuyBusinessButton"));
    GameObject* buy =
        scene->Find("GameUI/BusinessColumn/Content/Business1/PurchasedPanel/BigPanel/BuyButton");
    ASSERT_NE(buy, nullptr);
    const engine::Rect r = buy->transform.WorldRect();
    const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // Presses without releasing, which Tap would not do; the button stays held while the world
    // runs 60 frames of a sixtieth of a second.
    events.PointerDown(at);
    world->RunFor(1.0, 1.0 / 60.0);
    // One start for the whole second of holding: a loop restarted at each purchase would be
    // counted several times.
    EXPECT_EQ(Count(audio->started, "multi_click"), 1u);
    if (soundOffDuringHold) {
        // Written straight into the settings because the pointer is busy holding the buy button.
        // The half second after it gives the held button frames in which to meet the change.
        PersistData::instance->GameData->GameSettings->SoundFx = false;
        world->RunFor(0.5, 1.0 / 60.0);
    }
    events.PointerUp(at);
    world->Step(1.0 / 60.0);
    EXPECT_GT(PersistData::instance->BusinessesHandlers[0]->BusinessInfo->BusinessCount, 2)
        << "the hold bought";
    // The recorder drops a clip only on Stop, so this passes only if the loop was really stopped,
    // even when the sound was switched off before the release.
    for (const auto& [id, clip] : audio->playing) EXPECT_NE(clip, "multi_click");
}

// Bool gives false and true; false is named On because the sound then stays on through the whole
// hold.
INSTANTIATE_TEST_SUITE_P(Sound, HeldBuyButton, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("SwitchedOffDuringTheHold") : std::string("On");
});

TEST_F(SettingsScene, EverySoundOfThePlayerHasItsFile) {
    GameSoundsHandler* sounds = GameSoundsHandler::instance;
    ASSERT_NE(sounds, nullptr);
    const auto audioFolder = engine::Resources::Root() / "audio";
    // Pointers to members let one loop check each effect field by the same rules. An effect added
    // to the player is checked only once it is listed here.
    const engine::Ref<engine::AudioSource> GameSoundsHandler::*effects[] = {
        &GameSoundsHandler::clickFXSound,       &GameSoundsHandler::notificationsSound,
        &GameSoundsHandler::collectFXSound,     &GameSoundsHandler::unlockFXSound,
        &GameSoundsHandler::multiClickFXSound,  &GameSoundsHandler::alertSound,
        &GameSoundsHandler::upGradeFxSound,     &GameSoundsHandler::acheivementFxSound,
        &GameSoundsHandler::moneyTreeFxSound,   &GameSoundsHandler::gemsCollectFxSound,
        &GameSoundsHandler::dialogApperFxSound,
    };
    for (auto field : effects) {
        const engine::AudioSource* source = (sounds->*field).Get();
        ASSERT_NE(source, nullptr);
        // A clip is a bare name without folder or extension: the effects are looked up as wav
        // files here, the two music tracks below as mid files.
        EXPECT_TRUE(std::filesystem::is_regular_file(audioFolder / (source->clip + ".wav")))
            << source->gameObject()->name() << ": " << source->clip;
        EXPECT_FALSE(source->music);
    }
    EXPECT_TRUE(sounds->multiClickFXSound->loop);
    for (const std::string& track : {sounds->simpleMusic, sounds->x2music})
        EXPECT_TRUE(std::filesystem::is_regular_file(audioFolder / (track + ".mid"))) << track;
    EXPECT_TRUE(sounds->musicSound->music && sounds->musicSound->loop);
    // With equal names, a change from one track to the other could not be heard.
    EXPECT_NE(sounds->simpleMusic, sounds->x2music);
}

}  // namespace
