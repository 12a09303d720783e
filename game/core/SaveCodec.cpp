/*
 * Turns the game's record graph into the bytes of a save file and back. Encoding refuses absent
 * list entries, writes a table of record versions and then the records, and finally fills in a
 * header with format version, payload size and CRC-32. Decoding goes the other way and checks the
 * header from the outside in before any record is parsed; the parsed graph is then checked for
 * references, long texts and ranges before the caller gets it. One field walk, driven by the
 * record descriptions, serves both directions, and the versions held by the archive choose which
 * fields take part.
 */
#include "game/core/SaveCodec.h"

#include <zlib.h>
#include <cereal/types/memory.hpp>
#include <cereal/types/optional.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "game/core/RecordFields.h"
#include "game/core/SaveArchive.h"
#include "game/core/SaveValidation.h"

namespace game {

namespace {

// The versions this game writes, one per kind of record: the newest that added a field.
constexpr std::array<uint32_t, kRecordKinds> kCurrentVersions = [] {
    // Slot 0 belongs to no kind and stays 0, since kinds are numbered from 1. A new kind needs its
    // line here: left at 0, its records would be written without fields, and any version of it in
    // a file would be refused.
    std::array<uint32_t, kRecordKinds> v{};
    v[kGameData] = CurrentVersion<GameDataModel>();
    v[kGameSettings] = CurrentVersion<GameSettingModel>();
    v[kBusiness] = CurrentVersion<BusinessModel>();
    v[kManager] = CurrentVersion<ManagerModel>();
    v[kUpgrade] = CurrentVersion<UpgradeModel>();
    v[kAchievement] = CurrentVersion<AchievementModel>();
    v[kTimeStamp] = CurrentVersion<DateTime>();
    return v;
}();

// The format in which records carried no versions: every kind at version 1.
constexpr uint32_t kUnversionedFormat = 1;

}  // namespace

// Every field of every record, in the order of its description; the order is the file format.
// Fields that a kind gained later are read only from records of the version that has them.
template <class Archive, DescribedRecord R>
void serialize(Archive& ar, R& record) {
    // The archive's versions must be set before the first record passes through, because nested
    // records look theirs up here as well. For example, game data at version 2 takes
    // ClockSetBackSeconds (since 2) but passes over ClockAheadSeconds (since 3), which keeps its
    // default.
    const uint32_t version = ar.Versions[RecordFields<R>::Kind];
    ForEachField<R>([&](const auto& f) {
        if (version >= f.since) ar(record.*f.member);
    });
}

namespace {

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutU64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const uint8_t* p) {
    uint32_t v = 0;
    // The byte is widened before the shift; as a plain int, a high byte moved up by 24 bits could
    // reach the sign bit.
    for (int i = 0; i < 4; ++i) v |= uint32_t{p[i]} << (8 * i);
    return v;
}

uint64_t GetU64(const uint8_t* p) {
    uint64_t v = 0;
    // Here the widening to 64 bits is essential, as the shifts go up to 56 and an int is too
    // narrow for them.
    for (int i = 0; i < 8; ++i) v |= uint64_t{p[i]} << (8 * i);
    return v;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes lengths as uInt; a save is far smaller, but stay correct for any span.
    std::size_t done = 0;
    while (done < bytes.size()) {
        // At most 2^30 bytes go in at a time, which fits uInt, and the running value carries over,
        // so the result equals that of a single pass. An empty span skips the loop and gives
        // zlib's starting value.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        crc = crc32(crc, bytes.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(crc);
}

SaveDecodeResult Fail(SaveDecodeError error, std::string detail) {
    SaveDecodeResult r;
    r.Error = error;
    r.Detail = std::move(detail);
    return r;
}

// Calls `visit` with the list of records a field holds, whether the field is the list itself or
// a shared pointer to one; returns false for a field that holds no list.
template <class V, class F>
bool VisitRecordList(const V& value, F&& visit) {
    if constexpr (requires {
                      value.size();
                      value[0].get();
                  }) {
        visit(value);
        return true;
    } else if constexpr (requires {
                             value->size();
                             (*value)[0].get();
                         }) {
        // An absent list is not visited but still counts as a list, so the result depends on the
        // field's type and not on its present value.
        if (value) visit(*value);
        return true;
    } else {
        return false;
    }
}

// A list entry that is absent would be refused by the decoder: refuse to write it.
void CheckEncodable(const GameDataModel& data) {
    // Absent lists pass; only an empty slot inside a list throws, and the message names it by
    // field and index, such as "Managers[2] is empty".
    ForEachField<GameDataModel>([&](const auto& f) {
        VisitRecordList(data.*f.member, [&](const auto& list) {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!list[i]) throw SaveEncodeError(fmt::format("{}[{}] is empty", f.name, i));
        });
    });
}

// What the type system cannot rule out after reading foreign bytes: an absent list entry, and a
// back-reference to a record of another kind.
std::string CheckReferences(save_archive::Reader& reader, const GameDataModel& g) {
    std::string problem;
    ForEachField<GameDataModel>([&](const auto& f) {
        // The first problem found is the one reported; later fields are passed over.
        if (!problem.empty()) return;
        const auto& value = g.*f.member;
        const bool isList = VisitRecordList(value, [&](const auto& list) {
            for (std::size_t i = 0; i < list.size() && problem.empty(); ++i) {
                // Only the pointer's address is looked up, never the record behind it, because a
                // record of another kind must not be touched as if it were this one.
                if (!list[i])
                    problem = fmt::format("{}[{}] is empty", f.name, i);
                else if (!reader.Created(list[i]))
                    problem = fmt::format("{}[{}] refers to a record of another kind", f.name, i);
            }
        });
        // A field that points to a single record may be absent; if present, it must have been
        // created as its own type, just like a list entry.
        if constexpr (requires { value.get(); }) {
            if (!isList && value && !reader.Created(value))
                problem = fmt::format("{} refers to a record of another kind", f.name);
        }
    });
    return problem;
}

// Returns the first problem, or an empty text when the record may be used. The references are
// checked before the texts are cut, because cutting already works on the records they lead to. The
// ranges come last and so see the texts as cut.
std::string Validate(save_archive::Reader& reader, GameDataModel& g, std::vector<std::string>& mended) {
    if (!g.TimeStamp.IsValid()) {
        return fmt::format("the time stamp ({} ticks, offset {} min) is not a date", g.TimeStamp.LocalTicks,
                           g.TimeStamp.OffsetMinutes);
    }
    if (std::string problem = CheckReferences(reader, g); !problem.empty()) return problem;
    mended = CutLongTexts(g);
    return CheckSaveRanges(g);
}

}  // namespace

