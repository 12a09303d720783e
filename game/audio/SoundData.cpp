/*
 * Reads the sound settings from JSON-like fields into a SoundData, from text or from a file. Both
 * entry points run the same Read inside DataReader, which hands back an optional error, and Result
 * turns the pair into either an error or the data. The checks on source, clip and volume report
 * the field at fault by name.
 */
#include "game/audio/SoundData.h"

#include <algorithm>
#include <array>
#include <set>

namespace game {
namespace {

// The names an effect entry may use. The music source is not among them, since its clips and
// volume come from keys of their own at the root.
constexpr std::array<std::string_view, 11> kSources{
    "clickFXSound",      "notificationsSound", "collectFXSound",    "unlockFXSound",
    "multiClickFXSound", "alertSound",         "upGradeFxSound",    "acheivementFxSound",
    "moneyTreeFxSound",  "gemsCollectFxSound", "dialogApperFxSound"};

// A clip name stays a plain file name under data/audio/.
std::string ClipName(const DataFields& f, std::string_view name) {
    std::string clip = f.Text(name);
    // Dots, slashes and capitals are refused, so "click_2" passes while "click.wav" and "../click"
    // do not. An empty name has no character to fail on and passes this test.
    const bool plain = std::all_of(clip.begin(), clip.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) f.Refuse(name, fmt::format("must be lower-case letters, digits and '_' (is \"{}\")", clip));
    return clip;
}

float Volume(const DataFields& f, std::string_view name) {
    const float v = f.Float(name, 1.0f);
    // Both ends are allowed: 0 and 1 pass, 1.5 is refused.
    if (v < 0.0f || v > 1.0f) f.Refuse(name, fmt::format("must be from 0 to 1 (is {})", v));
    return v;
}

SoundData Read(const DataFields& root) {
    root.OnlyThese({"effects", "music", "fastMusic", "musicVolume"});
    SoundData data;
    std::set<std::string> seen;
    for (const DataFields& e : root.Objects("effects")) {
        e.OnlyThese({"source", "clip", "volume", "loop"});
        SoundSourceData s;
        s.Source = e.Text("source");
        if (!IsSoundSource(s.Source))
            e.Refuse("source", fmt::format("is no sound source (is \"{}\")", s.Source));
        // The insert reports false for a name already in the set, so a second entry for one source
        // is refused rather than overriding the first.
        if (!seen.insert(s.Source).second) e.Refuse("source", fmt::format("\"{}\" is set twice", s.Source));
        s.Clip = ClipName(e, "clip");
        s.Volume = Volume(e, "volume");
        s.Loop = e.Bool("loop", false);
        data.Effects.push_back(std::move(s));
    }
    data.SimpleMusic = ClipName(root, "music");
    data.FastMusic = ClipName(root, "fastMusic");
    data.MusicVolume = Volume(root, "musicVolume");
    return data;
}

// On an error the data is left out, so a partly read set never reaches the caller.
SoundDataResult Result(std::optional<DataError> error, SoundData data) {
    SoundDataResult r;
    if (error) {
        r.Error = std::move(*error);
    } else {
        r.Data = std::move(data);
    }
    return r;
}

}  // namespace

bool IsSoundSource(std::string_view name) {
    return std::find(kSources.begin(), kSources.end(), name) != kSources.end();
}

SoundDataResult ReadSoundData(std::string_view text, std::string_view fileName) {
    SoundData data;
    auto error = DataReader::ReadText(text, fileName, [&](const DataFields& root) { data = Read(root); });
    return Result(std::move(error), std::move(data));
}

SoundDataResult LoadSoundData(const std::filesystem::path& file) {
    SoundData data;
    auto error = DataReader::ReadFile(file, [&](const DataFields& root) { data = Read(root); });
    return Result(std::move(error), std::move(data));
}

}  // namespace game
