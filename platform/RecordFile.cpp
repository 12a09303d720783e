/*
 * Validates identifiers, computes checksums and reads a record file in two steps that share one
 * problem text. The caller's decoder runs only on bytes from a successful read, and a problem from
 * either step sends the file aside.
 */
#include "platform/RecordFile.h"

#include <fmt/format.h>
#include <zlib.h>

#include "engine/DurableFile.h"
#include "engine/FileReader.h"

namespace platform {

bool ValidRecordId(std::string_view id, std::size_t maxBytes) {
    if (id.empty() || id.size() > maxBytes) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string RecordChecksum(std::string_view kind, int version, std::string_view body) {
    // Kind and version are hashed with the body, so changing version 1 to 2 over the same body no
    // longer matches. Altering this prefix would invalidate checksums already stored.
    const std::string text = fmt::format("meadowmere-{}-{}\n{}", kind, version, body);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    return fmt::format("{:08x}", static_cast<uint32_t>(crc));
}

RecordFileRead ReadRecordFile(const std::filesystem::path& file, std::size_t maxBytes,
                              const std::function<std::string(std::string_view text)>& decode,
                              bool leaveUnreadable) {
    RecordFileRead out;
    const engine::FileReadResult read = engine::FileReader::Read(file, maxBytes);
    if (read.Missing()) return out;
    // This must come before the next step, which would treat the read failure as a refusal and
    // move the file.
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
