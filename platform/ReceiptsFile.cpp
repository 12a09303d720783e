/*
 * Turns a list of purchase receipts into versioned JSON with a checksum, and back. Encode and
 * Decode work on text alone; Load and Save join them to the disk. Decode checks from the outside
 * in, first the document, version, list size and checksum, then each receipt, and gives either the
 * whole list or an empty one with the reason. Load passes that reason on and logs it when the file
 * is refused.
 */
#include "platform/ReceiptsFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "platform/RecordFile.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::string_view kLog = "Test store: ";
constexpr int64_t kLatestTime = 253402300799;  // the end of the year 9999

// Decode matches these exact words, so changing one makes it refuse files already written.
std::string_view StateName(Receipt::State state) {
    return state == Receipt::State::Pending ? "pending" : "completed";
}

// The dump is compact and nlohmann::json sorts its keys, so the same values give the same text
// whatever the indentation or key order in the file. That lets Decode recompute the checksum from
// the parsed list.
std::string Checksum(int version, const json& receipts) {
    return RecordChecksum("receipts", version, receipts.dump());
}

// Returns nothing on success and the reason otherwise, leaving `out` as it was. A text of exactly
// maxBytes passes, and so does an empty one, which a payload may be.
std::optional<std::string> ReadText(const json& o, const char* field, std::size_t maxBytes,
                                    std::string& out) {
    const auto it = o.find(field);
    if (it == o.end() || !it->is_string()) return fmt::format("{} is missing or not a text", field);
    const auto& text = it->get_ref<const std::string&>();
    if (text.size() > maxBytes) return fmt::format("{} is longer than {} bytes", field, maxBytes);
    out = text;
    return std::nullopt;
}

}  // namespace

ReceiptsFile::ReceiptsFile(std::filesystem::path file) : _file(std::move(file)) {}

bool ReceiptsFile::ValidId(std::string_view id) {
    return ValidRecordId(id, kMaxIdBytes);
}

// Writes the list as given. The caller keeps it within the bounds Decode checks, with valid
// identifiers and no transactionID twice, because one bad receipt makes Decode refuse the whole
// file.
std::string ReceiptsFile::Encode(const std::vector<Receipt>& receipts) {
    // Made an array explicitly: a default json value is null, and with no receipts Decode would
    // then find no list.
    json list = json::array();
    for (const Receipt& r : receipts) {
        list.push_back({{"transactionID", r.transactionID},
                        {"productID", r.productID},
                        {"payload", r.payload},
                        {"state", StateName(r.state)},
                        {"time", r.time}});
    }
    json doc = {{"version", kVersion}, {"receipts", list}, {"checksum", Checksum(kVersion, list)}};
    // Invalid UTF-8 in a payload is replaced rather than failing the write.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

ReceiptsFile::Decoded ReceiptsFile::Decode(std::string_view text) {
    Decoded out;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.error = "it is not a JSON object";
        return out;
    }
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        out.error = "version is missing or not a whole number";
        return out;
    }
    // Compared before the checksum, so a file of another version is refused for its version and
    // not as damaged.
    if (version->get<int64_t>() != kVersion) {
        out.error = fmt::format("version {} is not {}", version->dump(), kVersion);
        return out;
    }
    const auto list = doc.find("receipts");
    if (list == doc.end() || !list->is_array()) {
        out.error = "receipts is missing or not a list";
        return out;
    }
    // Bounds the work below, where each receipt is compared with all the earlier ones.
    if (list->size() > kMaxReceipts) {
        out.error = fmt::format("more than {} receipts", kMaxReceipts);
        return out;
    }
    const auto checksum = doc.find("checksum");
    // The type test has to come first, since get_ref throws when the value is not a string.
    if (checksum == doc.end() || !checksum->is_string() ||
        checksum->get_ref<const std::string&>() != Checksum(kVersion, *list)) {
        out.error = "its checksum does not match its receipts";
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& o = (*list)[i];
        // Drops the receipts read so far and returns a copy of `out`, so no check below can leave
        // a partial list behind.
        const auto fail = [&](std::string why) {
            out.receipts.clear();
            out.error = fmt::format("receipt {}: {}", i, why);
            return out;
        };
        if (!o.is_object()) return fail("not an object");
        Receipt r;
        std::string state;
        if (auto e = ReadText(o, "transactionID", kMaxIdBytes, r.transactionID)) return fail(*e);
        if (!ValidId(r.transactionID)) return fail("transactionID is not an identifier");
        if (auto e = ReadText(o, "productID", kMaxIdBytes, r.productID)) return fail(*e);
        if (!ValidId(r.productID)) return fail("productID is not an identifier");
        if (auto e = ReadText(o, "payload", kMaxPayloadBytes, r.payload)) return fail(*e);
        // The longer of the two accepted words, "completed", has 9 bytes, so the bound of 16 only
        // stops odd input early.
        if (auto e = ReadText(o, "state", 16, state)) return fail(*e);
        if (state == "pending") {
            r.state = Receipt::State::Pending;
        } else if (state == "completed") {
            r.state = Receipt::State::Completed;
        } else {
            return fail("state is neither pending nor completed");
        }
        // A number written with a fraction or an exponent, even 5.0, is parsed as floating point
        // and refused here.
        const auto time = o.find("time");
        if (time == o.end() || !time->is_number_integer())
            return fail("time is missing or not a whole number");
        r.time = time->get<int64_t>();
        // The lower bound also catches numbers too large for int64_t: 18446744073709551615 is
        // parsed as unsigned and becomes -1 in the conversion.
        if (r.time < 0 || r.time > kLatestTime) return fail("time is out of range");
        for (const Receipt& earlier : out.receipts)
            if (earlier.transactionID == r.transactionID) return fail("its transactionID is listed twice");
        out.receipts.push_back(std::move(r));
    }
    return out;
}

ReceiptsFile::Loaded ReceiptsFile::Load() const {
    Loaded out;
    // The callback's answer is Decode's error text, empty for a good file, and `out` receives the
    // receipts only in that case.
    const RecordFileRead read = ReadRecordFile(
        _file, kMaxBytes,
        [&out](std::string_view text) {
            Decoded decoded = Decode(text);
            if (decoded.error.empty()) out.receipts = std::move(decoded.receipts);
            return decoded.error;
        },
        /*leaveUnreadable=*/false);
    // Only a refusal fills in `problem`; any other outcome returns the receipts the callback
    // stored, or an empty list if it stored none.
    if (read.outcome != RecordFileRead::Outcome::Refused) return out;
    out.problem = read.problem;
    out.keptAs = read.keptAs;
    if (out.keptAs.empty()) {
        engine::Debug::LogError(
            "{}the receipts file {} is refused ({}) and cannot be moved aside; it grants nothing", kLog,
            _file.string(), read.problem);
    } else {
        engine::Debug::LogError("{}the receipts file {} is refused ({}); it is kept as {} and grants nothing",
                                kLog, _file.string(), read.problem, out.keptAs.string());
    }
    return out;
}

bool ReceiptsFile::Save(const std::vector<Receipt>& receipts) const {
    // The whole list replaces the file each time, so a receipt left out of `receipts` is gone from
    // the record after a successful save.
    if (auto error = engine::DurableFile::Replace(_file, Encode(receipts))) {
        engine::Debug::LogError("{}the receipts cannot be written: {}", kLog, *error);
        return false;
    }
    return true;
}

}  // namespace platform