std::string_view ToString(SaveDecodeError error) {
    switch (error) {
        case SaveDecodeError::None:
            return "no error";
        case SaveDecodeError::Empty:
            return "the file is empty";
        case SaveDecodeError::Truncated:
            return "the file is truncated";
        case SaveDecodeError::BadMagic:
            return "not a save file of this game";
        case SaveDecodeError::UnknownVersion:
            return "written by a newer version of the game";
        case SaveDecodeError::ChecksumMismatch:
            return "the checksum does not match";
        case SaveDecodeError::TrailingData:
            return "unexpected bytes after the save";
        case SaveDecodeError::NotAGameRecord:
            return "the save does not hold a game record";
    }
    // Reached only by a value that is none of the listed errors.
    return "unknown error";
}

namespace {

// The check comes first, so a refused record adds no bytes to the output. The writer trims its
// over-allocated vector when it is destroyed, so the size of the output is right only after this
// function has returned.
void WriteRecord(std::vector<uint8_t>& out, const GameDataModel& data) {
    CheckEncodable(data);
    save_archive::Writer writer(out);
    std::copy(kCurrentVersions.begin(), kCurrentVersions.end(), writer.Versions.begin());
    // The version table: how many kinds, then each kind with its version.
    writer(static_cast<uint32_t>(kRecordKinds - 1));
    // Seven kinds follow the count as pairs of kind and version, so the table takes 4 + 7 * 8 = 60
    // bytes ahead of the game record.
    for (uint32_t kind = 1; kind < kRecordKinds; ++kind) writer(kind, kCurrentVersions[kind]);
    writer(data);
}

// Reads the version table of a versioned payload into the reader; the problem, if any.
SaveDecodeResult ReadVersions(save_archive::Reader& reader, uint32_t format) {
    // The reader starts with every version at 0, at which no field would be read. Version 1 is
    // right for the format without a table, and it also stands for a kind that a table leaves out.
    for (std::size_t kind = 1; kind < kRecordKinds; ++kind) reader.Versions[kind] = 1;
    if (format == kUnversionedFormat) return {};
    uint32_t count = 0;
    reader(count);
    // The count is bounded before the loop trusts it.
    if (count > reader.Versions.size()) {
        return Fail(SaveDecodeError::NotAGameRecord, fmt::format("the version table lists {} kinds", count));
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t kind = 0;
        uint32_t version = 0;
        reader(kind, version);
        if (kind == 0 || kind >= kRecordKinds) {
            return Fail(SaveDecodeError::UnknownVersion,
                        fmt::format("a kind of record ({}) this game does not know", kind));
        }
        // A newer version may have fields this game cannot name, and without their sizes the bytes
        // after them could not be found, so the whole save is refused.
        if (version == 0 || version > kCurrentVersions[kind]) {
            return Fail(SaveDecodeError::UnknownVersion,
                        fmt::format("record kind {} at version {}; this game reads up to version {}", kind,
                                    version, kCurrentVersions[kind]));
        }
        reader.Versions[kind] = version;
    }
    return {};
}

}  // namespace

