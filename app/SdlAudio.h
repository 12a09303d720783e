#pragma once
// The sound backend on SDL2_mixer: clips by name from <resources>/audio/<name>.ogg or .wav,
// loaded once. When no audio device opens it says so once in the log and stays silent:
// every Play returns -1 and nothing else changes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/widgets/AudioSource.h"

struct Mix_Chunk;

namespace app {

class SdlAudio final : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;

    explicit SdlAudio(std::filesystem::path resourceRoot);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !_open; }
    // Holds every playing sound (the window is minimised) or lets them go on.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

    int Play(std::string_view clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;

    // The file a clip name stands for; empty when there is none.
    std::filesystem::path Locate(std::string_view clip) const;

private:
    Mix_Chunk* Load(std::string_view clip);
    // A channel id carries the mixer channel and a serial, so a stale id never touches the
    // sound that reused its channel.
    bool Decode(int id, int& channel) const;

    std::filesystem::path _root;
    bool _open = false;
    bool _subsystem = false;
    bool _paused = false;
    std::unordered_map<std::string, Mix_Chunk*> _clips;
    std::vector<int> _serials;
    int _nextSerial = 1;
};

}  // namespace app
