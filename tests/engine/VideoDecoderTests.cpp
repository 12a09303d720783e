// The video decoder and player on short videos the tests encode themselves: the frames come
// out with their size and colours, the end comes after the last one, frames are chosen by
// time (the late ones skipped), and every kind of bad file is refused with its reason.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <vector>

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "fuzz/VideoDecode.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/engine/TestVideo.h"

namespace engine {
namespace {

using enginetest::Colour;
using enginetest::TestVideo;
using testing::ScratchFolder;

constexpr int kTolerance = 14;  // 4:2:0 and the encoder's rounding

// `stride`: bytes from one row to the next.
::testing::AssertionResult LooksLike(std::span<const uint8_t> rgba, int stride, int x, int y, Colour c) {
    // The offset is rows times stride plus four bytes a pixel: with a stride of 256, pixel (32,
    // 24) starts at 24 * 256 + 32 * 4 = 6272. The stride must be the decoder's own, since rows may
    // be padded beyond width * 4.
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4;
    const int r = rgba[at], g = rgba[at + 1], b = rgba[at + 2];
    // Each colour channel may be off by up to kTolerance, but alpha must be exactly 255, so a
    // converter that leaves it unset fails here.
    if (std::abs(r - c.r) <= kTolerance && std::abs(g - c.g) <= kTolerance &&
        std::abs(b - c.b) <= kTolerance && rgba[at + 3] == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << r << "," << g << "," << b
                                         << " for " << int{c.r} << "," << int{c.g} << "," << int{c.b};
}

class Videos : public ::testing::Test {
protected:
    ScratchFolder folder;
    // The default clip: the tests below rely on it being 64x48 at 10 frames a second, so its six
    // frames start at 0.0 to 0.5 s and it ends at 0.6 s.
    TestVideo video{.frames = enginetest::DistinctColours(6)};

    // Writing again under the same name targets the same path, so a test that needs two files at
    // once must name them.
    std::filesystem::path Write(const TestVideo& v, const char* name = "clip.mp4") {
        const auto file = folder / name;
        enginetest::WriteTestVideo(file, v);
        return file;
    }
    // Returns null when the open fails. The check is EXPECT because a fatal ASSERT can't be used
    // in a function that returns a value; a test that dereferences the result has to assert on it
    // first.
    std::unique_ptr<VideoDecoder> OpenClip() {
        VideoDecoder::OpenResult r = VideoDecoder::Open(Write(video));
        EXPECT_TRUE(r.decoder) << r.error;
        return std::move(r.decoder);
    }
};

TEST_F(Videos, EveryFrameComesOutWithItsSizeColourAndTimeThenTheEnd) {
    auto d = OpenClip();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width(), 64);
    EXPECT_EQ(d->height(), 48);
    EXPECT_NEAR(d->frameRate(), 10.0, 1e-6);
    for (size_t i = 0; i < video.frames.size(); ++i) {
        ASSERT_TRUE(d->DecodeNext()) << "frame " << i << ": " << d->error();
        EXPECT_NEAR(d->frameTime(), 0.1 * static_cast<double>(i), 1e-6) << i;
        // Decoding and converting are separate steps: DecodeNext moves to the next frame, then
        // ConvertToRgba gives the pixels of that one.
        const auto rgba = d->ConvertToRgba();
        ASSERT_GE(d->rgbaStride(), 64 * 4);
        ASSERT_GE(rgba.size(), static_cast<size_t>(d->rgbaStride()) * 48u);
        // The centre and the top left corner are compared with the same colour, so a picture that
        // is shifted or partly filled is noticed.
        EXPECT_TRUE(LooksLike(rgba, d->rgbaStride(), 32, 24, video.frames[i])) << "frame " << i;
        EXPECT_TRUE(LooksLike(rgba, d->rgbaStride(), 0, 0, video.frames[i])) << "frame " << i;
    }
    // DecodeNext returns false both at the end and on an error, so ended() and an empty error()
    // are needed to tell the two apart. Asking again after the end must stay false.
    EXPECT_FALSE(d->DecodeNext());
    EXPECT_TRUE(d->ended());
    EXPECT_EQ(d->error(), "");
    EXPECT_FALSE(d->DecodeNext());
}

// Widths that are not a multiple of 16: the converter writes whole blocks of pixels, past the
// end of a row of width x 4 bytes. Every row comes out whole, its last pixel too, with the
// rows as far apart as the decoder says.
class OddWidths : public Videos, public ::testing::WithParamInterface<int> {};

TEST_P(OddWidths, EveryRowComesOutWholeToItsLastPixel) {
    const int width = GetParam();
    // The height of 18 is no multiple of 16 either, so the last row, 17, lies in a partly used
    // block.
    TestVideo v{.width = width, .height = 18, .frames = enginetest::DistinctColours(3)};
    VideoDecoder::OpenResult r = VideoDecoder::Open(Write(v));
    ASSERT_TRUE(r.decoder) << r.error;
    VideoDecoder& d = *r.decoder;
    EXPECT_EQ(d.width(), width);
    ASSERT_GE(d.rgbaStride(), width * 4);
    for (size_t i = 0; i < v.frames.size(); ++i) {
        ASSERT_TRUE(d.DecodeNext()) << d.error();
        const auto rgba = d.ConvertToRgba();
        // The last row needs no padding after it: 17 full strides plus width * 4 bytes are enough
        // to read its last pixel. For width 700 that last part is 2800 bytes.
        ASSERT_GE(rgba.size(), static_cast<size_t>(d.rgbaStride()) * 17 + static_cast<size_t>(width) * 4);
        for (int y : {0, 17})
            for (int x : {0, width - 1})
                EXPECT_TRUE(LooksLike(rgba, d.rgbaStride(), x, y, v.frames[i])) << "frame " << i;
    }
    EXPECT_EQ(d.error(), "");
}

// 64 is the one exact multiple of 16, there for comparison. The others leave a remainder of 8 to
// 14 pixels, such as 700 = 43 * 16 + 12.
INSTANTIATE_TEST_SUITE_P(Yuv420, OddWidths, ::testing::Values(700, 712, 714, 716, 718, 730, 1278, 64));

// Times at which the player is asked for its picture, and what it shows after the last.
struct TimingCase {
    const char* what;
    std::vector<double> at;
    int colour;  // index of the frame on screen
    // Counts pictures put on screen, starting at 1, not frames decoded: after times 0.0 and 0.35
    // the picture is frame 3 but the serial is 2.
    int64_t serial;
    // Frames passed over because a newer one, or the end, was already due.
    int dropped;
    bool finished;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TimingCase;
// without it a failure would print the case as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.what;
}

class PlayerTiming : public Videos, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PlayerTiming, ShowsTheNewestFrameWhoseTimeHasCome) {
    const TimingCase& c = GetParam();
    VideoPlayer player(OpenClip());
    // There is no picture until the first Update, so a caller must expect null here.
    EXPECT_EQ(player.frame(), nullptr);
    // The times are positions from the start of the video, not steps: a first call at 0.25 lands
    // on frame 2 and drops frames 0 and 1.
    for (double t : c.at) player.Update(t);
    ASSERT_NE(player.frame(), nullptr);
    EXPECT_EQ(player.frame()->serial, c.serial);
    EXPECT_EQ(player.framesDropped(), c.dropped);
    EXPECT_EQ(player.finished(), c.finished);
    EXPECT_EQ(player.error(), "");
    EXPECT_TRUE(LooksLike(player.frame()->rgba, player.frame()->stride, 10, 10,
                          video.frames[static_cast<size_t>(c.colour)]));
}

// Frame i is due at i * 0.1 s. At 0.35 frames 1 and 2 are dropped and 3 is shown; at 0.55 frame 5
// is up, and it stays until 0.5 + 0.1 = 0.6. At 30.0 the video is over, so the five remaining
// frames count as dropped and frame 0 is still the picture.
INSTANTIATE_TEST_SUITE_P(
    Times, PlayerTiming,
    ::testing::Values(TimingCase{"the first frame at once", {0.0}, 0, 1, 0, false},
                      TimingCase{
                          "a call before the next frame changes nothing", {0.0, 0.05, 0.099}, 0, 1, 0, false},
                      TimingCase{"each frame on its time", {0.0, 0.1, 0.2, 0.3}, 3, 4, 0, false},
                      TimingCase{"late frames are skipped, never shown", {0.0, 0.35}, 3, 2, 2, false},
                      TimingCase{"a late start skips to the frame due", {0.25}, 2, 1, 2, false},
                      TimingCase{"the last frame stays up for its length", {0.0, 0.55}, 5, 2, 4, false},
                      TimingCase{"the end after the last frame's length", {0.0, 0.55, 0.6}, 5, 2, 4, true},
                      TimingCase{"a long stall jumps to the end, no backlog", {0.0, 30.0}, 0, 1, 5, true}));

TEST_F(Videos, EveryFrameShownInTurnEndsAfterAllOfThem) {
    VideoPlayer player(OpenClip());
    int frames = 0;
    // Steps of 1/60 s are shorter than the 0.1 s frames, so no frame may be skipped. The limit of
    // 5 s keeps a player that doesn't finish from looping forever.
    for (double t = 0.0; !player.finished() && t < 5.0; t += 1.0 / 60.0) {
        player.Update(t);
        // The serial starts at 1 and the count at 0, so the first picture adds one and makes them
        // equal; repeated calls on the same picture then add nothing.
        if (player.frame() && player.frame()->serial != frames) ++frames;
        if (player.finished()) {
            // The end is noticed at the first call on or after 0.6 s, hence up to one step late.
            EXPECT_NEAR(t, 0.6, 1.0 / 60.0 + 1e-9);
        }
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(player.framesShown(), 6);
    EXPECT_EQ(player.framesDropped(), 0);
}

// A stream that needs no index (Matroska) broken off halfway: the player shows what there is,
// then ends.
TEST_F(Videos, ACutOffVideoPlaysWhatItHasThenEnds) {
    // Thirty frames at 0.1 s each make 3 s when whole, which is what the last two checks measure
    // the cut copy against.
    TestVideo v{.frames = enginetest::DistinctColours(30), .container = "matroska"};
    const auto whole = Write(v, "whole.mkv");
    const std::string bytes = enginetest::ReadBytes(whole);
    const auto cut = folder / "cut.mkv";
    enginetest::WriteBytes(cut, bytes.substr(0, bytes.size() / 2));
    VideoDecoder::OpenResult r = VideoDecoder::Open(cut);
    ASSERT_TRUE(r.decoder) << r.error;
    VideoPlayer player(std::move(r.decoder));
    double t = 0.0;
    // The 10 s limit ends the loop even if the player fails to finish; the check after it then
    // reports that.
    for (; !player.finished() && t < 10.0; t += 1.0 / 60.0) player.Update(t);
    EXPECT_TRUE(player.finished());
    EXPECT_GT(player.framesShown(), 0);
    EXPECT_LT(player.framesShown() + player.framesDropped(), 30);
    EXPECT_LT(t, 3.0);
}

// A file the decoder must refuse, with the file's name and the reason in the message.
struct BadFile {
    const char* what;
    // Puts the bad file at the given path. The folder is passed too, for a case that needs a
    // second file beside it.
    void (*make)(const ScratchFolder&, const std::filesystem::path&);
    // A piece of the expected message, searched for anywhere in it, so the rest of the wording may
    // change.
    const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

// Leaves the path without a file, which is the "no such file" case.
void Nothing(const ScratchFolder&, const std::filesystem::path&) {}
void RandomBytes(const ScratchFolder&, const std::filesystem::path& f) {
    enginetest::WriteBytes(f, enginetest::RandomBytes(20000, 7));
}
void Empty(const ScratchFolder&, const std::filesystem::path& f) {
    enginetest::WriteBytes(f, "");
}
// The whole clip goes under another name, so the path under test holds just the first half. Unlike
// the cut Matroska file above, this one must be refused at the open.
void CutOff(const ScratchFolder& folder, const std::filesystem::path& f) {
    const auto whole = folder / "whole.mp4";
    enginetest::WriteTestVideo(whole, {.frames = enginetest::DistinctColours(6)});
    const std::string bytes = enginetest::ReadBytes(whole);
    enginetest::WriteBytes(f, bytes.substr(0, bytes.size() / 2));
}
// A failed ASSERT returns from this function alone; the test that called it has to look at
// HasFatalFailure before going on.
void Fifo(const ScratchFolder&, const std::filesystem::path& f) {
    ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
}
void Folder(const ScratchFolder&, const std::filesystem::path& f) {
    std::filesystem::create_directory(f);
}
void Huge(const ScratchFolder&, const std::filesystem::path& f) {
    // The file has to exist before resize_file can extend it. One byte over the cap is the
    // smallest size that must be refused.
    enginetest::WriteBytes(f, "");
    std::filesystem::resize_file(f, VideoDecoder::kMaxFileBytes + 1);  // sparse: no disk used
}
void NoPicture(const ScratchFolder&, const std::filesystem::path& f) {
    // A WAV file: sound only.
    std::string wav = "RIFF";
    // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and is written as 40 1F 00
    // 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, then 8000 bytes of samples.
    put32(36 + 8000);
    wav += "WAVEfmt ";
    // The format chunk of 16 bytes: PCM, one channel, 8000 samples a second, 8000 * 2 = 16000
    // bytes a second, 2 bytes a sample, 16 bits. These must agree with each other, so that the
    // file is refused for having no picture and not for being malformed.
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    wav += "data";
    put32(8000);
    wav += std::string(8000, '\0');
    enginetest::WriteBytes(f, wav);
}
void UnknownCodec(const ScratchFolder&, const std::filesystem::path& f) {
    enginetest::WriteTestVideo(
        f, {.frames = enginetest::DistinctColours(3), .container = "matroska", .unknownCodec = true});
}
void TooManyPixels(const ScratchFolder&, const std::filesystem::path& f) {
    // 2064 * 2048 is 4227072 pixels, just over 4194304, while both sides stay below 4096: the
    // pixel count is the one limit crossed.
    enginetest::WriteTestVideo(f, {.width = 2064, .height = 2048, .frames = enginetest::DistinctColours(1)});
}
void TooWide(const ScratchFolder&, const std::filesystem::path& f) {
    // Only the width breaks a limit here: 4112 * 16 is 65792 pixels, far below the pixel cap.
    enginetest::WriteTestVideo(
        f,
        {.width = VideoDecoder::kMaxDimension + 16, .height = 16, .frames = enginetest::DistinctColours(1)});
}

class RefusedFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusedFiles, AreRefusedAtOnceWithTheFileAndTheReason) {
    ScratchFolder folder;
    const auto file = folder / "Zenlo.mp4";
    GetParam().make(folder, file);
    if (HasFatalFailure()) return;
    // A pipe with no writer would block an open that waits for one: never here.
    auto opening = std::async(std::launch::async, [&] { return VideoDecoder::Open(file); });
    // The open runs on its own thread so that the wait for it can be bounded; a refusal has to
    // arrive within ten seconds.
    ASSERT_EQ(opening.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const VideoDecoder::OpenResult r = opening.get();
    EXPECT_EQ(r.decoder, nullptr);
    EXPECT_NE(r.error.find(file.string()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFiles,
    ::testing::Values(BadFile{"missing", Nothing, "no such file"},
                      BadFile{"random bytes", RandomBytes, "not a video file FFmpeg can read"},
                      BadFile{"empty", Empty, "empty"}, BadFile{"cut off halfway", CutOff, "no video stream"},
                      BadFile{"a named pipe", Fifo, "named pipe"},
                      BadFile{"a folder", Folder, "not a regular file"},
                      BadFile{"larger than the cap", Huge, "bytes"},
                      BadFile{"sound only", NoPicture, "no video stream"},
                      BadFile{"a codec FFmpeg cannot decode", UnknownCodec, "no decoder"},
                      BadFile{"wider than the cap", TooWide, "larger than 4096"},
                      BadFile{"more pixels than the cap", TooManyPixels, "has more than 4194304 pixels"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "a named
        // pipe" becomes "a_named_pipe". Two cases must not end up with the same name.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SplashFile, TheGamesSplashOpensAndLastsTwoToThreeSeconds) {
    const auto file = std::filesystem::path(MM_SOURCE_DIR) / "data" / "Zenlo.mp4";
    VideoDecoder::OpenResult r = VideoDecoder::Open(file);
    ASSERT_TRUE(r.decoder) << r.error;
    VideoDecoder& d = *r.decoder;
    EXPECT_LE(d.width(), 720);
    EXPECT_LE(d.height(), 1280);
    EXPECT_GT(d.height(), d.width());
    EXPECT_NEAR(d.frameRate(), 30.0, 1e-6);
    int frames = 0;
    double last = 0.0;
    while (d.DecodeNext()) {
        ++frames;
        last = d.frameTime();
    }
    // The loop above also stops on a decoding error, so this check is what shows the end was
    // reached.
    EXPECT_EQ(d.error(), "");
    // The last frame's start plus its own length: 75 frames at 30 a second would give 74/30 + 1/30
    // = 2.5 s.
    const double length = last + d.frameDuration();
    EXPECT_GE(length, 2.0);
    EXPECT_LE(length, 3.0);
    // The count must match the length, so a gap in the frame times or a lost frame shows up: 2.5 s
    // has to mean 75 frames.
    EXPECT_EQ(frames, static_cast<int>(std::lround(length * 30.0)));
}

// Every file of the video fuzzer's seeds, played as the fuzzer plays it: small videos of odd
// widths, and the inputs that once broke the decoder. In the asan build the sanitizer watches.
std::vector<std::filesystem::path> VideoSeedFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::filesystem::path(MM_SOURCE_DIR) / "fuzz" / "video_seeds"))
        if (e.is_regular_file()) files.push_back(e.path());
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class VideoSeed : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(VideoSeed, PlaysToItsEndOrIsRefusedWithAReason) {
    const std::string bytes = enginetest::ReadBytes(GetParam());
    const fuzz::VideoDecodeOutcome outcome =
        fuzz::DecodeVideoBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // A refusal is a valid outcome for a seed, but it must carry a message.
    if (!outcome.opened) {
        EXPECT_NE(outcome.error, "");
    }
    // The name decides how strict the test is: seeds beginning with "odd_width" or "plain" must
    // open and yield at least one frame. A new seed that is meant to play needs one of these
    // prefixes to be held to that.
    if (GetParam().filename().string().starts_with("odd_width") ||
        GetParam().filename().string().starts_with("plain")) {
        EXPECT_TRUE(outcome.opened) << outcome.error;
        EXPECT_GT(outcome.frames, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, VideoSeed, ::testing::ValuesIn(VideoSeedFiles()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                             // The extension stays in the test name with its dot replaced, so file
                             // names that differ only in punctuation would collide.
                             std::string name = info.param.filename().string();
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace engine
