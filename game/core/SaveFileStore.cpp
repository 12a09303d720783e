#include "game/core/SaveFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "engine/FileReader.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLog = "Save file: ";

std::string ErrnoText(int error) {
    return std::system_category().message(error);
}

// Writes all of `bytes` to `path` and forces them to the disk; the error text on failure.
std::optional<std::string> WriteDurably(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return engine::DurableFile::WriteNew(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Makes the renames in `folder` durable.
void SyncFolder(const fs::path& folder) {
    if (auto error = engine::DurableFile::SyncFolder(folder)) engine::Debug::LogWarning("{}{}", kLog, *error);
}

struct ReadOutcome {
    bool Missing = false;
    // It is there but this user may not read it (permissions, an I/O error): not damage.
    bool Unreadable = false;
    std::string Reason;                  // why it cannot be read
    std::optional<fs::path> LinkTarget;  // the path was a link, followed once to this file
    std::string Bytes;                   // what was read
    SaveDecodeResult Decoded;
};

// A link at a save's path is followed once, to a regular file; anything else it leads to (another
// link, itself, nothing, a folder) holds no save of its own and counts as no file there: the next
// save replaces the link, and what it pointed at is left alone.
std::optional<fs::path> FollowLinkOnce(const fs::path& path, bool& isLink) {
    struct stat st {};
    isLink = ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    if (!isLink) return path;
    std::error_code ec;
    fs::path target = fs::read_symlink(path, ec);
    if (ec) {
        engine::Debug::LogWarning("{}{} is a link that cannot be read ({}); it is not followed", kLog,
                                  path.string(), ec.message());
        return std::nullopt;
    }
    if (target.is_relative()) target = path.parent_path() / target;
    struct stat ts {};
    if (::lstat(target.c_str(), &ts) != 0 || !S_ISREG(ts.st_mode)) {
        const char* what = ::lstat(target.c_str(), &ts) != 0 ? "which does not exist"
                           : S_ISLNK(ts.st_mode)             ? "another link"
                                                             : "not a regular file";
        engine::Debug::LogWarning(
            "{}{} is a link to {}, {}; it is not followed, and the next save replaces the link with a "
            "regular file",
            kLog, path.string(), target.string(), what);
        return std::nullopt;
    }
    return target;
}

ReadOutcome ReadSave(const fs::path& path) {
    ReadOutcome out;
    bool isLink = false;
    const std::optional<fs::path> target = FollowLinkOnce(path, isLink);
    if (!target) {
        out.Missing = true;
        return out;
    }
    if (isLink) out.LinkTarget = *target;
    // Never blocks: a pipe or a device at the path is refused, not waited on.
    const engine::FileReadResult file = engine::FileReader::Read(*target, SaveFileStore::MaxFileSize);
    if (file.Missing()) {  // no file, or no folder for it to be in
        out.Missing = true;
        return out;
    }
    if (file.Status == engine::FileReadStatus::Unreadable) {
        out.Unreadable = true;
        out.Reason = file.Reason;
        return out;
    }
    if (!file.Ok()) {
        out.Decoded.Error = SaveDecodeError::NotAGameRecord;
        out.Decoded.Detail = fmt::format("it {}", file.Reason);
        return out;
    }
    out.Bytes = file.Bytes;
    out.Decoded =
        SaveCodec::Decode(std::span(reinterpret_cast<const uint8_t*>(file.Bytes.data()), file.Bytes.size()));
    for (const std::string& mended : out.Decoded.Mended)
        engine::Debug::LogWarning("{}{}: {}", kLog, path.string(), mended);
    return out;
}

// True when the file holds a game to go on with. One without a world is no save the game ever
// wrote (a new game stamps its world), so it counts as damage like any other.
bool Usable(const ReadOutcome& read) {
    return !read.Missing && read.Decoded.Ok() && HoldsWorld(*read.Decoded.Data);
}

std::string WhatIsWrong(const ReadOutcome& read) {
    if (!read.Decoded.Ok()) return fmt::format("{}: {}", ToString(read.Decoded.Error), read.Decoded.Detail);
    return "it holds no world";
}

// Moves a damaged file out of the way under a name that is not taken yet; the new path or empty.
fs::path KeepAside(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + DateTime::Now().ToFileNameString();
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path target = n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        if (std::rename(path.c_str(), target.c_str()) == 0) {
            engine::Debug::LogWarning("{}the damaged file {} is kept as {}", kLog, path.string(),
                                      target.string());
            return target;
        }
        engine::Debug::LogError("{}cannot move the damaged file {} aside: {}", kLog, path.string(),
                                ErrnoText(errno));
        return {};
    }
    engine::Debug::LogError("{}no free name to keep the damaged file {} aside", kLog, path.string());
    return {};
}

// Makes the current save the backup. A second name for the file, renamed over the old backup,
// keeps the save file in place the whole time; where the file system has no hard links, the
// file itself is renamed, and a crash before the new save takes its place leaves the backup.
void KeepAsBackup(const fs::path& file, const fs::path& backup) {
    const std::string link = backup.string() + ".new";
    ::unlink(link.c_str());
    if (::link(file.c_str(), link.c_str()) == 0) {
        if (std::rename(link.c_str(), backup.c_str()) == 0) return;
        ::unlink(link.c_str());
    }
    if (std::rename(file.c_str(), backup.c_str()) != 0) {
        engine::Debug::LogWarning("{}the previous save cannot become the backup: {}", kLog, ErrnoText(errno));
    }
}

// Makes the save a link at the save's path led to the backup, as a regular file of its own: the
// link's target is the player's, and neither keeps nor becomes the game's backup.
void CopyAsBackup(const std::string& bytes, const fs::path& backup) {
    const fs::path copy = backup.string() + ".new";
    if (auto error = WriteDurably(copy, std::vector<uint8_t>(bytes.begin(), bytes.end()))) {
        ::unlink(copy.c_str());
        engine::Debug::LogWarning("{}the previous save cannot become the backup: {}", kLog, *error);
        return;
    }
    if (std::rename(copy.c_str(), backup.c_str()) != 0) {
        engine::Debug::LogWarning("{}the previous save cannot become the backup: {}", kLog, ErrnoText(errno));
        ::unlink(copy.c_str());
    }
}

std::string CannotRead(const fs::path& path, const ReadOutcome& read) {
    return fmt::format("{} {}", path.string(), read.Reason);
}

}  // namespace

