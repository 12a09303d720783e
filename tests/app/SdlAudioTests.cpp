// Sound through SDL2_mixer on the dummy audio driver, and silence when no device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "app/SdlAudio.h"
#include "engine/Debug.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using testing::EnvOverride;
using testing::ScratchFolder;

// A mono 16-bit tone, as a WAV file.
void WriteTone(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> data(samples);
    for (uint32_t i = 0; i < samples; ++i)
        data[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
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

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTone(folder / "audio" / "tone.wav", 2.0);
        audio = std::make_unique<SdlAudio>(folder.Path());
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
    EXPECT_NE(looped, id);
}

TEST_F(SdlAudioTest, PausedSoundsHoldTheirChannelAndGoOnWhenResumed) {
    const int id = audio->Play("tone", 1.0f, true);
    audio->SetPaused(true);
    EXPECT_TRUE(audio->paused());
    const int during = audio->Play("tone", 1.0f, false);
    EXPECT_TRUE(audio->IsPlaying(id)) << "held, not stopped";
    EXPECT_TRUE(audio->IsPlaying(during));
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
    audio->Stop(first);
    audio->SetVolume(first, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(second));
    EXPECT_FALSE(audio->IsPlaying(first));
}

TEST_F(SdlAudioTest, MissingOrBadClipsAreSilentAndReportedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(audio->Play("nothing", 1.0f, false), -1);
    EXPECT_EQ(audio->Play("nothing", 1.0f, false), -1);
    EXPECT_EQ(log.Count("'nothing' has no file"), 1u);

    std::ofstream(folder / "audio" / "broken.ogg") << "not a sound";
    EXPECT_EQ(audio->Play("broken", 1.0f, false), -1);
    EXPECT_EQ(audio->Play("../audio/tone", 1.0f, false), -1) << "names stay inside the folder";
    EXPECT_FALSE(audio->IsPlaying(-1));
    EXPECT_FALSE(audio->IsPlaying(12345));
}

TEST(SdlAudioWithoutDevice, RunsSilent) {
    EnvOverride driver{"SDL_AUDIODRIVER", "no_such_driver"};
    engine::LogCapture log;
    SdlAudio audio(std::filesystem::temp_directory_path());
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(audio.Play("tone", 1.0f, false), -1);
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Stop(0);
    EXPECT_EQ(log.Count("No sound"), 1u);
    for (const engine::LogLine& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace app
