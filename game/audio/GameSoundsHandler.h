#pragma once
// The game's one sound player. Game code asks for an effect by its cue (SoundCues) and it
// plays the effect only when the player's matching switch is on; it also plays the background
// music, normal or fast, from the start each time the game data loads. The sources and the two
// tracks are set by the scene.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Services.h"
#include "engine/widgets/AudioSource.h"
#include "game/audio/SoundCues.h"
#include "game/core/GameRecords.h"

namespace game {

class GameSoundsHandler : public engine::Component, public SoundCueHandler {
public:
    static constexpr engine::ServiceName<GameSoundsHandler> instance{};

    engine::Ref<engine::AudioSource> clickFXSound;
    engine::Ref<engine::AudioSource> notificationsSound;
    engine::Ref<engine::AudioSource> musicSound;
    engine::Ref<engine::AudioSource> collectFXSound;
    engine::Ref<engine::AudioSource> unlockFXSound;
    engine::Ref<engine::AudioSource> multiClickFXSound;
    engine::Ref<engine::AudioSource> alertSound;
    engine::Ref<engine::AudioSource> upGradeFxSound;
    engine::Ref<engine::AudioSource> acheivementFxSound;
    engine::Ref<engine::AudioSource> moneyTreeFxSound;
    // In the scene for the effects that have none of their own yet; never played.
    engine::Ref<engine::AudioSource> gemsCollectFxSound;
    engine::Ref<engine::AudioSource> dialogApperFxSound;
    // The clip names of the normal and the fast track; musicSound plays one of them.
    std::string simpleMusic;
    std::string x2music;

    void ClickFXSound();
    void CollectFXSound();
    void UnlockSound();
    void UpGradeFxSound();
    void AcheivementFxSound();
    void MoneyTreeFxSound();
    // Called every frame a buy button is held: starts the loop once.
    void MultiClickFXSound();
    // Called when the buy button is let go: stops the loop whatever the switches say, since
    // a loop left running would play on for good.
    void StopMultiClickFXSound();
    void NotificationSound();
    void AlertFxSound();
    void MusicSound();

    // Switch to the fast track, or back; a call for the track already set does nothing.
    void ChangeGpMusicTo2x();
    void ChangeGpMusicToSimple();
    void StopMusicSound();
    // Sets the effect switches together: SoundFx and Notifications.
    void StopSounds(bool flag);
    void DataLoaded();

    // The effect a cue stands for.
    void Play(SoundCue cue);
    void PlayCue(SoundCue cue) override { Play(cue); }

    // The switches of the loaded game; null before the first load.
    static GameSettingModel* Settings();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::ScopedConnection _loaded;
};

}  // namespace game
