#include "game/locale/EnglishTexts.h"

#include <filesystem>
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
        read = true;
        root = current;
        LanguageFileResult r = LanguageFile::Read(LanguageFile::PathOf("en"));
        if (r.Table) {
            table = std::move(*r.Table);
        } else {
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

std::string FillText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<size_t>(pattern[i + 1] - '0');
            if (n < args.size()) {
                out += args[n];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string LocalisedText(std::string_view key, const std::vector<std::string>& args) {
    return FillText(LocalisedText(key), args);
}

}  // namespace game
