#include "game/locale/LanguageFile.h"

#include <fmt/format.h>

#include <memory>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace game {
namespace {

std::function<void(const DataFields&)> Reader(LanguageTable& table) {
    return [&table](const DataFields& root) {
        const std::vector<std::string> names = root.Names();
        if (names.size() > LanguageFile::MaxKeys)
            root.Refuse("", fmt::format("holds {} keys, more than {}", names.size(), LanguageFile::MaxKeys));
        for (const std::string& key : names) {
            if (key.empty() || key.size() > LanguageFile::MaxKeyLength)
                root.Refuse(key,
                            fmt::format("a key must have 1 to {} characters", LanguageFile::MaxKeyLength));
            std::string text = root.Text(key, true);
            if (text.size() > LanguageFile::MaxTextBytes)
                root.Refuse(key, fmt::format("is {} bytes long, more than {}", text.size(),
                                             LanguageFile::MaxTextBytes));
            table.Texts.emplace(key, std::move(text));
        }
    };
}

LanguageFileResult Finish(std::optional<DataError> error, LanguageTable table) {
    if (error) return {std::nullopt, std::move(error)};
    return {std::move(table), std::nullopt};
}

}  // namespace

std::filesystem::path LanguageFile::PathOf(std::string_view suffix) {
    return engine::Resources::Root() / "LanguagesFile" / fmt::format("local_lang_{}.json", suffix);
}

LanguageFileResult LanguageFile::Read(const std::filesystem::path& file) {
    LanguageTable table;
    auto error = DataReader::ReadFile(file, Reader(table), MaxFileBytes);
    return Finish(std::move(error), std::move(table));
}

std::optional<Localisation::TextSource> LanguageFile::Source(const std::filesystem::path& file) {
    LanguageFileResult r = Read(file);
    if (!r.Table) {
        engine::Debug::LogError("Texts: " + r.Error->Message() + "; the texts stay as they were");
        return std::nullopt;
    }
    auto table = std::make_shared<const LanguageTable>(std::move(*r.Table));
    return Localisation::TextSource([table](std::string_view key) { return table->Find(key); });
}

LanguageFileResult LanguageFile::ReadText(std::string_view text, std::string_view fileName) {
    LanguageTable table;
    auto error = DataReader::ReadText(text, fileName, Reader(table));
    return Finish(std::move(error), std::move(table));
}

}  // namespace game
