#pragma once
// The bytes of the save file: a fixed header (magic, format version, payload size, CRC-32 of the
// payload) followed by the payload: the version of each kind of record, then the serialized
// GameDataModel graph. Format 1 had no version table; its records read as version 1 of each kind,
// with defaults for every field added since. Decoding checks everything and names
// what is wrong; it never throws and never trusts a length it has not checked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameRecords.h"

namespace game {

enum class SaveDecodeError {
    None,
    Empty,             // no bytes at all
    Truncated,         // fewer bytes than the header or the payload it announces
    BadMagic,          // not a save file of this game
    UnknownVersion,    // a format or record version this game does not know (a newer game wrote it)
    ChecksumMismatch,  // the payload is damaged
    TrailingData,      // bytes after the announced payload
    NotAGameRecord,    // the payload does not hold a well-formed game record
};

std::string_view ToString(SaveDecodeError error);

struct SaveDecodeResult {
    std::shared_ptr<GameDataModel> Data;  // set only when Error is None
    SaveDecodeError Error = SaveDecodeError::None;
    std::string Detail;  // a sentence for the log
    // What was mended in a save that loads anyway (a text cut to its bound), a sentence each.
    std::vector<std::string> Mended;

    bool Ok() const { return Error == SaveDecodeError::None; }
};

// Thrown by Encode for a record graph that could not be loaded back (a null entry in a list).
class SaveEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveCodec {
public:
    static constexpr std::size_t HeaderSize = 24;
    static constexpr uint32_t FormatVersion = 2;
    static constexpr char Magic[8] = {'M', 'M', 'S', 'A', 'V', 'E', '\r', '\n'};

    static std::vector<uint8_t> Encode(const GameDataModel& data);
    static SaveDecodeResult Decode(std::span<const uint8_t> bytes);

    // The payload alone (no header); what Encode wraps and Decode unwraps.
    static std::vector<uint8_t> EncodePayload(const GameDataModel& data);
    static SaveDecodeResult DecodePayload(std::span<const uint8_t> payload,
                                          uint32_t formatVersion = FormatVersion);
    // Puts the header in front of a payload.
    static std::vector<uint8_t> WrapPayload(std::span<const uint8_t> payload);
};

}  // namespace game
