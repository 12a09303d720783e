/*
 * Resolves keys and fills placeholders. A lookup asks the plugged-in text source first, then the
 * English table, then falls back to the key or the caller's own text. The composing overloads run
 * the pattern found through MessageText::Compose and, if that fails, try the English pattern with
 * the same arguments. The English table and the set of warnings already given are function statics
 * shared by all callers.
 */
#include "game/locale/EnglishTexts.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "game/locale/LanguageFile.h"
#include "game/locale/Localised.h"

namespace game {
namespace {

// Read once per data folder: tests and tools point the game at folders of their own.
const LanguageTable& English() {
    static std::filesystem::path root;
    static LanguageTable table;
    static bool read = false;
    const std::filesystem::path current = engine::Resources::Root();
    if (!read || current != root) {
        // Set before the outcome is known, so a failed read counts too: the error is logged once
        // and the table stays empty until the data root changes.
        read = true;
        root = current;
        LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf("en"));
        if (r.Table) {
            table = std::move(*r.Table);
        } else {
            // Drops the previous folder's texts, which would otherwise go on answering for the new
            // one.
            table = {};
            engine::Debug::LogError("Texts: the English texts could not be read (" + r.Error->Message() +
                                    "); the keys show instead");
        }
    }
    return table;
}

}  // namespace

std::optional<std::string> EnglishText(std::string_view key) {
    return English().Find(key);
}

std::vector<std::string> EnglishKeys() {
    std::vector<std::string> keys;
    keys.reserve(English().Texts.size());
    // The map is ordered, so the keys come out sorted by bytes, whatever their order in the file.
    for (const auto& entry : English().Texts) keys.push_back(entry.first);
    return keys;
}

std::string LocalisedText(std::string_view key) {
    if (auto text = Localisation::Text(key)) return *std::move(text);
    if (auto text = EnglishText(key)) return *std::move(text);
    return std::string(key);
}

std::string LocalisedTextOr(std::string_view key, std::string_view fallback) {
    if (auto text = Localisation::Text(key)) return *std::move(text);
    if (auto text = EnglishText(key)) return *std::move(text);
    return std::string(fallback);
}

std::string FillText(std::string_view pattern, const TextArgs& args) {
    return MessageText::Compose(pattern, args, Localisation::IcuLocale()).text;
}

std::string LocalisedTextOr(std::string_view key, std::string_view fallback, const TextArgs& args) {
    const std::string pattern = LocalisedTextOr(key, fallback);
    const std::string_view locale = Localisation::IcuLocale();
    ComposedText composed = MessageText::Compose(pattern, args, locale);
    if (composed.ok) return std::move(composed.text);
    // Said once per key and language: the text is composed again at every refresh.
    static std::set<std::string, std::less<>> told;
    const std::string_view file = Localisation::LanguageFileName();
    const std::string where = file.empty() ? std::string(locale) : std::string(file);
    // The size test comes first, so after 256 distinct warnings nothing more is stored or logged
    // and the set stops growing.
    const bool tell = told.size() < 256 && told.insert(where + ":" + std::string(key)).second;
    // An English pattern equal to the failed one would fail the same way, so it is not tried
    // again.
    if (auto english = EnglishText(key); english && *english != pattern) {
        ComposedText fromEnglish = MessageText::Compose(*english, args, locale);
        if (fromEnglish.ok) {
            if (tell)
                engine::Debug::LogWarning(
                    fmt::format("Texts: {}: \"{}\" cannot be composed ({}); the English text shows", where,
                                key, composed.error));
            return std::move(fromEnglish.text);
        }
    }
    if (tell)
        engine::Debug::LogWarning(
            fmt::format("Texts: {}: \"{}\" cannot be composed ({})", where, key, composed.error));
    // Still readable: Compose has already put the plain arguments into the failed pattern.
    return std::move(composed.text);
}

std::string LocalisedText(std::string_view key, const TextArgs& args) {
    return LocalisedTextOr(key, key, args);
}

}  // namespace game
