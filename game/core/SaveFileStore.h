#pragma once
// The save file on disk. Saving is crash-safe: the new save goes to a temporary file in the same
// folder, is flushed to the disk, and replaces the old one by an atomic rename; the old one, if it
// was good, becomes the backup. Loading falls back to the backup when the main file is damaged or
// missing, and a damaged file is never overwritten or deleted: it is moved aside under a new name.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameRecords.h"
#include "game/core/SaveCodec.h"

namespace game {

enum class SaveSource {
    Main,     // the save file itself
    Backup,   // the main file was damaged or missing; the previous save was used
    NewGame,  // no usable save: the caller creates a new game
    // A save file exists that this user may not read (permissions, an I/O error): it is no
    // damage and holds progress, so nothing is loaded in its place; Problem says which and why.
    Unreadable,
};

std::string_view ToString(SaveSource source);

struct SaveLoadResult {
    std::shared_ptr<GameDataModel> Data;  // null for NewGame
    SaveSource Source = SaveSource::NewGame;
    std::vector<std::filesystem::path> KeptAside;  // damaged files moved aside by this load
    std::string Problem;                           // for Unreadable: the file and the reason
};

class SaveFileStore {
public:
    // The save file is `gameFilePath` + "/" + `gameFileName`, e.g. data folder + "/userData" and
    // "/myGameData.dat"; the doubled separator is harmless.
    SaveFileStore(std::string gameFilePath, std::string gameFileName);

    const std::filesystem::path& Folder() const { return _folder; }
    const std::filesystem::path& FilePath() const { return _file; }
    std::filesystem::path BackupPath() const { return _file.string() + ".bak"; }
    std::filesystem::path TempPath() const { return _file.string() + ".tmp"; }

    // Writes the record. False (and a log line) when anything failed; the previous save and its
    // backup are then as they were, and the next call simply tries again.
    bool Save(const GameDataModel& data);
    // The same with the record already encoded (SaveCodec::Encode): what the save worker writes.
    bool SaveEncoded(const std::vector<uint8_t>& bytes);

    // Reads the save: the main file, else the backup, else a new game. A file without a world
    // (an absent or empty WorldName) counts as damaged: it is kept aside like any other. A file
    // this user may not read is not: the load stops there (Unreadable) and a save that would
    // replace it fails. A link is followed once to a regular file; the next save puts a regular
    // file in its place.
    SaveLoadResult Load();

    // Files larger than this are not read: no save comes near it.
    static constexpr std::uintmax_t MaxFileSize = 64u << 20;

private:
    std::filesystem::path _folder;
    std::filesystem::path _file;
};

}  // namespace game
