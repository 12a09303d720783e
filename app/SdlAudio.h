#pragma once
// The sound backend on SDL2_mixer: clips by name from <resources>/audio/<name>.ogg or .wav,
// loaded once; music tracks streamed from <resources>/audio/<name>.ogg (rendered from the MIDI
// by scripts/audio/render_music.sh), or from <name>.mid through FluidSynth with a General MIDI
// soundfont when there is no .ogg or it does not load. When no audio device opens it says so
// once in the log and stays silent: every Play returns -1 and nothing else changes. Each track
// is checked when it loads (a MIDI file read through to its notes and its length, a rendered
// one for a length): one that cannot play is skipped with one log line, as is a MIDI track
// without a soundfont. Quitting waits for the audio thread one second at most.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/widgets/AudioSource.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace app {

class SdlAudio final : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr std::chrono::seconds kQuitWait{1};
    // A sound effect is read whole and decoded into memory: larger ones are refused.
    static constexpr std::size_t kMaxClipBytes = 4u << 20;
    static constexpr double kMaxClipSeconds = 30.0;

    // The audio thread did not stop at a quit: nothing may wait on it again (SDL_Quit would).
    static bool StuckAtQuit() { return s_stuck; }

    // Where Debian's General MIDI soundfonts are, in the order they are tried. SDL_SOUNDFONTS,
    // when set, is used instead.
    static std::vector<std::filesystem::path> DefaultSoundFonts();

    explicit SdlAudio(std::filesystem::path resourceRoot,
                      const std::vector<std::filesystem::path>& soundFonts = DefaultSoundFonts());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool silent() const { return !_open; }
    // The soundfont MIDI music plays with; empty when there is none (a MIDI track is silent).
    const std::string& soundFont() const { return _soundFont; }
    // Holds every playing sound (the window is minimised) or lets them go on.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

    int Play(std::string_view clip, float volume, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    int PlayMusic(std::string_view clip, float volume, bool loop) override;

    // The file a clip name stands for; empty when there is none.
    std::filesystem::path Locate(std::string_view clip, bool music = false) const;

private:
    // Every file a clip name may stand for, the preferred first.
    std::vector<std::filesystem::path> Candidates(std::string_view clip, bool music) const;
    Mix_Chunk* Load(std::string_view clip);
    Mix_Music* LoadMusic(std::string_view clip);
    void ChooseSoundFont(const std::vector<std::filesystem::path>& soundFonts);
    bool IsMusic(int id) const;
    // A channel id carries the mixer channel and a serial, so a stale id never touches the
    // sound that reused its channel.
    bool Decode(int id, int& channel) const;

    static inline bool s_stuck = false;

    std::filesystem::path _root;
    bool _open = false;
    bool _subsystem = false;
    bool _paused = false;
    std::unordered_map<std::string, Mix_Chunk*> _clips;
    std::unordered_map<std::string, Mix_Music*> _tracks;
    std::string _soundFont;
    int _musicSerial = 0;  // of the track playing; 0 for none
    std::vector<int> _serials;
    int _nextSerial = 1;
};

}  // namespace app
