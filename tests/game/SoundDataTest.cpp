// The designer's sound file: what it sets, and the refusals that name the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/audio/SoundData.h"

using namespace game;

namespace {

// Builds a whole sound file around the effects, so a test spells out only the part it is about.
// Several effects go in one string, separated by commas. The default music names both tracks; pass
// the second argument to change or leave out one.
std::string File(const std::string& effect,
                 const std::string& music = R"("music": "meadow", "fastMusic": "meadow_fast")") {
    return R"({"effects": [)" + effect + "], " + music + "}";
}

TEST(SoundData, ReadsTheSourcesAndTheTracks) {
    const auto r = ReadSoundData(
        File(R"({"source": "multiClickFXSound", "clip": "multi_click", "volume": 0.5, "loop": true})",
             R"("music": "meadow", "fastMusic": "meadow_fast", "musicVolume": 0.4)"),
        "sounds.json");
    // Fatal, since the lines below dereference Data; the reader's own message explains a failure.
    ASSERT_TRUE(r.Data) << r.Error.Message();
    ASSERT_EQ(r.Data->Effects.size(), 1u);
    EXPECT_EQ(r.Data->Effects[0].Source, "multiClickFXSound");
    EXPECT_EQ(r.Data->Effects[0].Clip, "multi_click");
    EXPECT_FLOAT_EQ(r.Data->Effects[0].Volume, 0.5f);
    EXPECT_TRUE(r.Data->Effects[0].Loop);
    EXPECT_EQ(r.Data->SimpleMusic, "meadow");
    EXPECT_EQ(r.Data->FastMusic, "meadow_fast");
    // 0.4 has no exact binary form, so the comparison allows a few float steps of rounding.
    EXPECT_FLOAT_EQ(r.Data->MusicVolume, 0.4f);
}

struct Refusal {
    const char* name;
    std::string text;
    const char* field;
    // Part of the reason text. Empty means that only the field is checked, as find matches an
    // empty string at once.
    const char* reason;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class SoundDataRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SoundDataRefusal, NamesTheFieldAndTheReason) {
    const Refusal c = GetParam();
    const auto r = ReadSoundData(c.text, "sounds.json");
    ASSERT_FALSE(r.Data);
    // The field must match exactly, with a zero-based index for an effect: when a source appears
    // twice, effects[1].source is named, the second entry. A field at the root, such as fastMusic,
    // has no prefix.
    EXPECT_EQ(r.Error.Field, c.field);
    EXPECT_NE(r.Error.Reason.find(c.reason), std::string::npos) << r.Error.Reason;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundDataRefusal,
    ::testing::Values(
        Refusal{"UnknownSource", File(R"({"source": "bellSound", "clip": "bell"})"), "effects[0].source",
                "no sound source"},
        Refusal{"SourceTwice",
                File(R"({"source": "alertSound", "clip": "a"}, {"source": "alertSound", "clip": "b"})"),
                "effects[1].source", "set twice"},
        Refusal{"ClipOutsideTheFolder", File(R"({"source": "alertSound", "clip": "../alert"})"),
                "effects[0].clip", "lower-case"},
        Refusal{"LoudnessAboveOne", File(R"({"source": "alertSound", "clip": "alert", "volume": 1.5})"),
                "effects[0].volume", "from 0 to 1"},
        Refusal{"NegativeLoudness", File(R"({"source": "alertSound", "clip": "alert", "volume": -0.1})"),
                "effects[0].volume", "from 0 to 1"},
        Refusal{"MisspeltField", File(R"({"source": "alertSound", "clip": "alert", "looping": true})"),
                "effects[0].looping", ""},
        Refusal{"NoFastTrack", File(R"({"source": "alertSound", "clip": "alert"})", R"("music": "meadow")"),
                "fastMusic", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SoundData, AMissingFileIsRefusedByName) {
    // The tests never create this file, so the call fails on reading it. The refusal has to arrive
    // in the result, not as an exception.
    const auto r = game::LoadSoundData(std::filesystem::temp_directory_path() / "mm_no_such_sounds.json");
    EXPECT_FALSE(r.Data);
    EXPECT_NE(r.Error.Message().find("mm_no_such_sounds.json"), std::string::npos) << r.Error.Message();
}

}  // namespace
