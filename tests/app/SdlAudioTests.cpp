// Sound through SDL2_mixer on the dummy audio driver, and silence when no device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "app/Runtime.h"
#include "app/SdlAudio.h"
#include "engine/Debug.h"
#include "game/audio/SoundData.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using testing::EnvOverride;
using testing::ScratchFolder;

// A mono 16-bit tone, as a WAV file.
void WriteTone(const std::filesystem::path& file, double seconds) {
    // The tone's size follows from its length: 2.0 seconds give 44100 samples, so 88200 bytes of
    // sound after a 44-byte header. The oversized-clip cases below choose their seconds by this.
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> data(samples);
    for (uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    // Both helpers write the number as it lies in memory. WAV fields are little-endian, so this
    // needs a little-endian machine.
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    // An ofstream does not create folders. This also makes the audio folder into which the tests
    // later write or copy their other files.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's head, then the samples. The first three make the 36.
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    // A format chunk of 16 bytes: PCM, one channel, the rate, bytes per second, bytes per sample
    // frame, bits per sample. A change of the sample type must change the last three together.
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(samples * 2));
}

// Members are built in the order declared and destroyed in reverse, so the dummy driver is chosen
// before SetUp opens the audio, and the audio is gone before the folder and the override are.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two seconds outlast the checks, so a sound that no longer plays was stopped and did not
        // just run out.
        WriteTone(folder / "audio" / "tone.wav", 2.0);
        audio = std::make_unique<SdlAudio>(folder.Path());
        // A skip in SetUp keeps the test body from running, so the tests can rely on an open
        // device.
        if (audio->silent()) GTEST_SKIP() << "the dummy audio driver did not open";
    }
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    ScratchFolder folder;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysStopsAndLoops) {
    const int id = audio->Play("tone", 0.5f, false);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(audio->IsPlaying(id));
    audio->SetVolume(id, 1.0f);
    audio->Stop(id);
    EXPECT_FALSE(audio->IsPlaying(id));

    const int looped = audio->Play("tone", 1.0f, true);
    EXPECT_TRUE(audio->IsPlaying(looped));
    // The stopped sound has freed its channel, which the new one may take, yet the id must be a
    // new one.
    EXPECT_NE(looped, id);
}

TEST_F(SdlAudioTest, PausedSoundsHoldTheirChannelAndGoOnWhenResumed) {
    const int id = audio->Play("tone", 1.0f, true);
    audio->SetPaused(true);
    EXPECT_TRUE(audio->paused());
    const int during = audio->Play("tone", 1.0f, false);
    EXPECT_TRUE(audio->IsPlaying(id)) << "held, not stopped";
    EXPECT_TRUE(audio->IsPlaying(during));
    // With -1 Mix_Paused counts the paused channels. IsPlaying alone could not tell a held sound
    // from one that is heard, as it is true for both.
    EXPECT_EQ(Mix_Paused(-1), 2) << "both held, also the one started while paused";
    audio->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio->IsPlaying(id));
    EXPECT_FALSE(audio->paused());
}

