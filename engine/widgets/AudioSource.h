#pragma once
// An audio source plays named clips through the audio backend that the front-end sets on
// engine::Services.
// With no backend (or no sound device) everything is silent and nothing fails.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a channel id, or -1 when it cannot play.
    virtual int Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Starts a music track (streamed, one at a time: it replaces the one playing); returns an
    // id that Stop, IsPlaying and SetVolume take, or -1 when there is no music.
    virtual int PlayMusic(std::string_view /*clip*/, float /*volume*/, bool /*loop*/) { return -1; }
};

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    // The clip is a music track: streamed by the backend's one music player.
    bool music = false;

    void Play();
    void Stop();
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    bool isPlaying() const;
    void SetMute(bool value);

protected:
    void Awake() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { Stop(); }

private:
    int _channel = -1;
};

}  // namespace engine
