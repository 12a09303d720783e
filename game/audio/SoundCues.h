#pragma once
// The sound effects that game code asks for. The sound player registers itself on
// engine::Services as the SoundCueHandler; until one is there, a cue is dropped (logged once).
#include <functional>
#include <utility>

namespace game {

enum class SoundCue {
    ClickFX,
    MultiClickFX,
    StopMultiClickFX,
    CollectFX,
    UpGradeFX,
    AcheivementFX,
    Unlock,
    Notification,
    Alert,
    DialogAppear,
    MoneyTreeFX,
    GemsCollectFX,
    Count
};

// Who plays the cues: the sound player, or a test that listens.
class SoundCueHandler {
public:
    virtual ~SoundCueHandler() = default;
    virtual void PlayCue(SoundCue cue) = 0;
};

// A handler made of a function, for a test that listens to the cues.
class SoundCueFunction final : public SoundCueHandler {
public:
    explicit SoundCueFunction(std::function<void(SoundCue)> play) : _play(std::move(play)) {}
    void PlayCue(SoundCue cue) override {
        if (_play) _play(cue);
    }

private:
    std::function<void(SoundCue)> _play;
};

class SoundCues {
public:
    static void Play(SoundCue cue);
};

}  // namespace game
