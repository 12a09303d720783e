#pragma once
// The one way the game reads a whole file: the save, the designer data, resources, a fetched
// document on disk. Only a regular file is read, and never more than the caller's cap, so a named
// pipe, a device (a link to /dev/zero), a folder or a runaway file can neither block nor exhaust
// memory. The outcome tells a missing file from a refused one, with the reason.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class FileReadStatus {
    Ok,
    Missing,     // nothing at the path, or a folder on the way is missing
    NotAFile,    // a folder, a named pipe, a device or a socket
    TooLarge,    // more bytes than the cap, at open or while reading
    Unreadable,  // it exists but cannot be opened or read (permissions, I/O error)
};

struct FileReadResult {
    FileReadStatus Status = FileReadStatus::Missing;
    std::string Bytes;   // the whole file when Ok
    std::string Reason;  // "is a named pipe, not a regular file"; empty when Ok

    bool Ok() const { return Status == FileReadStatus::Ok; }
    bool Missing() const { return Status == FileReadStatus::Missing; }
    // Something is there, but it is not read.
    bool Refused() const { return !Ok() && !Missing(); }
};

class FileReader {
public:
    // Reads all of `path` when it is a regular file of at most `maxBytes` bytes.
    static FileReadResult Read(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace engine
