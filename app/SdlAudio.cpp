#include "app/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fmt/std.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include "engine/Debug.h"
#include "engine/FileReader.h"

namespace app {
namespace {

constexpr int kChannelBits = 8;
// Serials stay below 2^22, so an id, shifted by 8 bits, stays below 2^30 and is never negative.
// That leaves -1 free to mean that nothing was started.
constexpr int kSerialLimit = 1 << 22;
// The channel bits of a music id: above every mixer channel.
constexpr int kMusicChannel = (1 << kChannelBits) - 1;
static_assert(SdlAudio::kChannels < kMusicChannel);

// The largest files read: the game's effects are at most 42 KB and 1 s, its MIDI tracks 3 KB,
// its rendered tracks 450 KB (streamed from the file as they play).
constexpr std::size_t kMaxMidiBytes = 1u << 20;
constexpr std::uintmax_t kMaxTrackBytes = 64u << 20;
constexpr std::size_t kMaxMidiEvents = 1u << 20;
// A rendered track shorter than this loops so fast that the mixer does nothing else.
constexpr double kMinTrackSeconds = 0.1;

// Why a Standard MIDI File cannot play, or nothing: its header, every track read to its end,
// at least one note, and some time between its first and last event. FluidSynth takes an empty
// or garbage file as a song of no length, which its player then loops at a whole core.
std::optional<std::string> MidiFault(const std::string& b) {
    if (b.empty()) return "the file is empty";
    if (b.size() < 14 || b.compare(0, 4, "MThd") != 0) return "not a MIDI file (no MThd header)";
    const auto u8 = [&](std::size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at])); };
    const auto be32 = [&](std::size_t at) {
        return u8(at) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 | u8(at + 3);
    };
    const uint32_t headerLength = be32(4);
    if (headerLength < 6 || headerLength > b.size() - 8) return "its MThd header is cut off";
    const uint32_t format = u8(8) << 8 | u8(9), declared = u8(10) << 8 | u8(11),
                   division = u8(12) << 8 | u8(13);
    if (format > 2) return fmt::format("format {} is not a MIDI format", format);
    if (declared == 0) return "it has no tracks";
    if (division == 0) return "its time division is 0";
    std::size_t at = 8 + headerLength;
    uint32_t tracks = 0, notes = 0;
    uint64_t longest = 0;
    std::size_t events = 0;
    while (at + 8 <= b.size() && tracks < declared) {
        const uint32_t length = be32(at + 4);
        const bool isTrack = b.compare(at, 4, "MTrk") == 0;
        at += 8;
        if (length > b.size() - at) return "a track is cut off";
        if (!isTrack) {  // a chunk of another kind is skipped, as the standard says
            at += length;
            continue;
        }
        const std::size_t end = at + length;
        uint64_t ticks = 0;
        uint32_t status = 0;
        bool ended = false;
        while (at < end && !ended) {
            if (++events > kMaxMidiEvents) return "more events than a track of this game";
            uint32_t delta = 0;
            for (int i = 0;; ++i) {
                if (at >= end || i == 4) return "a track is cut off";
                const uint32_t c = u8(at++);
                delta = delta << 7 | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            ticks += delta;
            if (at >= end) return "a track is cut off";
            uint32_t c = u8(at);
            if (c >= 0x80) {
                ++at;
                if (c < 0xF0) status = c;
            } else if (status == 0) {
                return "an event without a status";
            } else {
                c = status;  // running status: the byte read is the first data byte
            }
            if (c == 0xFF || c == 0xF0 || c == 0xF7) {
                if (c == 0xFF) {
                    if (at >= end) return "a track is cut off";
                    ended = u8(at++) == 0x2F;
                }
                uint32_t len = 0;
                for (int i = 0;; ++i) {
                    if (at >= end || i == 4) return "a track is cut off";
                    const uint32_t v = u8(at++);
                    len = len << 7 | (v & 0x7F);
                    if (!(v & 0x80)) break;
                }
                if (len > end - at) return "a track is cut off";
                at += len;
                continue;
            }
            if (c >= 0xF0) return "an unknown system event";
            const std::size_t data = (c & 0xF0) == 0xC0 || (c & 0xF0) == 0xD0 ? 1 : 2;
            if (data > end - at) return "a track is cut off";
            for (std::size_t i = 0; i < data; ++i)
                if (u8(at + i) & 0x80) return "a data byte out of range";
            if ((c & 0xF0) == 0x90 && u8(at + 1) > 0) ++notes;
            at += data;
        }
        at = end;
        ++tracks;
        longest = std::max(longest, ticks);
    }
    if (tracks < declared) return fmt::format("a track is cut off ({} of {})", tracks, declared);
    if (notes == 0) return "it has no notes";
    if (longest == 0) return "its notes take no time (no length)";
    return std::nullopt;
}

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

