/*
 * Passes each cue to the registered handler, looked up afresh on every call, or drops it with a
 * log line.
 */
#include "game/audio/SoundCues.h"

#include <array>

#include "engine/Debug.h"
#include "engine/Services.h"

namespace game {

void SoundCues::Play(SoundCue cue) {
    if (SoundCueHandler* h = engine::Services::Get<SoundCueHandler>()) {
        h->PlayCue(cue);
        return;
    }
    // One flag per cue, kept for the whole process, so each dropped cue logs once.
    static std::array<bool, static_cast<size_t>(SoundCue::Count)> told{};
    auto& t = told[static_cast<size_t>(cue)];
    if (!t) {
        t = true;
        engine::Debug::Log("Sound: no sound player in this scene; effects are silent");
    }
}

}  // namespace game
