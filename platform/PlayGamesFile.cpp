/*
 * Converts the play-games record to checksummed JSON and back, and decides what becomes of a file
 * that cannot be used. Encode builds the body, computes the checksum over its compact dump and
 * adds version and checksum beside it. Decode rebuilds that same body from the parsed document,
 * compares the checksums and only then reads the entries; the helpers report a bad value by
 * throwing Refused, which Decode turns into an error text. Load feeds the file through Decode, and
 * Save replaces it with what Encode gives.
 */
#include "platform/PlayGamesFile.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Debug.h"
#include "engine/DurableFile.h"
#include "platform/RecordFile.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr std::string_view kLog = "Play games: ";

// The checksum depends on this exact shape, and Decode builds the same three members by hand. A
// field added here must be added there too, or each saved file is refused at the next load. The
// order of members does not matter, because nlohmann::json sorts an object's keys.
json Body(const PlayGamesRecord& r) {
    json boards = json::array();
    for (const auto& b : r.leaderboards) {
        json scores = json::array();
        for (const auto& s : b.scores) scores.push_back({{"score", s.value}, {"time", s.time}});
        boards.push_back({{"id", b.id}, {"scores", scores}});
    }
    json awards = json::array();
    for (const auto& a : r.achievements)
        awards.push_back({{"id", a.id}, {"percent", a.percent}, {"time", a.time}});
    return {{"signedIn", r.signedIn}, {"leaderboards", boards}, {"achievements", awards}};
}

std::string Checksum(int version, const json& body) {
    return RecordChecksum("play-games", version, body.dump());
}

// A refusal while the document is walked.
struct Refused {
    std::string why;
};

const json& Member(const json& o, const char* field) {
    const auto it = o.find(field);
    if (it == o.end()) throw Refused{fmt::format("{} is missing", field)};
    return *it;
}

// The length is checked before any entry is looked at, which bounds the work done on a file with
// huge lists.
const json& List(const json& o, const char* field, std::size_t most) {
    const json& list = Member(o, field);
    if (!list.is_array()) throw Refused{fmt::format("{} is not a list", field)};
    if (list.size() > most) throw Refused{fmt::format("{} holds more than {}", field, most)};
    return list;
}

std::string Id(const json& o) {
    const json& id = Member(o, "id");
    if (!id.is_string() || !PlayGamesFile::ValidId(id.get_ref<const std::string&>()))
        throw Refused{"id is not an identifier"};
    return id.get<std::string>();
}

// Reads a whole number from low to high, both included; 5.0 is refused because JSON holds it as a
// floating-point number. high must not be negative, since it is compared as unsigned.
int64_t Whole(const json& o, const char* field, int64_t low, int64_t high) {
    const json& v = Member(o, field);
    if (!v.is_number_integer()) throw Refused{fmt::format("{} is not a whole number", field)};
    // Checked before the conversion to int64_t: 9223372036854775808 is one above the largest
    // int64_t and would otherwise come out negative, so the range check below would judge the
    // wrong number.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(high))
        throw Refused{fmt::format("{} is out of range", field)};
    const int64_t value = v.get<int64_t>();
    if (value < low || value > high) throw Refused{fmt::format("{} is out of range", field)};
    return value;
}

PlayGamesRecord::Board ReadBoard(const json& o) {
    if (!o.is_object()) throw Refused{"not an object"};
    PlayGamesRecord::Board b;
    b.id = Id(o);
    const json& scores = List(o, "scores", PlayGamesFile::kKeptScores);
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const json& s = scores[i];
        if (!s.is_object()) throw Refused{fmt::format("scores[{}] is not an object", i)};
        LeaderboardScore score;
        score.value = Whole(s, "score", 0, std::numeric_limits<int64_t>::max());
        score.time = Whole(s, "time", 0, PlayGamesFile::kLatestTime);
        // Scores must fall strictly: 900, 700 is accepted, while 900, 900 and 700, 900 are
        // refused. A board's best score is therefore its first, and no value is held twice.
        if (!b.scores.empty() && score.value >= b.scores.back().value)
            throw Refused{fmt::format("scores[{}] is not below the one before", i)};
        b.scores.push_back(score);
    }
    return b;
}

AchievementProgress ReadAchievement(const json& o) {
    if (!o.is_object()) throw Refused{"not an object"};
    AchievementProgress a;
    a.id = Id(o);
    const json& percent = Member(o, "percent");
    if (!percent.is_number()) throw Refused{"percent is not a number"};
    a.percent = percent.get<double>();
    if (!std::isfinite(a.percent) || a.percent < 0.0 || a.percent > 100.0)
        throw Refused{"percent is not from 0 to 100"};
    a.time = Whole(o, "time", 0, PlayGamesFile::kLatestTime);
    return a;
}

}  // namespace

PlayGamesFile::PlayGamesFile(std::filesystem::path file) : _file(std::move(file)) {}

bool PlayGamesFile::ValidId(std::string_view id) {
    return ValidRecordId(id, kMaxIdBytes);
}