// Each stage that succeeds sets its flag, _subsystem and then _open, and the destructor undoes
// just those stages.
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

// An empty environment variable counts as unset. Otherwise the first listed path that is a regular
// file wins; if there is none, _soundFont stays empty and LoadMusic passes over MIDI files.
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
        // Every call here waits for the audio thread's lock. A thread stuck in a decoder would
        // hold it for good: the quit waits a second at most, then leaves the device to the exit.
        auto closing = std::async(std::launch::async, [this] {
            Mix_HaltMusic();
            for (auto& [name, track] : _tracks)
                if (track) Mix_FreeMusic(track);
            Mix_HaltChannel(-1);
            for (auto& [name, chunk] : _clips)
                if (chunk) Mix_FreeChunk(chunk);
            Mix_CloseAudio();
        });
        if (closing.wait_for(kQuitWait) != std::future_status::ready) {
            engine::Debug::LogError(
                "The audio did not stop within a second; the game quits without waiting for it");
            s_stuck = true;
            // The future's own destructor would wait: it is kept, never destroyed.
            new std::future<void>(std::move(closing));
            return;
        }
    }
    if (_subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Returns the existing files for a clip, in order of preference. Rooted names are refused because
// joining one would replace the audio folder, and ".." because it would climb out of it.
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
        // The extension is appended as text, so a name with a dot keeps its tail: "coin.v2"
        // becomes "coin.v2.ogg".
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
    // Read whole through the checked reader, then decoded from memory (and closed here: SDL_mixer
    // 2.6 does not free it when it cannot read the format).
    const engine::FileReadResult read = engine::FileReader::Read(file, kMaxClipBytes);
    if (!read.Ok()) {
        engine::Debug::LogWarning("The sound {} cannot be loaded: {}", file, read.Reason);
        return nullptr;
    }
    if (SDL_RWops* rw = SDL_RWFromConstMem(read.Bytes.data(), static_cast<int>(read.Bytes.size()))) {
        it->second = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!it->second) {
        engine::Debug::LogWarning("The sound {} cannot be loaded: {}", file, Mix_GetError());
        return nullptr;
    }
    // Decoded at the device's rate: a short file may still hold minutes of sound.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const double bytesPerSecond = double(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond > 0 && it->second->alen / bytesPerSecond > kMaxClipSeconds) {
        engine::Debug::LogWarning(
            "The sound {} cannot be loaded: it lasts {:.0f} s, more than the {:.0f} s a sound "
            "effect may",
            file, it->second->alen / bytesPerSecond, kMaxClipSeconds);
        Mix_FreeChunk(it->second);
        it->second = nullptr;
    }
    return it->second;
}