TEST_F(SdlAudioTest, AStaleIdLeavesTheSoundThatReusedItsChannel) {
    const int first = audio->Play("tone", 1.0f, false);
    audio->Stop(first);
    const int second = audio->Play("tone", 1.0f, false);  // most likely on the same channel
    ASSERT_GE(second, 0);
    // If an id were merely the channel number, this second Stop would silence the new sound
    // whenever it got the same channel.
    audio->Stop(first);
    audio->SetVolume(first, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_FALSE(audio->IsPlaying(first));
}

// Which file a name stands for: music prefers the rendered .ogg to the MIDI file, and never
// plays an effect's .wav; an effect never plays a .mid.
TEST_F(SdlAudioTest, MusicPrefersTheRenderedTrackAndFallsBackToMidi) {
    struct Case {
        std::vector<const char*> files;
        const char* name;
        bool music;
        const char* expected;  // "" for none
    } cases[] = {
        {{"both.ogg", "both.mid"}, "both", true, "both.ogg"},
        {{"midi.mid"}, "midi", true, "midi.mid"},
        {{"rendered.ogg"}, "rendered", true, "rendered.ogg"},
        {{"effect.wav"}, "effect", true, ""},
        {{"track.mid"}, "track", false, ""},
        {{"clip.ogg", "clip.wav"}, "clip", false, "clip.ogg"},
    };
    for (const Case& c : cases) {
        // A single letter will do as content, because Locate is only asked for a path and nothing
        // is played. The files of earlier cases stay in the folder, so each case needs a name of
        // its own.
        for (const char* file : c.files) std::ofstream(folder / "audio" / file) << "x";
        const auto found = audio->Locate(c.name, c.music);
        // An empty expected name means that nothing may be found, which Locate tells with an empty
        // path.
        if (*c.expected)
            EXPECT_EQ(found, folder / "audio" / c.expected) << c.name;
        else
            EXPECT_TRUE(found.empty()) << c.name << " found " << found;
    }
}

TEST_F(SdlAudioTest, MissingOrBadClipsAreSilentAndReportedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(audio->Play("nothing", 1.0f, false), -1);
    EXPECT_EQ(audio->Play("nothing", 1.0f, false), -1);
    EXPECT_EQ(log.Count("'nothing' has no file"), 1u);

    std::ofstream(folder / "audio" / "broken.ogg") << "not a sound";
    EXPECT_EQ(audio->Play("broken", 1.0f, false), -1);
    // Followed literally, this name leads back to the tone.wav that SetUp wrote. So the -1 comes
    // from refusing the name, not from a missing file.
    EXPECT_EQ(audio->Play("../audio/tone", 1.0f, false), -1) << "names stay inside the folder";
    // -1 is what a failed Play returns, so callers may pass it on without checking it first.
    EXPECT_FALSE(audio->IsPlaying(-1));
    EXPECT_FALSE(audio->IsPlaying(12345));
}

// Effects are decoded whole into memory: a file over the cap, or one that decodes to more than
// the longest effect may last, is refused with one line naming it; the others still play.
struct OversizedClip {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. It writes the clip to
    // the path it is given.
    void (*make)(const std::filesystem::path&);
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const OversizedClip& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SdlAudioOversized : public SdlAudioTest, public ::testing::WithParamInterface<OversizedClip> {};

TEST_P(SdlAudioOversized, IsRefusedWithOneLineAndTheOthersPlay) {
    GetParam().make(folder / "audio" / "big.wav");
    engine::LogCapture log;
    EXPECT_EQ(audio->Play("big", 1.0f, false), -1);
    EXPECT_EQ(audio->Play("big", 1.0f, false), -1);
    EXPECT_EQ(log.Count("big.wav"), 1u);
    // The first log line is shown on a failure. The check for an empty log is needed because
    // front() of an empty container is undefined.
    EXPECT_EQ(log.Count(GetParam().reason), 1u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_GE(audio->Play("tone", 1.0f, false), 0);
}

// Each case trips one limit. 100 seconds make 22050 * 100 * 2 + 44 = 4410044 bytes, over the cap
// of 4194304. 31 seconds make only 1367144 bytes, well under it, so there the length alone must
// cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, SdlAudioOversized,
    ::testing::Values(OversizedClip{"LargerThanTheCap",
                                    [](const std::filesystem::path& f) { WriteTone(f, 100.0); },
                                    "larger than 4194304 bytes"},
                      OversizedClip{"LongerThanAnEffect",
                                    [](const std::filesystem::path& f) { WriteTone(f, 31.0); },
                                    "lasts 31 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAudioWithoutDevice, RunsSilent) {
    EnvOverride driver{"SDL_AUDIODRIVER", "no_such_driver"};
    engine::LogCapture log;
    SdlAudio audio(std::filesystem::temp_directory_path());
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(audio.Play("tone", 1.0f, false), -1);
    EXPECT_EQ(audio.PlayMusic("meadow", 1.0f, true), -1);
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Stop(0);
    // One line for the whole run: the two refused plays add no second one. Running without a
    // device is a supported state, so no line may be an error either.
    EXPECT_EQ(log.Count("No sound"), 1u);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error);
}

// The game's own music, the rendered tracks: they play with no soundfont at all.
class SdlMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The only soundfont offered is a file that does not exist, and the assertion below
        // confirms that none was taken. Whatever plays in these tests therefore does not depend on
        // an installed soundfont.
        audio = std::make_unique<SdlAudio>(ResourceRootFor({}), std::vector{folder / "none.sf2"});
        if (audio->silent()) GTEST_SKIP() << "the dummy audio driver did not open";
        ASSERT_TRUE(audio->soundFont().empty());
    }
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    // A soundfont named in the environment goes before the list handed to the constructor, so a
    // developer's own setting would otherwise fail the assertion in SetUp.
    EnvOverride fonts{"SDL_SOUNDFONTS", std::nullopt};
    ScratchFolder folder;
    engine::LogCapture log;
    std::unique_ptr<SdlAudio> audio;
};

// Written by the mixer's audio thread and read by the test's thread, hence atomic. The load and
// later store in the hooks are not one atomic step, so the tests reset it only while no hook is
// installed.
std::atomic<int> gLoudestSample{0};
void Loudest(void*, Uint8* stream, int len) {
    // The length is in bytes and the samples are read as signed 16-bit, so len / 2 counts the
    // samples of all channels together. An output format other than 16-bit would make these
    // readings meaningless.
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    int loudest = gLoudestSample.load();
    for (int i = 0; i < len / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    gLoudestSample = loudest;
}

// The loudest sample the mixer puts out in the first second of a track.
int LoudestOf(SdlAudio& audio, std::string_view track) {
    // Reset before the hook goes in, so that a peak left by an earlier test cannot count. The
    // track is still playing on return; the caller stops or replaces it.
    gLoudestSample = 0;
    Mix_SetPostMix(Loudest, nullptr);
    const int id = audio.PlayMusic(track, 1.0f, true);
    // At most 50 waits of 20 ms, so one second, and it ends early once a sample reaches 500, the
    // level the tests call audible. A track that did not start skips the wait and gives -1.
    for (int i = 0; id >= 0 && i < 50 && gLoudestSample < 500; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Mix_SetPostMix(nullptr, nullptr);
    return id < 0 ? -1 : gLoudestSample.load();
}

// Every effect and the music at once, each as loud as the designer data lets it play: the mix
// keeps headroom, so not one sample reaches full scale (where the mixer clips).
std::atomic<int> gFullScale{0};
std::atomic<int> gMixed{0};
void CountFullScale(void*, Uint8* stream, int len) {
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    int full = 0;
    int loudest = gLoudestSample.load();
    for (int i = 0; i < len / 2; ++i) {
        // The comparison adds 0 or 1. Both ends count as full scale, and -32768 is caught along
        // with -32767.
        full += samples[i] >= 32767 || samples[i] <= -32767;
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    }
    gFullScale += full;
    gMixed += len / 2;
    gLoudestSample = loudest;
}

TEST_F(SdlMusicTest, EveryEffectWithTheMusicAtFullVolumeNeverReachesFullScale) {
    const game::SoundDataResult data = game::LoadSoundData(ResourceRootFor({}) / "audio" / "sounds.json");
    ASSERT_TRUE(data.Data) << data.Error.Message();
    gFullScale = 0;
    gMixed = 0;
    gLoudestSample = 0;
    // Installed before the music starts, so its first samples are counted too.
    Mix_SetPostMix(CountFullScale, nullptr);
    ASSERT_GE(audio->PlayMusic(data.Data->SimpleMusic, data.Data->MusicVolume, true), 0);
    // Twice over, the second time on top of the first's tails.
    for (int round = 0; round < 2; ++round) {
        // Every play must get a channel: a refused effect would leave the mix quieter than the
        // case this test is about.
        for (const game::SoundSourceData& e : data.Data->Effects)
            EXPECT_GE(audio->Play(e.Clip, e.Volume, false), 0) << e.Clip;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    // Waits up to two seconds for 88200 samples, which is one second of stereo at 44100 Hz. The
    // count is of samples, not of stereo pairs.
    for (int i = 0; i < 100 && gMixed < 44100 * 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Mix_SetPostMix(nullptr, nullptr);
    // Guards against an empty success: with nothing mixed, the count of full-scale samples would
    // be zero as well.
    EXPECT_GE(gMixed.load(), 44100) << "the mixer ran";
    EXPECT_EQ(gFullScale.load(), 0) << "samples at full scale in " << gMixed.load();
    RecordProperty("loudest", gLoudestSample.load());
}

TEST_F(SdlMusicTest, TheTracksPlayAudiblyAndTheNewOneReplacesTheOld) {
    EXPECT_GE(LoudestOf(*audio, "meadow"), 500) << "the rendered track is heard";
    EXPECT_EQ(audio->Locate("meadow", true).extension(), ".ogg");
    const int normal = audio->PlayMusic("meadow", 1.0f, true);
    ASSERT_GE(normal, 0);
    EXPECT_TRUE(audio->IsPlaying(normal));

    const int fast = audio->PlayMusic("meadow_fast", 1.0f, true);
    ASSERT_GE(fast, 0);
    EXPECT_FALSE(audio->IsPlaying(normal)) << "one music at a time";
    audio->Stop(normal);
    EXPECT_TRUE(audio->IsPlaying(fast)) << "a stale id leaves the track that replaced it";
    audio->SetVolume(fast, 0.2f);
    audio->Stop(fast);
    EXPECT_FALSE(audio->IsPlaying(fast));
    EXPECT_FALSE(audio->IsPlaying(normal));
    // A fallback or a track that failed to load would leave a warning here even if something was
    // heard.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

TEST_F(SdlMusicTest, AMinimisedWindowHoldsTheMusicToo) {
    const int id = audio->PlayMusic("meadow", 1.0f, true);
    ASSERT_GE(id, 0);
    audio->SetPaused(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->SetPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // The pause belongs to the whole audio object and not just to the track that was playing when
    // it was set, so a track started now must begin held and sound only after the resume.
    audio->SetPaused(true);
    const int fast = audio->PlayMusic("meadow_fast", 1.0f, true);
    EXPECT_EQ(Mix_PausedMusic(), 1) << "a track started while minimised waits too";
    audio->SetPaused(false);
    EXPECT_TRUE(audio->IsPlaying(fast));
}

TEST_F(SdlMusicTest, AMissingTrackIsSilentAndReportedOnce) {
    EXPECT_EQ(audio->PlayMusic("no_such_track", 1.0f, true), -1);
    EXPECT_EQ(audio->PlayMusic("no_such_track", 1.0f, true), -1);
    EXPECT_EQ(log.Count("'no_such_track' has no file"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);
}

// A scratch resource folder: the tone effect and the game's MIDI tracks without their renders.
class SdlMidiMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes first because it creates the audio folder, which copy_file needs to exist.
        WriteTone(folder / "audio" / "tone.wav", 0.5);
        for (const char* track : {"meadow.mid", "meadow_fast.mid"})
            std::filesystem::copy_file(ResourceRootFor({}) / "audio" / track, folder / "audio" / track);
    }
    // Called by each test and not by SetUp, so that a test can first change the files and choose
    // the soundfonts. It returns null when silent, because GTEST_SKIP returns from a void function
    // and has to stand in the test itself.
    std::unique_ptr<SdlAudio> Open(const std::vector<std::filesystem::path>& soundFonts) {
        auto audio = std::make_unique<SdlAudio>(folder.Path(), soundFonts);
        if (audio->silent()) return nullptr;
        return audio;
    }
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    EnvOverride fonts{"SDL_SOUNDFONTS", std::nullopt};
    ScratchFolder folder;
    engine::LogCapture log;
};

TEST_F(SdlMidiMusicTest, WithoutARenderTheMidiPlaysThroughTheSoundFont) {
    auto audio = Open(SdlAudio::DefaultSoundFonts());
    if (!audio) GTEST_SKIP() << "the dummy audio driver did not open";
    if (audio->soundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont is installed";
    EXPECT_GE(LoudestOf(*audio, "meadow"), 500) << "the soundfont makes the notes heard";
    EXPECT_EQ(log.Count("meadow.mid\" with the soundfont"), 1u);
}

TEST_F(SdlMidiMusicTest, ABrokenRenderIsReportedOnceAndTheMidiPlaysInstead) {
    // The .ogg is there and so is chosen first, and only loading it shows that it is no sound. The
    // fallback must then work on both calls, while each of the two log lines appears once.
    std::ofstream(folder / "audio" / "meadow.ogg") << "not a sound";
    auto audio = Open(SdlAudio::DefaultSoundFonts());
    if (!audio) GTEST_SKIP() << "the dummy audio driver did not open";
    if (audio->soundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont is installed";
    EXPECT_GE(audio->PlayMusic("meadow", 1.0f, true), 0);
    EXPECT_GE(audio->PlayMusic("meadow", 1.0f, true), 0);
    EXPECT_EQ(log.Count("meadow.ogg\" cannot be loaded"), 1u);
    EXPECT_EQ(log.Count("meadow.mid\" with the soundfont"), 1u);
}

TEST_F(SdlMidiMusicTest, ABrokenRenderAloneIsReportedOnceAndTheGameGoesOn) {
    // With the MIDI file gone too, nothing is left to fall back to.
    std::filesystem::remove(folder / "audio" / "meadow.mid");
    std::ofstream(folder / "audio" / "meadow.ogg") << "OggS but nothing after it";
    std::filesystem::copy_file(ResourceRootFor({}) / "audio" / "meadow_fast.ogg",
                               folder / "audio" / "meadow_fast.ogg");
    auto audio = Open({folder / "none.sf2"});
    if (!audio) GTEST_SKIP() << "the dummy audio driver did not open";
    EXPECT_EQ(audio->PlayMusic("meadow", 1.0f, true), -1);
    EXPECT_EQ(audio->PlayMusic("meadow", 1.0f, true), -1);
    EXPECT_GE(audio->Play("tone", 1.0f, false), 0) << "the effects still play";
    EXPECT_GE(audio->PlayMusic("meadow_fast", 1.0f, true), 0) << "the other track is not held up";
    ASSERT_EQ(log.Count("cannot be loaded"), 1u);
    size_t warnings = 0;
    // Adds one for each line above or below Info, so the single line about the broken file must be
    // the only one that is not plain information.
    for (const engine::LogLine& line : log.Lines()) warnings += line.level != engine::LogLevel::Info;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(SdlMidiMusicTest, WithoutASoundFontTheMidiIsSilentWithOneLogLineAndEffectsPlay) {
    auto audio = Open({folder / "none.sf2"});
    if (!audio) GTEST_SKIP() << "the dummy audio driver did not open";
    EXPECT_TRUE(audio->soundFont().empty());
    EXPECT_EQ(audio->PlayMusic("meadow", 1.0f, true), -1);
    EXPECT_EQ(audio->PlayMusic("meadow", 1.0f, true), -1);
    EXPECT_GE(audio->Play("tone", 1.0f, false), 0) << "the effects still play";
    EXPECT_EQ(log.Count("is MIDI and no General MIDI soundfont"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error);
}

// Runs `body` in a child process, its stderr in `errors`: its exit code, or -1 when it was still
// running after `limit` (and was killed). A hung audio thread cannot hang the test program.
int InChild(int (*body)(const std::filesystem::path&), const std::filesystem::path& root,
            const std::filesystem::path& errors, std::chrono::duration<double> limit) {
    // fork copies unwritten stdio buffers, so text still waiting here could come out twice. It
    // also copies only the calling thread, which is why the body has to open its own SdlAudio in
    // the child.
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) return -2;
    if (child == 0) {
        // Reopening the stream itself also catches what C libraries print to stderr. Code 90 means
        // the file could not be opened.
        if (!std::freopen(errors.c_str(), "w", stderr)) _exit(90);
        const int rc = body(root);
        // _exit writes out no stdio buffers, hence the flush. It is used because it also skips the
        // exit handlers and static destructors of the copied test program and ends threads that
        // are still stuck.
        std::fflush(stderr);
        _exit(rc);
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        // WNOHANG makes this a poll. A normal end gives the body's own code; an end by signal
        // gives 100 plus its number, such as 106 for SIGABRT, so the bodies keep their codes below
        // 100. The time is checked after the poll, so a child that has just finished still counts.
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // SIGKILL cannot be caught or blocked, so the waitpid after it returns, and it clears away the
    // dead child's process entry.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

// A MIDI file of the given tracks (each the bytes after its MTrk length).
std::string Midi(std::vector<std::string> tracks, uint16_t declaredTracks) {
    // MIDI numbers are big-endian, so 6 becomes the bytes 0, 0, 0, 6.
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // The header holds format 1, the track count and 96 ticks to a quarter note. The strings are
    // built from lists of characters because a literal would end at its first zero byte. The count
    // is passed separately, so a file can declare something other than what it holds.
    std::string out = "MThd" + be32(6) + std::string{0, 1, char(declaredTracks >> 8), char(declaredTracks)} +
                      std::string{0, 96};
    for (const std::string& t : tracks) out += "MTrk" + be32(static_cast<uint32_t>(t.size())) + t;
    return out;
}
// No delay, then the meta event FF 2F of length 0 that closes a MIDI track.
const std::string kEndOfTrack{0, char(0xFF), 0x2F, 0};

struct UnplayableTrack {
    const char* name;
    // An empty string is different from nullopt: it writes a file of no bytes, as the empty MIDI
    // cases do.
    std::optional<std::string> ogg;  // nullopt: no file
    std::optional<std::string> mid;
    const char* reason;
};

// The start of the game's own rendered track: its headers, and not one sound.
std::string HeadersOfTheRenderedTrack() {
    std::ifstream in(ResourceRootFor({}) / "audio" / "meadow.ogg", std::ios::binary);
    // Should the track be shorter than 4500 bytes, the rest stays zero.
    std::string bytes(4500, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void PrintTo(const UnplayableTrack& c, std::ostream* os) {
    *os << c.name;
}

// What the child does: plays the track for a moment, then quits. Its exit code tells.
int PlayThenQuit(const std::filesystem::path& root) {
    engine::LogCapture log;
    auto audio = std::make_unique<SdlAudio>(root);
    if (audio->silent()) return 77;
    if (audio->soundFont().empty()) return 78;
    if (audio->PlayMusic("song", 1.0f, true) >= 0) return 10;  // taken as playable
    if (audio->PlayMusic("song", 1.0f, true) >= 0) return 11;
    if (audio->Play("tone", 1.0f, false) < 0) return 12;  // the effects go on
    // Gives the audio thread time to run after the refused tracks, so that a decoder left behind
    // by one of them would be busy when the quit comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (log.Count("'song'") != 1) return 13;  // one line for the track
    const auto quitting = std::chrono::steady_clock::now();
    // Destroyed by hand, so that the time the quit takes can be measured before the function
    // returns.
    audio.reset();
    if (std::chrono::steady_clock::now() - quitting > std::chrono::seconds(1)) return 14;
    return 0;
}

class UnplayableMusic : public ::testing::TestWithParam<UnplayableTrack> {};

TEST_P(UnplayableMusic, IsSkippedWithOneLineAndTheQuitIsQuick) {
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    EnvOverride fonts{"SDL_SOUNDFONTS", std::nullopt};
    ScratchFolder folder;
    WriteTone(folder / "audio" / "tone.wav", 0.5);
    if (GetParam().ogg) std::ofstream(folder / "audio" / "song.ogg", std::ios::binary) << *GetParam().ogg;
    if (GetParam().mid) std::ofstream(folder / "audio" / "song.mid", std::ios::binary) << *GetParam().mid;
    const int rc = InChild(PlayThenQuit, folder.Path(), folder / "errors.txt", std::chrono::seconds(20));
    if (rc == 77) GTEST_SKIP() << "the dummy audio driver did not open";
    if (rc == 78) GTEST_SKIP() << "no General MIDI soundfont is installed";
    EXPECT_EQ(rc, 0) << "-1: hung at quit; 10: taken as playable; 13: not one log line; 14: a slow quit";
    std::ifstream in(folder / "errors.txt");
    const std::string errors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This bounds all that the child printed to stderr, the expected log line included, so a flood
    // of decoder messages fails the test.
    EXPECT_LT(errors.size(), 4096u) << "the synthesizer's own messages";
    EXPECT_NE(errors.find("The music 'song' cannot play and is skipped"), std::string::npos) << errors;
    EXPECT_NE(errors.find(GetParam().reason), std::string::npos) << errors;
}

std::string Garbage() {
    std::string g(20000, '\0');
    // A linear congruential generator with a fixed seed, so the bytes are the same on every run;
    // the unsigned arithmetic wraps. The top byte is used because the low bits repeat quickly. The
    // first byte is 0xCC and not 'M', so the file cannot pass for MIDI.
    uint32_t x = 7;
    for (char& c : g) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return g;
}

// The reasons separate near neighbours: garbage alone is no MIDI file, garbage after "MThd" is a
// bad header. A note whose off event has delay 0 takes no time; with 96 it lasts a quarter note.
// The cut file keeps 26 of 34 bytes: 14 of header, 8 of track head and the 4 of the note-on, while
// the track still declares 12.
INSTANTIATE_TEST_SUITE_P(
    Files, UnplayableMusic,
    ::testing::Values(
        UnplayableTrack{"BrokenOggAndEmptyMidi", "not a sound", "", "empty"},
        UnplayableTrack{"NoOggAndEmptyMidi", std::nullopt, "", "empty"},
        UnplayableTrack{"BrokenOggAndGarbageMidi", "OggS and no more", Garbage(), "not a MIDI file"},
        UnplayableTrack{"NoOggAndGarbageMidi", std::nullopt, "MThd" + Garbage(), "header"},
        UnplayableTrack{"MidiWithNoTracks", std::nullopt, Midi({}, 0), "no tracks"},
        UnplayableTrack{"MidiWithoutANote", std::nullopt, Midi({kEndOfTrack}, 1), "no notes"},
        UnplayableTrack{"MidiOfNotesTakingNoTime", std::nullopt,
                        Midi({std::string{0, char(0x90), 60, 100, 0, char(0x80), 60, 0} + kEndOfTrack}, 1),
                        "no length"},
        UnplayableTrack{
            "MidiCutOffInItsTrack", std::nullopt,
            Midi({std::string{0, char(0x90), 60, 100, 96, char(0x80), 60, 0} + kEndOfTrack}, 1).substr(0, 26),
            "cut off"},
        UnplayableTrack{"RenderOfHeadersOnlyAndNoMidi", HeadersOfTheRenderedTrack(), std::nullopt,
                        "lasts 0.000 s"}),
    [](const auto& info) { return std::string(info.param.name); });

// A music hook that never returns: what a decoder stuck inside the audio thread does.
std::atomic<bool> gHookEntered{false};
void StuckHook(void*, Uint8*, int) {
    // Tells the waiting thread that the audio thread is now inside the hook. Without this the quit
    // might begin before anything is stuck.
    gHookEntered = true;
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Only fit for InChild: the audio thread never comes back, and it takes the child's _exit to end
// it.
int QuitWhileTheAudioThreadIsStuck(const std::filesystem::path& root) {
    auto audio = std::make_unique<SdlAudio>(root);
    if (audio->silent()) return 77;
    Mix_HookMusic(StuckHook, nullptr);
    // Up to one second for the mixer to call the hook. Code 20 means that it never did, in which
    // case a quick quit would prove nothing.
    for (int i = 0; i < 200 && !gHookEntered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!gHookEntered) return 20;
    const auto quitting = std::chrono::steady_clock::now();
    audio.reset();
    const auto took = std::chrono::steady_clock::now() - quitting;
    // The 300 ms on top of kQuitWait allow for scheduling and the rest of the shutdown.
    if (took > SdlAudio::kQuitWait + std::chrono::milliseconds(300)) return 21;
    // Asked through the class, as the object is already destroyed.
    return SdlAudio::StuckAtQuit() ? 0 : 22;
}

TEST(SdlAudioQuit, WaitsForAStuckAudioThreadOneSecondAtMost) {
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    ScratchFolder folder;
    const int rc = InChild(QuitWhileTheAudioThreadIsStuck, folder.Path(), folder / "errors.txt",
                           std::chrono::seconds(20));
    if (rc == 77) GTEST_SKIP() << "the dummy audio driver did not open";
    EXPECT_EQ(rc, 0) << "-1: hung; 21: waited longer than a second; 22: not told";
}

TEST(SdlAudioSoundFont, TheEnvironmentChoosesFirst) {
    EnvOverride driver{"SDL_AUDIODRIVER", "dummy"};
    EnvOverride fonts{"SDL_SOUNDFONTS", "/somewhere/mine.sf2"};
    // The empty list leaves the environment as the source of the path, which must come back just
    // as given; the test does not create that file.
    SdlAudio audio(ResourceRootFor({}), {});
    if (audio.silent()) GTEST_SKIP() << "the dummy audio driver did not open";
    EXPECT_EQ(audio.soundFont(), "/somewhere/mine.sf2");
}

}  // namespace
}  // namespace app
