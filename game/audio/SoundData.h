#pragma once
// The designer's sound settings, data/audio/sounds.json: which clip each of the sound player's
// sources plays, how loud and whether it loops, and the two music tracks. Read through the
// checked reader: a wrong field refuses the file, and the game then runs without sound.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DataReader.h"

namespace game {

struct SoundSourceData {
    std::string Source;  // a source of GameSoundsHandler: "clickFXSound"
    std::string Clip;    // a clip under data/audio/, without extension
    float Volume = 1.0f;
    bool Loop = false;
};

struct SoundData {
    std::vector<SoundSourceData> Effects;
    std::string SimpleMusic;
    std::string FastMusic;
    float MusicVolume = 1.0f;
};

struct SoundDataResult {
    std::optional<SoundData> Data;
    DataError Error;
};

// The effect sources the file may name.
bool IsSoundSource(std::string_view name);

SoundDataResult ReadSoundData(std::string_view text, std::string_view fileName);
SoundDataResult LoadSoundData(const std::filesystem::path& file);

}  // namespace game
