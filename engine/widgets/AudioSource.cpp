/*
 * Plays clips through the registered AudioBackend and keeps the channel of the last Play, so that
 * a new Play, Stop or SetMute can end that sound; without a backend the calls do nothing audible.
 */
#include "engine/widgets/AudioSource.h"

#include "engine/Services.h"

namespace engine {
namespace {
AudioBackend* Backend() {
    return Services::Get<AudioBackend>();
}
}  // namespace

void AudioSource::Play() {
    Stop();
    if (mute || clip.empty()) return;
    if (AudioBackend* b = Backend())
        _channel = music ? b->PlayMusic(clip, volume, loop) : b->Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (_channel >= 0) {
        if (AudioBackend* b = Backend()) b->Stop(_channel);
    }
    _channel = -1;
}

// The channel is not kept, so Stop and SetMute do not reach a one-shot already playing.
void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (mute || clipName.empty()) return;
    if (AudioBackend* b = Backend()) b->Play(clipName, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Backend();
    return _channel >= 0 && b && b->IsPlaying(_channel);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (mute) Stop();
}

}  // namespace engine
