#pragma once
// The sound effects that game code asks for. The sound player registers itself as the
// handler; until one is there, a cue is dropped (logged once per kind).
#include <functional>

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

class SoundCues {
public:
    static void Play(SoundCue cue);
    static void SetHandler(std::function<void(SoundCue)> handler);
};

}  // namespace game