std::string_view ToString(SaveSource source) {
    switch (source) {
        case SaveSource::Main:
            return "the save file";
        case SaveSource::Backup:
            return "the backup";
        case SaveSource::NewGame:
            return "a new game";
        case SaveSource::Unreadable:
            return "a save that cannot be read";
    }
    return "?";
}

SaveFileStore::SaveFileStore(std::string gameFilePath, std::string gameFileName)
    : _folder(gameFilePath), _file(gameFilePath + "/" + gameFileName) {}

bool SaveFileStore::Save(const GameDataModel& data) {
    std::vector<uint8_t> bytes;
    try {
        bytes = SaveCodec::Encode(data);
    } catch (const std::exception& e) {
        engine::Debug::LogError("{}the game cannot be saved: {}", kLog, e.what());
        return false;
    }
    return SaveEncoded(bytes);
}

bool SaveFileStore::SaveEncoded(const std::vector<uint8_t>& bytes) {
    // A save file this user may not read may hold the newest progress: nothing replaces it.
    const ReadOutcome previous = ReadSave(_file);
    if (previous.Unreadable) {
        engine::Debug::LogError("{}the game is not saved: {}; nothing is written over it", kLog,
                                CannotRead(_file, previous));
        return false;
    }

    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec || !fs::is_directory(_folder, ec)) {
        engine::Debug::LogError("{}the game cannot be saved: the folder {} cannot be created ({})", kLog,
                                _folder.string(), ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }

    const fs::path temp = TempPath();
    if (auto error = WriteDurably(temp, bytes)) {
        ::unlink(temp.c_str());  // a partial file is never promoted
        engine::Debug::LogError("{}the game cannot be saved: {}", kLog, *error);
        return false;
    }

    // The file about to be replaced becomes the backup, but only if it is a good save: a damaged
    // one (or one without a world) is kept aside instead, so the backup stays the last good save.
    // A damaged backup is kept aside too before anything takes its place; one that cannot be read
    // is left as it is.
    if (Usable(previous)) {
        const fs::path backupPath = BackupPath();
        bool backupFree = true;
        if (const ReadOutcome backup = ReadSave(backupPath); backup.Unreadable) {
            engine::Debug::LogWarning("{}the backup is not renewed: {}; it is left as it is", kLog,
                                      CannotRead(backupPath, backup));
            backupFree = false;
        } else if (!backup.Missing && !Usable(backup)) {
            engine::Debug::LogError("{}the backup {} about to be replaced is damaged ({})", kLog,
                                    backupPath.string(), WhatIsWrong(backup));
            // Where it cannot be moved aside it stays, and the backup is not renewed this time.
            backupFree = !KeepAside(backupPath).empty();
        } else if (backup.LinkTarget) {
            engine::Debug::LogWarning("{}the backup {} is a link to {}; a regular file takes its place", kLog,
                                      backupPath.string(), backup.LinkTarget->string());
        }
        if (backupFree && previous.LinkTarget) {
            engine::Debug::LogWarning(
                "{}{} is a link to {}; the save is written as a regular file in the link's place, and {} "
                "is left as it is",
                kLog, _file.string(), previous.LinkTarget->string(), previous.LinkTarget->string());
            // A link to the backup itself: the backup already is the previous save.
            if (!fs::equivalent(*previous.LinkTarget, backupPath, ec))
                CopyAsBackup(previous.Bytes, backupPath);
        } else if (backupFree) {
            KeepAsBackup(_file, backupPath);
        }
    } else if (!previous.Missing) {
        engine::Debug::LogError("{}the file {} about to be replaced is damaged ({})", kLog, _file.string(),
                                WhatIsWrong(previous));
        KeepAside(_file);
    }

    if (std::rename(temp.c_str(), _file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        engine::Debug::LogError("{}the game cannot be saved: {} cannot replace {}: {}", kLog, temp.string(),
                                _file.string(), ErrnoText(error));
        return false;
    }
    SyncFolder(_folder);
    return true;
}

SaveLoadResult SaveFileStore::Load() {
    SaveLoadResult result;
    // A file this user may not read is no damage: it stays, and nothing is loaded in its place
    // (an older backup, or a new game, would be saved over the progress it holds).
    auto cannotRead = [&](const fs::path& path, const ReadOutcome& read) {
        result.Source = SaveSource::Unreadable;
        result.Problem = CannotRead(path, read);
        engine::Debug::LogError(
            "{}{}; it is left as it is and nothing is loaded or saved in its place until it can be read",
            kLog, result.Problem);
        return result;
    };
    const ReadOutcome main = ReadSave(_file);
    if (main.Unreadable) return cannotRead(_file, main);
    if (Usable(main)) {
        if (main.LinkTarget) {
            engine::Debug::LogWarning(
                "{}{} is a link to {}: read once through it; the next save is a "
                "regular file in its place",
                kLog, _file.string(), main.LinkTarget->string());
        }
        result.Data = main.Decoded.Data;
        result.Source = SaveSource::Main;
        return result;
    }
    if (!main.Missing) {
        engine::Debug::LogError("{}{} is damaged ({}); trying the backup", kLog, _file.string(),
                                WhatIsWrong(main));
        if (fs::path kept = KeepAside(_file); !kept.empty()) result.KeptAside.push_back(std::move(kept));
    }

    const fs::path backupPath = BackupPath();
    const ReadOutcome backup = ReadSave(backupPath);
    if (backup.Unreadable) return cannotRead(backupPath, backup);
    if (backup.Missing) {
        if (!main.Missing) engine::Debug::LogError("{}there is no backup; a new game starts", kLog);
        return result;
    }
    if (!Usable(backup)) {
        engine::Debug::LogError("{}the backup {} is damaged too ({}); a new game starts", kLog,
                                backupPath.string(), WhatIsWrong(backup));
        if (fs::path kept = KeepAside(backupPath); !kept.empty()) result.KeptAside.push_back(std::move(kept));
        return result;
    }
    engine::Debug::LogWarning("{}{} the previous save from the backup {}", kLog,
                              main.Missing ? "the save file is missing; using" : "using",
                              backupPath.string());
    result.Data = backup.Decoded.Data;
    result.Source = SaveSource::Backup;
    return result;
}

}  // namespace game
