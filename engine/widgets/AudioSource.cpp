/*
 * Starts clips on the one backend shared by all sources and keeps the channel of the last Play,
 * which Stop, SetMute and isPlaying then act on.
 */
#include "engine/widgets/AudioSource.h"

namespace engine {
namespace {
std::shared_ptr<AudioBackend>& BackendSlot() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

void Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    BackendSlot() = std::move(backend);
}
AudioBackend* Audio::Backend() {
    return BackendSlot().get();
}

void AudioSource::Play() {
    // Comes before the mute and clip checks, so the old channel is given up even when nothing new
    // starts.
    Stop();
    if (mute || clip.empty()) return;
    if (AudioBackend* b = Audio::Backend())
        _channel = music ? b->PlayMusic(clip, volume, loop) : b->Play(clip, volume, loop);
}

void AudioSource::Stop() {
    if (_channel >= 0) {
        if (AudioBackend* b = Audio::Backend()) b->Stop(_channel);
    }
    _channel = -1;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (mute || clipName.empty()) return;
    // The returned channel is not kept, so a later Stop or SetMute does not reach a one-shot.
    if (AudioBackend* b = Audio::Backend()) b->Play(clipName, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    AudioBackend* b = Audio::Backend();
    return _channel >= 0 && b && b->IsPlaying(_channel);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (mute) Stop();
}

}  // namespace engine
