#pragma once
// A file of records in the data folder, read through the checked reader: no file is a fresh
// start; a file that is there but refused (too large, not a file, or its text refused by its
// decoder) is moved aside under a new name, so that the next write starts clean and the damaged
// one stays for a look. What each file then says in the log is its owner's.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct RecordFileRead {
    enum class Outcome {
        Fresh,       // no file, or it was read and decoded
        Unreadable,  // there but not to be read (permissions, I/O): left as it is
        Refused,     // there and refused: `problem` says why, `keptAs` where it went
    };
    Outcome outcome = Outcome::Fresh;
    std::string problem;
    // Empty when the refused file could not be moved aside: it is still in the way.
    std::filesystem::path keptAs;
};

// `decode` takes the file's text and gives why it is refused, or an empty text when it took it.
// With `leaveUnreadable`, a file that cannot be read is left alone rather than moved aside.
// An identifier as a record file holds it: 1 to `maxBytes` letters, digits, '.', '_' or '-'.
bool ValidRecordId(std::string_view id, std::size_t maxBytes);

// The checksum of a record file's body, as written, with its kind and version: it catches damage
// and careless edits (the library writes an object's keys in one order, so the same records
// always give the same text).
std::string RecordChecksum(std::string_view kind, int version, std::string_view body);

RecordFileRead ReadRecordFile(const std::filesystem::path& file, std::size_t maxBytes,
                              const std::function<std::string(std::string_view text)>& decode,
                              bool leaveUnreadable);

}  // namespace platform