int SdlAudio::Play(std::string_view clip, float volume, bool loop) {
    if (!_open) return -1;
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return -1;
    // -1 asks for the first free channel. The last argument counts repeats: 0 plays once, -1 loops
    // without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;  // every channel busy
    // A channel keeps the volume of its previous sound, so it is set on each start.
    Mix_Volume(channel, MixVolume(volume));
    // A sound started during a pause is held at once, and SetPaused(false) lets it run.
    if (_paused) Mix_Pause(channel);
    const int serial = _nextSerial;
    // The counter wraps to 1, skipping 0, which stands for "none" in _serials and _musicSerial.
    _nextSerial = _nextSerial + 1 < kSerialLimit ? _nextSerial + 1 : 1;
    _serials[static_cast<size_t>(channel)] = serial;
    // Serial 5 on channel 0 gives 1280. Once serial 6 takes that channel, Decode compares 1280 >>
    // 8 = 5 with 6 and turns the old id away.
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
    // A file that cannot play gives way to the next one: a broken .ogg to the .mid. Each is
    // checked before it is played: one that loads but cannot play would spin the audio thread.
    std::vector<std::string> faults;
    for (const auto& file : files) {
        const bool midi = file.extension() == ".mid";
        if (midi && _soundFont.empty()) {
            faults.push_back(fmt::format(
                "{} is MIDI and no General MIDI soundfont is installed (timgm6mb-soundfont or "
                "fluid-soundfont-gm), so it is silent; scripts/audio/render_music.sh makes the .ogg",
                file));
            continue;
        }
        if (midi) {
            const engine::FileReadResult read = engine::FileReader::Read(file, kMaxMidiBytes);
            std::optional<std::string> fault = read.Ok() ? MidiFault(read.Bytes) : std::optional(read.Reason);
            if (fault) {
                faults.push_back(fmt::format("{} cannot be loaded: {}", file, *fault));
                continue;
            }
        }
        std::error_code ec;
        if (const auto bytes = std::filesystem::file_size(file, ec); !ec && bytes > kMaxTrackBytes) {
            faults.push_back(fmt::format("{} cannot be loaded: {} bytes, more than the {} a track may have",
                                         file, bytes, kMaxTrackBytes));
            continue;
        }
        Mix_Music* track = Mix_LoadMUS(file.c_str());
        if (!track) {
            faults.push_back(fmt::format("{} cannot be loaded: {}", file, Mix_GetError()));
            continue;
        }
        if (!midi) {
            const double seconds = Mix_MusicDuration(track);
            if (seconds < kMinTrackSeconds) {
                Mix_FreeMusic(track);
                faults.push_back(fmt::format("{} cannot be loaded: it lasts {:.3f} s", file, seconds));
                continue;
            }
        }
        it->second = track;
        // One line: where it plays from, and why a file before it could not (then a warning).
        const std::string from =
            midi ? fmt::format("{} with the soundfont {}", file, _soundFont) : fmt::format("{}", file);
        if (faults.empty())
            engine::Debug::Log("Sound: the music '{}' plays from {}", clip, from);
        else
            engine::Debug::LogWarning("Sound: the music '{}' plays from {} ({})", clip, from,
                                      fmt::join(faults, "; "));
        return track;
    }
    engine::Debug::LogWarning("The music '{}' cannot play and is skipped: {}", clip, fmt::join(faults, "; "));
    return nullptr;
}

int SdlAudio::PlayMusic(std::string_view clip, float volume, bool loop) {
    if (!_open) return -1;
    Mix_Music* track = LoadMusic(clip);
    if (!track) return -1;
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        engine::Debug::LogWarning("The music '{}' cannot play: {}", clip, Mix_GetError());
        // The previous track's id is retired too, since IsMusic rejects everything while the
        // serial is 0.
        _musicSerial = 0;
        return -1;
    }
    Mix_VolumeMusic(MixVolume(volume));
    if (_paused) Mix_PauseMusic();
    _musicSerial = _nextSerial;
    _nextSerial = _nextSerial + 1 < kSerialLimit ? _nextSerial + 1 : 1;
    // The low bits are all ones, so serial 5 gives 1280 + 255 = 1535.
    return (_musicSerial << kChannelBits) | kMusicChannel;
}

bool SdlAudio::IsMusic(int id) const {
    return _open && id >= 0 && (id & kMusicChannel) == kMusicChannel && _musicSerial != 0 &&
           (id >> kChannelBits) == _musicSerial;
}

// The flag is kept even without a device, and Play and PlayMusic read it for what starts later.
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

// `channel` is meaningful only when this returns true. A music id yields 255, which the range test
// rejects before _serials is indexed.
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
    // A finished sound's id still decodes until its channel is reused, so the mixer is asked as
    // well.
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
