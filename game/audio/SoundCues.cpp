/*
 * Passes each cue to the one registered handler, so callers need no access to the sound player. An
 * empty handler, as set by a null, counts as none.
 */
#include "game/audio/SoundCues.h"

#include <array>

#include "engine/Debug.h"

namespace game {
namespace {
// Held inside a function so that it is constructed on first use, whatever order the program's
// static objects start in.
std::function<void(SoundCue)>& Handler() {
    static std::function<void(SoundCue)> handler;
    return handler;
}
}  // namespace

void SoundCues::SetHandler(std::function<void(SoundCue)> handler) { Handler() = std::move(handler); }

void SoundCues::Play(SoundCue cue) {
    if (auto& h = Handler()) {
        h(cue);
        return;
    }
    static std::array<bool, static_cast<size_t>(SoundCue::Count)> told{};
    auto& t = told[static_cast<size_t>(cue)];
    if (!t) {
        t = true;
        engine::Debug::Log("Sound: no sound player in this scene; effects are silent");
    }
}

}  // namespace game
