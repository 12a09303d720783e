// The sound player against the player's switches, the held-button loop, the two music tracks
// and the settings dialog's toggles, over a backend that records what it was asked to play.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "engine/widgets/AudioSource.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/audio/SettingsHandler.h"
#include "game/audio/SoundCues.h"
#include "game/core/PersistData.h"

using namespace game;
using engine::GameObject;

namespace {

// The backend keeps two records. One is a log of every start, which never shrinks; the other is a
// map of what is on at the moment, from which only Stop removes an entry. A clip that does not
// loop therefore never ends by itself here, so a clip missing from the map was stopped by a call.
class RecordingAudio final : public engine::AudioBackend {
public:
    struct Started {
        std::string clip;
        bool loop = false;
        bool music = false;
    };
    // In order of starting. Clips stopped since are still in it, so a restart counts as a second
    // start.
    std::vector<Started> started;
    std::map<int, std::string> playing;

    int Play(std::string_view clip, float, bool loop) override { return Start(clip, loop, false); }
    int PlayMusic(std::string_view clip, float, bool loop) override { return Start(clip, loop, true); }
    void Stop(int id) override { playing.erase(id); }
    bool IsPlaying(int id) const override { return playing.count(id) > 0; }
    // Both play calls drop their volume too, so no test here can tell how loud a sound was.
    void SetVolume(int, float) override {}

    size_t Starts(std::string_view clip) const {
        size_t n = 0;
        for (const Started& s : started) n += s.clip == clip;
        return n;
    }
    bool Playing(std::string_view clip) const {
        for (const auto& [id, c] : playing)
            if (c == clip) return true;
        return false;
    }

private:
    // Play and PlayMusic both end here and differ only in the music flag, which is how a test
    // tells which of them was called. The clip name is copied because a string_view does not own
    // its text.
    int Start(std::string_view clip, bool loop, bool music) {
        started.push_back({std::string(clip), loop, music});
        playing[_next] = std::string(clip);
        // Ids count up from 0 and are not used again, so stopping an old id cannot take away a
        // sound started later.
        return _next++;
    }
    int _next = 0;
};

// The sound player with a source per effect (each plays a clip named after it), a loaded game
// with all switches on, and the settings dialog's controller.
struct SoundPlayer : ::testing::Test {
    engine::World world{std::make_unique<engine::ManualClock>()};
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    PersistData* persist = nullptr;
    GameSoundsHandler* sounds = nullptr;
    SettingsHandler* settings = nullptr;

    // The object and the clip share one name, so the name found in the backend's log tells which
    // source was played.
    engine::AudioSource* Source(GameObject* parent, const char* clip, bool loop = false) {
        auto* s = GameObject::Create(clip, parent)->AddComponent<engine::AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }

