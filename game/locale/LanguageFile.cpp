/*
 * Turns the JSON of one language into a table of usable texts. Read fetches the bytes under the
 * size limit and hands them to ReadText, which parses them, checks the root and then sifts the
 * members one by one. A fault of the whole file sets Error and leaves Table empty, while a fault
 * of one member only adds to Problems. Callers can therefore rely on Error being set whenever
 * Table is not.
 */
#include "game/locale/LanguageFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/FileReader.h"
#include "engine/Resources.h"

namespace game {
namespace {

using nlohmann::json;

std::string_view TypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a truth value";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "a list";
        default:
            return "not a text";
    }
}

}  // namespace

std::filesystem::path LanguageFile::PathOf(std::string_view suffix) {
    return engine::Resources::Root() / "LanguagesFile" / fmt::format("local_lang_{}.json", suffix);
}

std::string LanguageFile::ResourceOf(std::string_view suffix) {
    return fmt::format("LanguagesFile/local_lang_{}", suffix);
}

LanguageFileResult LanguageFile::Read(const std::filesystem::path& file) {
    const engine::FileReadResult bytes = engine::FileReader::Read(file, MaxFileBytes);
    if (!bytes.Ok()) {
        LanguageFileResult r;
        r.Error =
            DataError{file.string(), "", bytes.Missing() ? std::string("cannot be opened") : bytes.Reason};
        return r;
    }
    return ReadText(bytes.Bytes, file.string());
}

LanguageFileResult LanguageFile::ReadText(std::string_view text, std::string_view fileName) {
    LanguageFileResult r;
    const std::string file(fileName);
    // Checked here as well because ReadText can be called directly, with text that never passed
    // through Read's limit.
    if (text.size() > MaxFileBytes) {
        r.Error =
            DataError{file, "", fmt::format("is {} bytes long, more than {}", text.size(), MaxFileBytes)};
        return r;
    }
    // The parser keeps the last of two members with one key; the file's author meant one of
    // them, and which one nobody can tell, so both go.
    std::set<std::string, std::less<>> seen, twice;
    auto document = std::make_shared<json>();
    try {
        *document = json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
            // Depth 1 is the root object's own keys. In {"A":"x","B":{"A":"y"}} the inner A
            // arrives at depth 2, so A does not count as written twice.
            if (event == json::parse_event_t::key && depth == 1 && parsed.is_string()) {
                const auto& key = parsed.get_ref<const std::string&>();
                if (!seen.insert(key).second) twice.insert(key);
            }
            // Keeps every element: duplicates are only noted here and left out in the loop below,
            // where the reason can be recorded.
            return true;
        });
    } catch (const json::exception& e) {
        r.Error = DataError{file, "", fmt::format("is not valid JSON ({})", e.what())};
        return r;
    }
    if (!document->is_object()) {
        r.Error = DataError{file, "",
                            fmt::format("must be one object of key to text (is {})", TypeName(*document))};
        return r;
    }
    LanguageTable table;
    for (const auto& [key, value] : document->items()) {
        auto leaveOut = [&](std::string reason) {
            r.Problems.push_back(DataError{file, key, std::move(reason)});
        };
        // Counts accepted texts, so rejected members use up no room. The document iterates in
        // sorted key order, which means that "first" follows the keys and not the lines of the
        // file. Once the table is full, each further member gets this reason, even if it has
        // another fault.
        if (table.Texts.size() >= MaxKeys) {
            leaveOut(fmt::format("is past the first {} keys", MaxKeys));
            continue;
        }
        if (key.empty() || key.size() > MaxKeyLength) {
            leaveOut(fmt::format("a key must have 1 to {} characters", MaxKeyLength));
            continue;
        }
        // Must come before the value checks: the value seen here is merely the last one written,
        // and may look perfectly good.
        if (twice.contains(key)) {
            leaveOut("is written more than once");
            continue;
        }
        if (!value.is_string()) {
            leaveOut(fmt::format("must be a text (is {})", TypeName(value)));
            continue;
        }
        const auto& s = value.get_ref<const std::string&>();
        // Left out so that the lookup falls through to English; an empty text in the table would
        // count as found and show a blank.
        if (s.empty()) {
            leaveOut("is empty");
            continue;
        }
        if (s.size() > MaxTextBytes) {
            leaveOut(fmt::format("is {} bytes long, more than {}", s.size(), MaxTextBytes));
            continue;
        }
        table.Texts.emplace(key, s);
    }
    // Set even when every member was left out: the file {} gives an empty table, no Error and no
    // Problems.
    r.Table = std::move(table);
    r.Document = std::move(document);
    return r;
}

}  // namespace game
