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
RecordFileRead ReadRecordFile(const std::filesystem::path& file, std::size_t maxBytes,
                              const std::function<std::string(std::string_view text)>& decode,
                              bool leaveUnreadable);

}  // namespace platform
