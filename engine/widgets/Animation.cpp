/*
 * Runs the clock of one named clip: Play copies the clip and restarts the time, and Update adds
 * the frame's delta, then wraps a looping clip or clears _playing, which marks it as stopped.
 */
#include "engine/widgets/Animation.h"


#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

float Animation::ClipLength(std::string_view name) const {
    auto it = _clips.find(std::string(name));
    return it == _clips.end() ? 0.0f : it->second.length;
}

bool Animation::Play(std::string_view name) {
    auto it = _clips.find(std::string(name));
    if (it == _clips.end()) {
        Debug::LogWarning("Animation on '{}' has no clip '{}'", gameObject()->name(), name);
        return false;
    }
    _playing.assign(name);
    _playingClip = it->second;
    _time = 0.0f;
    return true;
}

float Animation::normalizedTime() const {
    const float len = ClipLength(_playing);
    return len > 0.0f ? _time / len : 0.0f;
}

void Animation::Update() {
    if (_playing.empty()) return;
    _time += Time::DeltaTime();
    const Clip& clip = _playingClip;
    if (_time >= clip.length) {
        // A looping clip of length 0 ends here too, as subtracting 0 would never finish. With
        // length 0.5, a time of 1.2 wraps to 0.2.
        if (clip.loop && clip.length > 0.0f) {
            while (_time >= clip.length) _time -= clip.length;
        } else {
            _playing.clear();
        }
    }
}

}  // namespace engine
