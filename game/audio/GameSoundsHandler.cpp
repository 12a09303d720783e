/*
 * Turns sound cues and direct calls into plays on the audio sources. A cue reaches Play, which
 * picks the matching method; that method looks up its switch in the loaded game's settings at that
 * moment, so a changed switch counts from the next call. The settings belong to PersistData, not
 * to this component, and until they exist every switch reads as off. While the component is
 * enabled, each finished load runs DataLoaded, which fills in missing settings before it starts
 * the music.
 */
#include "game/audio/GameSoundsHandler.h"

#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/PersistData.h"

namespace game {

namespace {

bool SoundFxOn() {
    const GameSettingModel* s = GameSoundsHandler::Settings();
    return s && s->SoundFx;
}
bool NotificationsOn() {
    const GameSettingModel* s = GameSoundsHandler::Settings();
    return s && s->Notifications;
}
bool MusicOn() {
    const GameSettingModel* s = GameSoundsHandler::Settings();
    return s && s->Music;
}
void Restart(engine::AudioSource* source) {
    if (source) source->Play();
}

}  // namespace

// The pointer is borrowed from the current game data, so fetch it again for each use rather than
// keep it across a load.
GameSettingModel* GameSoundsHandler::Settings() {
    PersistData* persist = PersistData::instance;
    if (!persist || !persist->GameData) return nullptr;
    return persist->GameData->GameSettings.get();
}

void GameSoundsHandler::Awake() {
    // The newest player wins: an earlier one is destroyed and this one takes over both
    // registrations, as the instance and as the cue handler.
    if (instance && instance != this) engine::GameObject::Destroy(instance->gameObject());
    engine::Services::Refer(*this);
    gameObject()->DontDestroyOnLoad();
    engine::Services::Refer<SoundCueHandler>(*this);
}

void GameSoundsHandler::OnDestroy() {
    // A replaced player that is destroyed after its successor registered must leave the
    // successor's registrations alone.
    if (instance != this) return;
    engine::Services::ResetIf(this);
    engine::Services::ResetIf<SoundCueHandler>(this);
}

void GameSoundsHandler::OnEnable() {
    _loaded = PersistData::OnloadDataComplete.Connect([this] { DataLoaded(); });
}

void GameSoundsHandler::OnDisable() {
    // The connected callback captures this, so it must not outlive the enabled state.
    _loaded.Disconnect();
}

void GameSoundsHandler::ClickFXSound() {
    if (SoundFxOn()) Restart(clickFXSound.Get());
}
void GameSoundsHandler::CollectFXSound() {
    if (SoundFxOn()) Restart(collectFXSound.Get());
}
void GameSoundsHandler::UnlockSound() {
    if (SoundFxOn()) Restart(unlockFXSound.Get());
}
void GameSoundsHandler::UpGradeFxSound() {
    if (SoundFxOn()) Restart(upGradeFxSound.Get());
}
void GameSoundsHandler::AcheivementFxSound() {
    if (SoundFxOn()) Restart(acheivementFxSound.Get());
}
void GameSoundsHandler::MoneyTreeFxSound() {
    if (SoundFxOn()) Restart(moneyTreeFxSound.Get());
}

void GameSoundsHandler::MultiClickFXSound() {
    engine::AudioSource* loop = multiClickFXSound.Get();
    // This is called again on each held frame, so a loop that is already playing is left alone.
    if (SoundFxOn() && loop && !loop->isPlaying()) loop->Play();
}

void GameSoundsHandler::StopMultiClickFXSound() {
    if (engine::AudioSource* loop = multiClickFXSound.Get()) loop->Stop();
}

void GameSoundsHandler::NotificationSound() {
    if (NotificationsOn()) Restart(notificationsSound.Get());
}
void GameSoundsHandler::AlertFxSound() {
    if (NotificationsOn()) Restart(alertSound.Get());
}
void GameSoundsHandler::MusicSound() {
    if (MusicOn()) Restart(musicSound.Get());
}

void GameSoundsHandler::ChangeGpMusicTo2x() {
    engine::AudioSource* music = musicSound.Get();
    // Comparing clips keeps a repeated call from restarting the track. With music switched off the
    // clip still changes but MusicSound plays nothing, so switching music on later starts the fast
    // track.
    if (!music || music->clip != simpleMusic) return;
    music->Stop();
    music->clip = x2music;
    MusicSound();
}

void GameSoundsHandler::ChangeGpMusicToSimple() {
    engine::AudioSource* music = musicSound.Get();
    if (!music || music->clip != x2music) return;
    music->Stop();
    music->clip = simpleMusic;
    MusicSound();
}

void GameSoundsHandler::StopMusicSound() {
    if (engine::AudioSource* music = musicSound.Get()) music->Stop();
}

// The flag is the new state of the switches: true turns effects and notifications on, false turns
// them off. Music keeps its own switch, and a source that is already playing is not stopped here.
void GameSoundsHandler::StopSounds(bool flag) {
    if (GameSettingModel* s = Settings()) {
        s->SoundFx = flag;
        s->Notifications = flag;
    }
}

void GameSoundsHandler::DataLoaded() {
    PersistData* persist = PersistData::instance;
    // Only absent settings are replaced; loaded ones keep the player's choices. This has to come
    // before MusicSound, which would find no settings and stay silent.
    if (persist && persist->GameData && !persist->GameData->GameSettings) {
        // A save without its settings: the player gets those of a new game, saved from now on.
        engine::Debug::LogWarning("Sound: the save holds no settings; music and sound are on");
        auto settings = std::make_shared<GameSettingModel>();
        settings->Music = settings->SoundFx = settings->Notifications = true;
        persist->GameData->GameSettings = std::move(settings);
    }
    MusicSound();
}

void GameSoundsHandler::Play(SoundCue cue) {
    // No switch is checked here, because each called method checks its own.
    switch (cue) {
        case SoundCue::ClickFX:
            ClickFXSound();
            break;
        case SoundCue::MultiClickFX:
            MultiClickFXSound();
            break;
        case SoundCue::StopMultiClickFX:
            StopMultiClickFXSound();
            break;
        case SoundCue::CollectFX:
            CollectFXSound();
            break;
        case SoundCue::UpGradeFX:
            UpGradeFxSound();
            break;
        case SoundCue::AcheivementFX:
            AcheivementFxSound();
            break;
        case SoundCue::Unlock:
            UnlockSound();
            break;
        case SoundCue::Notification:
            NotificationSound();
            break;
        case SoundCue::Alert:
            AlertFxSound();
            break;
        case SoundCue::MoneyTreeFX:
            MoneyTreeFxSound();
            break;
        // Present in the scene, not played: these moments have their own effects elsewhere.
        case SoundCue::DialogAppear:
        case SoundCue::GemsCollectFX:
        case SoundCue::Count:
            break;
    }
}

}  // namespace game
