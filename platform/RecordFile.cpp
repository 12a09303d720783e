#include "platform/RecordFile.h"

#include "engine/DurableFile.h"
#include "engine/FileReader.h"

namespace platform {

RecordFileRead ReadRecordFile(const std::filesystem::path& file, std::size_t maxBytes,
                              const std::function<std::string(std::string_view text)>& decode,
                              bool leaveUnreadable) {
    RecordFileRead out;
    const engine::FileReadResult read = engine::FileReader::Read(file, maxBytes);
    if (read.Missing()) return out;
    if (leaveUnreadable && read.Status == engine::FileReadStatus::Unreadable) {
        out.outcome = RecordFileRead::Outcome::Unreadable;
        out.problem = read.Reason;
        return out;
    }
    out.problem = read.Ok() ? decode(read.Bytes) : read.Reason;
    if (out.problem.empty()) return out;
    out.outcome = RecordFileRead::Outcome::Refused;
    out.keptAs = engine::DurableFile::KeepAside(file);
    return out;
}

}  // namespace platform
