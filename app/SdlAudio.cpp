#include "app/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <system_error>

#include "engine/Debug.h"

namespace app {
namespace {

constexpr int kChannelBits = 8;
constexpr int kSerialLimit = 1 << 22;
// The channel bits of a music id: above every mixer channel.
constexpr int kMusicChannel = (1 << kChannelBits) - 1;
static_assert(SdlAudio::kChannels < kMusicChannel);

// Every source plays at this share of its own volume: the effects and the music of a busy
// moment (a store bought over the music, the reward of a bird, a held buy button) add up in
// the mixer, and a sum past full scale clips. With every effect and the music at once at
// their loudest, the mix still stays under full scale.
constexpr float kHeadroom = 0.4f;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

}  // namespace

std::vector<std::filesystem::path> SdlAudio::DefaultSoundFonts() {
    // The small one first: FluidSynth loads the soundfont once per track, and the music is
    // two tracks of flute, guitar and bass that it plays well.
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
            "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}

SdlAudio::SdlAudio(std::filesystem::path resourceRoot, const std::vector<std::filesystem::path>& soundFonts)
    : _root(std::move(resourceRoot)) {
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
    ChooseSoundFont(soundFonts);
}

void SdlAudio::ChooseSoundFont(const std::vector<std::filesystem::path>& soundFonts) {
    std::error_code ec;
    if (const char* env = SDL_getenv("SDL_SOUNDFONTS"); env && *env) {
        _soundFont = env;  // the player's own choice, read by SDL_mixer itself
    } else {
        for (const auto& file : soundFonts) {
            if (std::filesystem::is_regular_file(file, ec)) {
                _soundFont = file.string();
                break;
            }
        }
        if (!_soundFont.empty()) Mix_SetSoundFonts(_soundFont.c_str());
    }
    // Only a MIDI track needs it: the rendered tracks play without.
    if (!_soundFont.empty()) Mix_Init(MIX_INIT_MID);
}

SdlAudio::~SdlAudio() {
    if (_open) {
        Mix_HaltMusic();
        for (auto& [name, track] : _tracks)
            if (track) Mix_FreeMusic(track);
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

std::vector<std::filesystem::path> SdlAudio::Candidates(std::string_view clip, bool music) const {
    const std::filesystem::path rel(clip);
    if (clip.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    static constexpr std::array<const char*, 2> kClips{".ogg", ".wav"};
    // The rendered track first; the MIDI file, synthesised while it plays, when there is none.
    static constexpr std::array<const char*, 2> kTracks{".ogg", ".mid"};
    std::vector<std::filesystem::path> found;
    for (const char* ext :
         music ? std::span<const char* const>(kTracks) : std::span<const char* const>(kClips)) {
        auto file = _root / "audio" / (std::string(clip) + ext);
        if (std::filesystem::is_regular_file(file, ec)) found.push_back(std::move(file));
    }
    return found;
}

std::filesystem::path SdlAudio::Locate(std::string_view clip, bool music) const {
    auto found = Candidates(clip, music);
    return found.empty() ? std::filesystem::path{} : std::move(found.front());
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

Mix_Music* SdlAudio::LoadMusic(std::string_view clip) {
    auto [it, inserted] = _tracks.try_emplace(std::string(clip), nullptr);
    if (!inserted) return it->second;
    const auto files = Candidates(clip, true);
    if (files.empty()) {
        engine::Debug::LogWarning("The music '{}' has no file in {}", clip, _root / "audio");
        return nullptr;
    }
    // A file that does not load gives way to the next one: a broken .ogg to the .mid.
    for (const auto& file : files) {
        const bool midi = file.extension() == ".mid";
        if (midi && _soundFont.empty()) {
            engine::Debug::LogWarning(
                "The music {} is MIDI and no General MIDI soundfont is installed (timgm6mb-soundfont "
                "or fluid-soundfont-gm), so it is silent; scripts/audio/render_music.sh makes the .ogg",
                file);
            continue;
        }
        it->second = Mix_LoadMUS(file.c_str());
        if (!it->second) {
            engine::Debug::LogWarning("The music {} cannot be loaded: {}", file, Mix_GetError());
            continue;
        }
        if (midi)
            engine::Debug::Log("Sound: the music '{}' plays from {} with the soundfont {}", clip, file,
                               _soundFont);
        else
            engine::Debug::Log("Sound: the music '{}' plays from {}", clip, file);
        break;
    }
    return it->second;
}

int SdlAudio::PlayMusic(std::string_view clip, float volume, bool loop) {
    if (!_open) return -1;
    Mix_Music* track = LoadMusic(clip);
    if (!track) return -1;
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        engine::Debug::LogWarning("The music '{}' cannot play: {}", clip, Mix_GetError());
        _musicSerial = 0;
        return -1;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (_paused) Mix_PauseMusic();
    _musicSerial = _nextSerial;
    _nextSerial = _nextSerial + 1 < kSerialLimit ? _nextSerial + 1 : 1;
    return (_musicSerial << kChannelBits) | kMusicChannel;
}

bool SdlAudio::IsMusic(int id) const {
    return _open && id >= 0 && (id & kMusicChannel) == kMusicChannel && _musicSerial != 0 &&
           (id >> kChannelBits) == _musicSerial;
}

void SdlAudio::SetPaused(bool paused) {
    _paused = paused;
    if (!_open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool SdlAudio::Decode(int id, int& channel) const {
    if (!_open || id < 0) return false;
    channel = id & ((1 << kChannelBits) - 1);
    return channel < kChannels && _serials[static_cast<size_t>(channel)] == (id >> kChannelBits);
}

void SdlAudio::Stop(int id) {
    if (IsMusic(id)) {
        Mix_HaltMusic();
        _musicSerial = 0;
        return;
    }
    int channel = 0;
    if (Decode(id, channel)) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int id) const {
    if (IsMusic(id)) return Mix_PlayingMusic() != 0;
    int channel = 0;
    return Decode(id, channel) && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int id, float volume) {
    if (IsMusic(id)) {
        Mix_VolumeMusic(MixVolume(volume));
        return;
    }
    int channel = 0;
    if (Decode(id, channel)) Mix_Volume(channel, MixVolume(volume));
}

}  // namespace app
