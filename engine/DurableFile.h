#pragma once
// Writing a file so that a crash or a power cut leaves either the old contents or the new ones,
// never a mix: the new bytes go to a temporary file beside it, are forced to the disk, replace
// the old file by an atomic rename, and the folder is forced to the disk too.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
public:
    // Replaces `path` with `bytes` crash-safe through `path` + ".tmp"; the error text on failure,
    // and the old file is then as it was. A folder that cannot be flushed is only logged.
    static std::optional<std::string> Replace(const std::filesystem::path& path, std::string_view bytes);

    // The steps, for a writer that does more between them (the save keeps a backup).
    // Writes all of `bytes` to a new file at `path` (whatever was there is removed first) and
    // forces them to the disk.
    static std::optional<std::string> WriteNew(const std::filesystem::path& path, std::string_view bytes);
    // Makes the renames in `folder` durable.
    static std::optional<std::string> SyncFolder(const std::filesystem::path& folder);

    // Moves a file that cannot be used out of the way, beside it, under a name not taken yet
    // ("receipts.json.damaged-20261231-235959"); the new path, or empty when it cannot be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path);
};

}  // namespace engine
