#include "app/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/Debug.h"

namespace app {
namespace {

constexpr int kChannelBits = 8;
constexpr int kSerialLimit = 1 << 22;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::filesystem::path resourceRoot) : _root(std::move(resourceRoot)) {
    _serials.assign(kChannels, 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Debug::LogWarning("No sound: the audio system cannot start ({})", SDL_GetError());
        return;
    }
    _subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Debug::LogWarning("No sound: no audio device opens ({})", Mix_GetError());
        return;
    }
    Mix_AllocateChannels(kChannels);
    _open = true;
}

SdlAudio::~SdlAudio() {
    if (_open) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : _clips)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::filesystem::path SdlAudio::Locate(std::string_view clip) const {
    const std::filesystem::path rel(clip);
    if (clip.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        auto file = _root / "audio" / (std::string(clip) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

Mix_Chunk* SdlAudio::Load(std::string_view clip) {
    auto [it, inserted] = _clips.try_emplace(std::string(clip), nullptr);
    if (!inserted) return it->second;
    const auto file = Locate(clip);
    if (file.empty()) {
        engine::Debug::LogWarning("The sound '{}' has no file in {}", clip, _root / "audio");
        return nullptr;
    }
    // The file is opened and closed here: SDL_mixer 2.6 does not free it when it cannot
    // read the format.
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        it->second = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!it->second) engine::Debug::LogWarning("The sound {} cannot be loaded: {}", file, Mix_GetError());
    return it->second;
}

int SdlAudio::Play(std::string_view clip, float volume, bool loop) {
    if (!_open) return -1;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy
    Mix_Volume(channel, MixVolume(volume));
    if (_paused) Mix_Pause(channel);
    const int serial = _nextSerial;
    _nextSerial = _nextSerial + 1 < kSerialLimit ? _nextSerial + 1 : 1;
    _serials[static_cast<size_t>(channel)] = serial;
    return (serial << kChannelBits) | channel;
}

void SdlAudio::SetPaused(bool paused) {
    _paused = paused;
    if (!_open) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

bool SdlAudio::Decode(int id, int& channel) const {
    if (!_open || id < 0) return false;
    channel = id & ((1 << kChannelBits) - 1);
    return channel < kChannels && _serials[static_cast<size_t>(channel)] == (id >> kChannelBits);
}

void SdlAudio::Stop(int id) {
    int channel = 0;
    if (Decode(id, channel)) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int id) const {
    int channel = 0;
    return Decode(id, channel) && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int id, float volume) {
    int channel = 0;
    if (Decode(id, channel)) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace app
