/*
 * Flips the sound and music switches in the loaded game's settings and redraws both toggles from
 * them. The handler keeps no copy of the state, so Refresh has to follow each change.
 */
#include "game/audio/SettingsHandler.h"

#include "engine/Debug.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"

namespace game {
namespace {

void Show(engine::Image* image, engine::Text* text, bool on, const SettingsHandler& h) {
    if (image) image->sprite = on ? h.onSprite : h.offSprite;
    // By its key, so that a change of language rewrites it too.
    if (text) TextKey::Show(text, on ? GameConstants::SETTINGS_DIA_ON : GameConstants::SETTINGS_DIA_OFF);
}

}  // namespace

void SettingsHandler::Refresh() {
    // With no settings loaded, both toggles show as off.
    const GameSettingModel* s = GameSoundsHandler::Settings();
    Show(soundButtonImage.Get(), soundStateText.Get(), s && s->SoundFx, *this);
    Show(musicButtonImage.Get(), musicStateText.Get(), s && s->Music, *this);
}

void SettingsHandler::SoundOnOff() {
    GameSettingModel* s = GameSoundsHandler::Settings();
    GameSoundsHandler* sounds = GameSoundsHandler::instance;
    if (!s || !sounds) {
        engine::Debug::LogWarning("Settings: nothing is loaded yet; the sound switch stays as it is");
        return;
    }
    const bool on = !s->SoundFx;
    // StopSounds takes the new state and sets the notification switch along with the effects. It
    // must run before the click, which plays only if SoundFx is already on.
    sounds->StopSounds(on);
    if (on) sounds->ClickFXSound();  // the player hears what came back
    Refresh();
}

void SettingsHandler::MusicOnOff() {
    GameSettingModel* s = GameSoundsHandler::Settings();
    GameSoundsHandler* sounds = GameSoundsHandler::instance;
    if (!s || !sounds) {
        engine::Debug::LogWarning("Settings: nothing is loaded yet; the music switch stays as it is");
        return;
    }
    // The switch changes first because MusicSound checks it; StopMusicSound stops the source
    // without looking at it.
    s->Music = !s->Music;
    if (s->Music) {
        sounds->MusicSound();
    } else {
        sounds->StopMusicSound();
    }
    Refresh();
}

}  // namespace game
