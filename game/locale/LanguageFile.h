#pragma once
// A language file: data/LanguagesFile/local_lang_<suffix>.json, one JSON object of key to text.
// Adding a language is adding its file; the game reads whatever keys it holds.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/DataReader.h"

namespace game {

struct LanguageTable {
    std::map<std::string, std::string, std::less<>> Texts;

    std::optional<std::string> Find(std::string_view key) const {
        auto it = Texts.find(key);
        return it == Texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

struct LanguageFileResult {
    // The members that can be shown; nothing when the file as a whole cannot be used.
    std::optional<LanguageTable> Table;
    // Why the file as a whole cannot be used: missing, too large, not JSON, not an object.
    std::optional<DataError> Error;
    // The members left out, each with the reason (English stands in for them).
    std::vector<DataError> Problems;
    // The parsed document, as it was read.
    std::shared_ptr<const nlohmann::json> Document;
};

class LanguageFile {
public:
    // Far above the English file (about 8 kB); a larger file is refused unread.
    static constexpr std::size_t MaxFileBytes = 256u << 10;
    static constexpr std::size_t MaxKeys = 1000;
    static constexpr std::size_t MaxKeyLength = 64;
    // The longest text a dialog line holds, in bytes of UTF-8 (a Thai or Japanese line takes three per
    // letter).
    static constexpr std::size_t MaxTextBytes = 600;

    // "LanguagesFile/local_lang_en.json" under the data folder.
    static std::filesystem::path PathOf(std::string_view suffix);
    // "LanguagesFile/local_lang_en": the packaged resource of a language.
    static std::string ResourceOf(std::string_view suffix);
    // A file that is missing, too large or not a JSON object gives no table. Otherwise every
    // member that is a text of 1 to MaxTextBytes bytes under a key of 1 to MaxKeyLength
    // characters is taken; a member that is anything else, or a key written twice (which a
    // parser would silently settle to its last text), is left out and named in Problems.
    static LanguageFileResult Read(const std::filesystem::path& file);
    static LanguageFileResult ReadText(std::string_view text, std::string_view fileName);
};

}  // namespace game
