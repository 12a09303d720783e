#pragma once
// Named animation clips with lengths. The clips themselves are drawn by the front-end (or
// are pure timing); the component keeps which clip plays and for how long.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"

namespace engine {

class Animation : public Component {
public:
    struct Clip {
        float length = 1.0f;
        bool loop = false;
    };

    void AddClip(std::string name, float length, bool loop = false) {
        if (name == _playing) _playingClip = {length, loop};
        _clips[std::move(name)] = {length, loop};
    }
    bool HasClip(std::string_view name) const { return _clips.contains(std::string(name)); }
    float ClipLength(std::string_view name) const;

    // Plays a clip from its start; false (logged) when there is no clip of that name.
    bool Play(std::string_view name);
    bool Play() { return Play(_defaultClip); }
    bool CrossFade(std::string_view name, float /*fadeLength*/ = 0.3f) { return Play(name); }
    void Stop() { _playing.clear(); }

    bool isPlaying() const { return !_playing.empty(); }
    bool IsPlaying(std::string_view name) const { return !_playing.empty() && _playing == name; }
    const std::string& currentClip() const { return _playing; }
    // Seconds into the current clip.
    float time() const { return _time; }
    float normalizedTime() const;

    std::string _defaultClip;
    bool playAutomatically = false;

protected:
    void Start() override {
        if (playAutomatically && !_defaultClip.empty()) Play();
    }
    void Update() override;

private:
    std::unordered_map<std::string, Clip> _clips;
    std::string _playing;
    Clip _playingClip;  // the playing clip's, kept so that a frame needs no lookup by name
    float _time = 0.0f;
};

// An animator's state: enabled with the component, and a current state that the front-end
// reads to draw.
class Animator : public Component {
public:
    void Play(std::string_view state) { _state.assign(state); }
    const std::string& state() const { return _state; }

private:
    std::string _state;
};

}  // namespace engine