    // The audio backend and the persist object are registered as services before the sound player
    // exists, and the sources are attached before the first step. The step of zero seconds runs a
    // frame without moving the clock.
    void SetUp() override {
        engine::Services::Set<engine::AudioBackend>(audio);
        auto* persistObject = GameObject::Create("Persist");
        persistObject->SetActive(false);  // no save file: the game data is set here
        persist = persistObject->AddComponent<PersistData>();
        engine::Services::Refer(*persist);
        persist->GameData = std::make_shared<GameDataModel>();
        // The three values stand for Music, SoundFx and Notifications, in that order. The tests
        // below build and compare whole models by position, so a change of the field order would
        // change their meaning.
        persist->GameData->GameSettings =
            std::make_shared<GameSettingModel>(GameSettingModel{true, true, true});

        auto* root = GameObject::Create("Sounds");
        sounds = root->AddComponent<GameSoundsHandler>();
        sounds->clickFXSound = Source(root, "click");
        sounds->collectFXSound = Source(root, "collect");
        sounds->unlockFXSound = Source(root, "unlock");
        sounds->upGradeFxSound = Source(root, "upgrade");
        sounds->acheivementFxSound = Source(root, "achievement");
        sounds->moneyTreeFxSound = Source(root, "money_tree");
        sounds->multiClickFXSound = Source(root, "multi_click", true);
        sounds->notificationsSound = Source(root, "notification");
        sounds->alertSound = Source(root, "alert");
        sounds->musicSound = Source(root, "meadow", true);
        // This flag sends the source through PlayMusic instead of Play, which the fast track test
        // checks in the log. The clip given above equals simpleMusic, so the player starts out on
        // the normal track.
        sounds->musicSound->music = true;
        sounds->simpleMusic = "meadow";
        sounds->x2music = "meadow_fast";

        auto* dialog = GameObject::Create("Settings");
        settings = dialog->AddComponent<SettingsHandler>();
        settings->soundButtonImage = GameObject::Create("Sound", dialog)->AddComponent<engine::Image>();
        settings->musicButtonImage = GameObject::Create("Music", dialog)->AddComponent<engine::Image>();
        settings->onSprite = "on";
        settings->offSprite = "off";
        world.Step(0.0);
    }
    void TearDown() override {
        // The world quits while both services are still registered, so a component that looks one
        // up during shutdown still finds it. Resetting them afterwards keeps the next test from
        // reaching a PersistData whose world is gone.
        world.Quit();
        engine::Services::Reset<engine::AudioBackend>();
        engine::Services::Reset<PersistData>();
    }
    // Returns the live settings, not a copy, so assigning to the result changes what the player
    // sees. It dereferences both pointers, so a test that has reset the game data or its settings
    // must not call it.
    GameSettingModel& Switches() { return *persist->GameData->GameSettings; }
};

// ---- every effect against the switches ----

struct Effect {
    const char* name;
    // The cue rows ignore the argument, since SoundCues::Play is static and finds the player by
    // itself. Only the two music rows call the player directly.
    std::function<void(GameSoundsHandler&)> play;
    const char* clip;
    // A pointer to the one settings field that decides whether this effect may sound. The test
    // reads it with .* from the live settings, so each row carries its own rule.
    bool GameSettingModel::*governedBy;
};

const Effect kEffects[] = {
    {"ClickCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::ClickFX); }, "click",
     &GameSettingModel::SoundFx},
    {"CollectCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::CollectFX); }, "collect",
     &GameSettingModel::SoundFx},
    {"UnlockCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::Unlock); }, "unlock",
     &GameSettingModel::SoundFx},
    {"UpgradeCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::UpGradeFX); }, "upgrade",
     &GameSettingModel::SoundFx},
    {"AchievementCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::AcheivementFX); }, "achievement",
     &GameSettingModel::SoundFx},
    {"MoneyTreeCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::MoneyTreeFX); }, "money_tree",
     &GameSettingModel::SoundFx},
    {"HeldButtonCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::MultiClickFX); }, "multi_click",
     &GameSettingModel::SoundFx},
    {"NotificationCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::Notification); }, "notification",
     &GameSettingModel::Notifications},
    {"AlertCue", [](GameSoundsHandler&) { SoundCues::Play(SoundCue::Alert); }, "alert",
     &GameSettingModel::Notifications},
    {"Music", [](GameSoundsHandler& s) { s.MusicSound(); }, "meadow", &GameSettingModel::Music},
    {"DataLoaded", [](GameSoundsHandler& s) { s.DataLoaded(); }, "meadow", &GameSettingModel::Music},
};

struct EffectCase {
    Effect effect;
    // Runs from 0 to 7. For example 5 is binary 101: Music and Notifications on, SoundFx off.
    int switches;  // bits: Music, SoundFx, Notifications
};

void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.effect.name << "/switches" << c.switches;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class EffectAgainstSwitches : public SoundPlayer, public ::testing::WithParamInterface<EffectCase> {};

// With switches at 5 the click cue expects no start, while the alert and the music expect one
// each. The second check counts the whole log, so an effect that also set off some other clip
// would fail even if its own count were right.
TEST_P(EffectAgainstSwitches, PlaysOnlyWhenItsSwitchIsOn) {
    const EffectCase c = GetParam();
    Switches() = GameSettingModel{(c.switches & 1) != 0, (c.switches & 2) != 0, (c.switches & 4) != 0};
    const bool expected = Switches().*c.effect.governedBy;
    c.effect.play(*sounds);
    EXPECT_EQ(audio->Starts(c.effect.clip), expected ? 1u : 0u);
    EXPECT_EQ(audio->started.size(), expected ? 1u : 0u) << "no other sound";
}

// Pairs each of the 11 effects with each of the 8 switch settings, which gives 88 cases. A new row
// in kEffects gets its 8 cases without further work.
std::vector<EffectCase> AllEffectCases() {
    std::vector<EffectCase> cases;
    for (const Effect& e : kEffects)
        for (int s = 0; s < 8; ++s) cases.push_back({e, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Switches, EffectAgainstSwitches, ::testing::ValuesIn(AllEffectCases()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the slash that PrintTo writes cannot be used here. A case
                             // reads like ClickCue_5.
                             return std::string(info.param.effect.name) + "_" +
                                    std::to_string(info.param.switches);
                         });

TEST_F(SoundPlayer, APlayRestartsTheEffectAndTheUnplayedCuesStaySilent) {
    SoundCues::Play(SoundCue::ClickFX);
    SoundCues::Play(SoundCue::ClickFX);
    EXPECT_EQ(audio->Starts("click"), 2u);
    // Two starts in the log but one entry in the map means the first click was stopped before the
    // second began.
    EXPECT_EQ(audio->playing.size(), 1u) << "the second play restarted the first";
    // These two cues are accepted but have no sound: the log stays at the two clicks.
    SoundCues::Play(SoundCue::DialogAppear);
    SoundCues::Play(SoundCue::GemsCollectFX);
    EXPECT_EQ(audio->started.size(), 2u);
}

TEST_F(SoundPlayer, NothingPlaysBeforeTheGameIsLoaded) {
    // With no game data there are no switches to read, so the player has to check for it before
    // asking whether a sound is allowed.
    persist->GameData.reset();
    SoundCues::Play(SoundCue::ClickFX);
    sounds->MusicSound();
    EXPECT_TRUE(audio->started.empty());
}

// ---- the held buy button ----

TEST_F(SoundPlayer, AHeldButtonPlaysItsLoopOnceAndTheReleaseStopsIt) {
    // Stands for a button held over 120 frames, with the cue sent on each of them. Unlike the
    // click, which restarts, this cue has to leave a loop that is already running alone.
    for (int frame = 0; frame < 120; ++frame) SoundCues::Play(SoundCue::MultiClickFX);
    EXPECT_EQ(audio->Starts("multi_click"), 1u);
    EXPECT_TRUE(audio->started.front().loop);
    SoundCues::Play(SoundCue::StopMultiClickFX);
    EXPECT_FALSE(audio->Playing("multi_click"));
    SoundCues::Play(SoundCue::MultiClickFX);
    EXPECT_EQ(audio->Starts("multi_click"), 2u) << "the next hold starts it again";
}

// One thing that may happen between the press and the release of the buy button.
struct ReleaseCase {
    const char* name;
    std::function<void(SoundPlayer&)> duringHold;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ReleaseWhateverTheSwitch : public SoundPlayer, public ::testing::WithParamInterface<ReleaseCase> {};

// The stop cue has to work even when the effects switch went off during the hold. Only the end
// state is checked, so the loop may stop either during the hold or at the release.
TEST_P(ReleaseWhateverTheSwitch, StopsTheHeldButtonLoop) {
    SoundCues::Play(SoundCue::MultiClickFX);
    // Without a loop running at this point the last check would pass without testing anything.
    ASSERT_TRUE(audio->Playing("multi_click"));
    GetParam().duringHold(*this);
    SoundCues::Play(SoundCue::StopMultiClickFX);
    EXPECT_FALSE(audio->Playing("multi_click")) << "a loop left on would play for good";
}

INSTANTIATE_TEST_SUITE_P(
    HeldButton, ReleaseWhateverTheSwitch,
    ::testing::Values(ReleaseCase{"SoundStaysOn", [](SoundPlayer&) {}},
                      ReleaseCase{"SoundToggledOff", [](SoundPlayer& p) { p.settings->SoundOnOff(); }},
                      ReleaseCase{"EffectsSwitchedOff", [](SoundPlayer& p) { p.sounds->StopSounds(false); }},
                      ReleaseCase{"MusicToggledOff", [](SoundPlayer& p) { p.settings->MusicOnOff(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayer, EffectsAlreadyPlayingPlayToTheirEndWhenTheSoundGoesOff) {
    SoundCues::Play(SoundCue::AcheivementFX);
    // The toggle blocks new effects only. As the backend forgets a clip only on Stop, finding the
    // achievement still there proves that no stop was sent to it.
    settings->SoundOnOff();
    EXPECT_TRUE(audio->Playing("achievement"));
}

// ---- the music ----

TEST_F(SoundPlayer, TheFastTrackReplacesTheNormalOneOnceAndBack) {
    sounds->MusicSound();
    sounds->ChangeGpMusicTo2x();
    sounds->ChangeGpMusicTo2x();
    EXPECT_EQ(audio->Starts("meadow_fast"), 1u) << "the second call restarts nothing";
    EXPECT_FALSE(audio->Playing("meadow"));
    EXPECT_TRUE(audio->Playing("meadow_fast"));
    // The track change keeps the looping and music flags; only the clip differs.
    EXPECT_TRUE(audio->started.back().music && audio->started.back().loop);

    sounds->ChangeGpMusicToSimple();
    sounds->ChangeGpMusicToSimple();
    // One start comes from MusicSound at the top and one from the change back. The repeated call
    // adds none.
    EXPECT_EQ(audio->Starts("meadow"), 2u);
    EXPECT_FALSE(audio->Playing("meadow_fast"));
    EXPECT_TRUE(audio->Playing("meadow"));
}

TEST_F(SoundPlayer, MusicSwitchedOnDuringTheFastTrackPlaysTheFastTrack) {
    settings->MusicOnOff();  // off
    // The chosen track is remembered even while the music is off, so switching the music on later
    // has the right clip to start.
    sounds->ChangeGpMusicTo2x();
    EXPECT_TRUE(audio->started.empty()) << "the track changes in silence";
    settings->MusicOnOff();  // on
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(audio->started.size(), 1u);
    EXPECT_EQ(audio->started.back().clip, "meadow_fast");
}

TEST_F(SoundPlayer, EachLoadStartsTheMusicFromTheBeginning) {
    sounds->DataLoaded();
    sounds->DataLoaded();
    EXPECT_EQ(audio->Starts("meadow"), 2u);
    // The second load stops the first run of the track before starting its own; otherwise two
    // copies would sound together.
    EXPECT_EQ(audio->playing.size(), 1u);
}

TEST_F(SoundPlayer, ListensForLoadsOnlyWhileActive) {
    // The event is static and may have other listeners, so the test compares with the count it
    // finds instead of a fixed number.
    const size_t listening = PersistData::OnloadDataComplete.ListenerCount();
    sounds->gameObject()->SetActive(false);
    EXPECT_EQ(PersistData::OnloadDataComplete.ListenerCount(), listening - 1);
    sounds->gameObject()->SetActive(true);
    EXPECT_EQ(PersistData::OnloadDataComplete.ListenerCount(), listening);
}

TEST_F(SoundPlayer, ASaveWithoutSettingsLoadsWithEverythingOn) {
    persist->GameData->GameSettings.reset();
    engine::LogCapture log;
    sounds->DataLoaded();
    // Loading has to create the missing settings. This must be an ASSERT because Switches()
    // dereferences the pointer on the next line.
    ASSERT_TRUE(persist->GameData->GameSettings);
    EXPECT_EQ(Switches(), (GameSettingModel{true, true, true}));
    EXPECT_EQ(audio->Starts("meadow"), 1u);
    EXPECT_EQ(log.Count("holds no settings"), 1u);
}

// ---- the settings dialog ----

TEST_F(SoundPlayer, TheSoundToggleSetsBothEffectSwitchesAndShowsThem) {
    // Opened makes the buttons show the current switches. It is called directly because this
    // fixture has no main screen to open the dialog.
    settings->Opened();
    EXPECT_EQ(settings->soundButtonImage->sprite, "on");
    settings->SoundOnOff();
    // Music keeps its value; the sound toggle clears SoundFx and Notifications together.
    EXPECT_EQ(Switches(), (GameSettingModel{true, false, false}));
    EXPECT_EQ(settings->soundButtonImage->sprite, "off");
    EXPECT_EQ(settings->musicButtonImage->sprite, "on");
    SoundCues::Play(SoundCue::Notification);
    SoundCues::Play(SoundCue::Alert);
    EXPECT_TRUE(audio->started.empty()) << "sound off also silences dialogs and alerts";

    settings->SoundOnOff();
    EXPECT_EQ(Switches(), (GameSettingModel{true, true, true}));
    EXPECT_EQ(settings->soundButtonImage->sprite, "on");
    // The click is played after the switch is back on. Its count of one also shows that switching
    // off made no click.
    EXPECT_EQ(audio->Starts("click"), 1u) << "the player hears the sound come back";
}

TEST_F(SoundPlayer, TheMusicToggleStopsAndStartsTheMusic) {
    sounds->MusicSound();
    settings->MusicOnOff();
    EXPECT_FALSE(Switches().Music);
    EXPECT_FALSE(audio->Playing("meadow"));
    EXPECT_EQ(settings->musicButtonImage->sprite, "off");
    settings->MusicOnOff();
    EXPECT_TRUE(Switches().Music);
    EXPECT_TRUE(audio->Playing("meadow"));
    EXPECT_EQ(settings->musicButtonImage->sprite, "on");
}

TEST_F(SoundPlayer, TogglesBeforeALoadChangeNothing) {
    persist->GameData.reset();
    engine::LogCapture log;
    settings->SoundOnOff();
    settings->MusicOnOff();
    // Each of the two toggles reports once and then leaves without touching the missing data.
    EXPECT_EQ(log.Count("nothing is loaded yet"), 2u);
    EXPECT_TRUE(audio->started.empty());
}

// ---- one sound player ----

TEST_F(SoundPlayer, ANewSoundPlayerReplacesTheOldOne) {
    auto* second = GameObject::Create("Sounds2")->AddComponent<GameSoundsHandler>();
    // The old player's object goes away in this step, together with the sources under it, so the
    // fixture's sounds pointer must not be used from here on.
    world.Step(0.0);
    EXPECT_EQ(GameSoundsHandler::instance, second);
    EXPECT_EQ(GameObject::FindByName("Sounds"), nullptr);
    SoundCues::Play(SoundCue::ClickFX);
    // The cue now reaches a player whose source pointers were never assigned, and it has to do
    // nothing instead of following them.
    EXPECT_TRUE(audio->started.empty()) << "the new one has no sources set";
}

}  // namespace