std::vector<uint8_t> SaveCodec::EncodePayload(const GameDataModel& data) {
    std::vector<uint8_t> out;
    out.reserve(4096);
    WriteRecord(out, data);
    return out;
}

namespace {

// Expects the payload already in place behind HeaderSize bytes of room, since both size and
// checksum are taken from it. The checksum covers the payload alone, not the header.
void WriteHeader(std::vector<uint8_t>& out) {
    const std::span<const uint8_t> payload(out.data() + SaveCodec::HeaderSize,
                                           out.size() - SaveCodec::HeaderSize);
    std::copy(std::begin(SaveCodec::Magic), std::end(SaveCodec::Magic), out.begin());
    PutU32(out.data() + 8, SaveCodec::FormatVersion);
    PutU64(out.data() + 12, payload.size());
    PutU32(out.data() + 20, Crc32(payload));
}

}  // namespace

std::vector<uint8_t> SaveCodec::Encode(const GameDataModel& data) {
    std::vector<uint8_t> out;
    out.reserve(4096);
    // Room for the header, filled in last; the writer appends behind it, so the payload need not
    // be moved.
    out.resize(HeaderSize);
    WriteRecord(out, data);
    WriteHeader(out);
    return out;
}

// The payload is not examined. It gets the current format version, so it must be laid out as
// EncodePayload lays it out.
std::vector<uint8_t> SaveCodec::WrapPayload(std::span<const uint8_t> payload) {
    std::vector<uint8_t> out(HeaderSize + payload.size());
    std::copy(payload.begin(), payload.end(), out.begin() + HeaderSize);
    WriteHeader(out);
    return out;
}

SaveDecodeResult SaveCodec::Decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Fail(SaveDecodeError::Empty, "the file is empty");
    // A file shorter than the mark is compared as far as it goes: three matching bytes are
    // reported as a truncated file, three others as no save at all.
    const std::size_t magicBytes = std::min(bytes.size(), sizeof(Magic));
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicBytes),
                    std::begin(Magic))) {
        return Fail(SaveDecodeError::BadMagic, "the file does not start with the save mark");
    }
    if (bytes.size() < HeaderSize) {
        return Fail(
            SaveDecodeError::Truncated,
            fmt::format("the file ends inside its header ({} of {} bytes)", bytes.size(), HeaderSize));
    }
    // Read before the sizes, so that a save of a newer format is reported as such.
    const uint32_t version = GetU32(bytes.data() + 8);
    if (version == 0 || version > FormatVersion) {
        return Fail(
            SaveDecodeError::UnknownVersion,
            fmt::format("format version {}; this game reads up to version {}", version, FormatVersion));
    }
    const uint64_t payloadSize = GetU64(bytes.data() + 12);
    const uint64_t present = bytes.size() - HeaderSize;
    // With 100 bytes promised, 90 present is a truncated file, while 103 leaves 3 trailing bytes.
    if (present < payloadSize) {
        return Fail(SaveDecodeError::Truncated,
                    fmt::format("the payload has {} of its {} bytes", present, payloadSize));
    }
    if (present > payloadSize) {
        return Fail(SaveDecodeError::TrailingData,
                    fmt::format("{} bytes follow the {}-byte payload", present - payloadSize, payloadSize));
    }
    const auto payload = bytes.subspan(HeaderSize);
    const uint32_t stored = GetU32(bytes.data() + 20);
    const uint32_t actual = Crc32(payload);
    if (stored != actual) {
        return Fail(SaveDecodeError::ChecksumMismatch,
                    fmt::format("CRC-32 {:08x} stored, {:08x} computed", stored, actual));
    }
    return DecodePayload(payload, version);
}

// The record is built in a local and handed over only after every check, so a failure never
// exposes a half-read one. Exceptions from reading, such as a payload that ends early, become an
// ordinary failed result here.
SaveDecodeResult SaveCodec::DecodePayload(std::span<const uint8_t> payload, uint32_t formatVersion) {
    auto data = std::make_shared<GameDataModel>();
    std::vector<std::string> mended;
    try {
        save_archive::Reader reader(payload);
        if (SaveDecodeResult versions = ReadVersions(reader, formatVersion); !versions.Ok()) return versions;
        reader(*data);
        // Leftover bytes mean the fields read do not match those written, even if each value could
        // be read.
        if (reader.Remaining() != 0) {
            return Fail(SaveDecodeError::NotAGameRecord,
                        fmt::format("{} bytes are left over after the game record", reader.Remaining()));
        }
        if (std::string problem = Validate(reader, *data, mended); !problem.empty()) {
            return Fail(SaveDecodeError::NotAGameRecord, std::move(problem));
        }
    } catch (const std::exception& e) {
        return Fail(SaveDecodeError::NotAGameRecord,
                    fmt::format("the game record cannot be read: {}", e.what()));
    }
    SaveDecodeResult r;
    r.Data = std::move(data);
    r.Mended = std::move(mended);
    return r;
}

}  // namespace game