// Values are written as they are, without Decode's checks. A record with too many entries, a
// repeated id or scores out of order would be saved and then refused by the next load.
std::string PlayGamesFile::Encode(const PlayGamesRecord& record) {
    json body = Body(record);
    json doc = body;
    doc["version"] = kVersion;
    doc["checksum"] = Checksum(kVersion, body);
    return doc.dump(1, '\t') + "\n";
}

PlayGamesFile::Decoded PlayGamesFile::Decode(std::string_view text) {
    Decoded out;
    // With exceptions switched off, a syntax error gives a discarded value instead of throwing.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.error = "it is not a JSON object";
        return out;
    }
    try {
        const json& version = Member(doc, "version");
        if (!version.is_number_integer()) throw Refused{"version is not a whole number"};
        // Checked ahead of the checksum, so a file of another version is reported as that and not
        // as damaged.
        if (version != kVersion) throw Refused{fmt::format("version {} is not {}", version.dump(), kVersion)};
        const json& signedIn = Member(doc, "signedIn");
        if (!signedIn.is_boolean()) throw Refused{"signedIn is not true or false"};
        const json& boards = List(doc, "leaderboards", kMaxLeaderboards);
        const json& awards = List(doc, "achievements", kMaxAchievements);
        // Built from the parsed values and not from the file's text, so different spacing or
        // indentation leaves the checksum the same, while a changed value does not.
        const json body = {{"signedIn", signedIn}, {"leaderboards", boards}, {"achievements", awards}};
        const auto checksum = doc.find("checksum");
        if (checksum == doc.end() || !checksum->is_string() ||
            checksum->get_ref<const std::string&>() != Checksum(kVersion, body))
            throw Refused{"its checksum does not match what it holds"};

        // The entries are still checked after the checksum matched, as it only shows that the
        // values are those that were written, not that they are within the limits.
        PlayGamesRecord r;
        r.signedIn = signedIn.get<bool>();
        for (std::size_t i = 0; i < boards.size(); ++i) {
            try {
                r.leaderboards.push_back(ReadBoard(boards[i]));
            } catch (const Refused& e) {
                // Puts the place in front of the reason, giving for example "leaderboards[2]:
                // scores[1] is not below the one before".
                throw Refused{fmt::format("leaderboards[{}]: {}", i, e.why)};
            }
            // Compares the entry just added with those before it; j + 1 stops short of the entry
            // itself.
            for (std::size_t j = 0; j + 1 < r.leaderboards.size(); ++j)
                if (r.leaderboards[j].id == r.leaderboards.back().id)
                    throw Refused{fmt::format("leaderboards[{}]: its id is listed twice", i)};
        }
        for (std::size_t i = 0; i < awards.size(); ++i) {
            try {
                r.achievements.push_back(ReadAchievement(awards[i]));
            } catch (const Refused& e) {
                throw Refused{fmt::format("achievements[{}]: {}", i, e.why)};
            }
            for (std::size_t j = 0; j + 1 < r.achievements.size(); ++j)
                if (r.achievements[j].id == r.achievements.back().id)
                    throw Refused{fmt::format("achievements[{}]: its id is listed twice", i)};
        }
        // Handed over only when everything was accepted, so a refusal never passes on a half-read
        // record.
        out.record = std::move(r);
    } catch (const Refused& e) {
        out.error = e.why;
    }
    return out;
}

PlayGamesFile::Loaded PlayGamesFile::Load() const {
    Loaded out;
    const RecordFileRead read = ReadRecordFile(
        _file, kMaxBytes,
        [&out](std::string_view text) {
            // The returned text is the verdict for ReadRecordFile: empty accepts the file,
            // anything else is the reason for refusing it.
            Decoded decoded = Decode(text);
            if (decoded.error.empty()) out.record = std::move(decoded.record);
            return decoded.error;
        },
        /*leaveUnreadable=*/true);
    switch (read.outcome) {
        case RecordFileRead::Outcome::Fresh:
            return out;
        case RecordFileRead::Outcome::Unreadable:
            out.unreadable = true;
            engine::Debug::LogError(
                "{}the play-games file {} cannot be read ({}); it is left as it is, and "
                "nothing is kept in it this run",
                kLog, _file.string(), read.problem);
            return out;
        case RecordFileRead::Outcome::Refused:
            break;
    }
    out.problem = read.problem;
    out.keptAs = read.keptAs;
    // No new name means the refused file is still in its place, so it is treated like an
    // unreadable one.
    if (out.keptAs.empty()) {
        out.unreadable = true;  // still in the way: nothing is written over it
        engine::Debug::LogError(
            "{}the play-games file {} is refused ({}) and cannot be moved aside; nothing is kept in it "
            "this run",
            kLog, _file.string(), read.problem);
    } else {
        engine::Debug::LogError(
            "{}the play-games file {} is refused ({}); it is kept as {}, and the scores "
            "and achievements start afresh",
            kLog, _file.string(), read.problem, out.keptAs.string());
    }
    return out;
}

// Does not look at Loaded::unreadable. After a load that set it the caller must not save, or the
// file that was left in place would be replaced.
std::optional<std::string> PlayGamesFile::Save(const PlayGamesRecord& record) const {
    return engine::DurableFile::Replace(_file, Encode(record));
}

}  // namespace platform
