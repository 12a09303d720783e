#include "game/locale/ELLocaleManager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/core/GameConstants.h"
#include "game/locale/EnglishTexts.h"
#include "game/locale/LanguageFile.h"
#include "game/locale/LanguageHost.h"
#include "game/locale/MessageText.h"
#include "game/locale/TextKey.h"

namespace game {
namespace {

struct Language {
    std::string_view suffix;
    std::string_view icu;
};

// In the order of the codes. The German file keeps the suffix "gr" that the stored choices and
// the packaged files use; its plural rules are German ones.
constexpr std::array<Language, kLanguageCount> kLanguages = {{
    {"en", "en"},
    {"es", "es"},
    {"ja", "ja"},
    {"fr", "fr"},
    {"ru", "ru"},
    {"ko", "ko"},
    {"th", "th"},
    {"id", "id"},
    {"gr", "de"},
}};

// A file's problems are said once a run: a player switching back and forth reads them once.
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

std::string Listed(const std::vector<std::string>& items, bool quoted) {
    constexpr size_t kShown = 8;
    std::string out;
    for (size_t i = 0; i < items.size() && i < kShown; ++i) {
        if (i) out += ", ";
        out += quoted ? "\"" + items[i] + "\"" : items[i];
    }
    if (items.size() > kShown) out += fmt::format(" and {} more", items.size() - kShown);
    return out;
}

// Values of the kinds the game passes for a key: a count where the English text counts it,
// a text elsewhere.
TextArgs SampleArgs(std::string_view key) {
    const std::string english = EnglishText(key).value_or("");
    TextArgs args;
    for (int slot = 0; slot < 10; ++slot) {
        if (english.find(fmt::format("{{{}, plural", slot)) != std::string::npos)
            args.emplace_back(2);
        else
            args.emplace_back("x");
    }
    return args;
}

}  // namespace

std::shared_ptr<const nlohmann::json> ELLocaleManager::jsonObj;

LangugaeCode ELLocaleManager::CodeOf(int stored) {
    return stored >= 0 && stored < kLanguageCount ? static_cast<LangugaeCode>(stored)
                                                  : LangugaeCode::LangugaeCode_en;
}

std::string ELLocaleManager::GetLanguageStringFromCode(LangugaeCode langCode) {
    const int i = static_cast<int>(langCode);
    return std::string(i >= 0 && i < kLanguageCount ? kLanguages[static_cast<size_t>(i)].suffix : "en");
}

std::string ELLocaleManager::IcuLocaleOf(LangugaeCode langCode) {
    const int i = static_cast<int>(langCode);
    return std::string(i >= 0 && i < kLanguageCount ? kLanguages[static_cast<size_t>(i)].icu : "en");
}

std::optional<std::string> ELLocaleManager::LoadTextAsset(std::string_view path) {
    return engine::Resources::LoadText(path);
}

void ELLocaleManager::Awake() {
    if (sinstance_) return;
    engine::Services::Refer(*this);
    _locale = std::make_shared<Localisation::Locale>();
    engine::Services::Set<Localisation::Locale>(_locale);
    // A source set beforehand (a test's) is kept.
    if (!engine::Services::Get<Localisation::TextSource>()) {
        _source = std::make_shared<Localisation::TextSource>(
            [](std::string_view key) -> std::optional<std::string> {
                const ELLocaleManager* m = sinstance_;
                if (!m) return std::nullopt;
                auto it = m->dictionary.find(key);
                return it == m->dictionary.end() ? std::nullopt : std::optional<std::string>(it->second);
            });
        engine::Services::Set<Localisation::TextSource>(_source);
    }
    // The stored language is there before any text shows, so the first frame is in it.
    _code = CodeOf(engine::PlayerPrefs::GetInt(Prefs::selectedLanguage.key, Prefs::selectedLanguage.absent));
    regionPostFix = GetLanguageStringFromCode(_code);
    Load();
}

void ELLocaleManager::Start() {
    if (sinstance_ != this) return;
    // The stored language, applied without closing anything: the first start's languages
    // dialog may open in this very frame, before or after this.
    Use(engine::PlayerPrefs::GetInt(Prefs::selectedLanguage.key, Prefs::selectedLanguage.absent));
}

void ELLocaleManager::Use(int code) {
    _code = CodeOf(code);
    regionPostFix = GetLanguageStringFromCode(_code);
    Configure();
}

void ELLocaleManager::OnDestroy() {
    if (sinstance_ != this) return;
    engine::Services::ResetIf(this);
    if (_source) engine::Services::ResetIf<Localisation::TextSource>(_source.get());
    if (_locale) engine::Services::ResetIf<Localisation::Locale>(_locale.get());
}

void ELLocaleManager::SelectRegion(int selectedlangCode) {
    Use(selectedlangCode);
    engine::PlayerPrefs::SetInt(Prefs::selectedLanguage.key, selectedlangCode);
    if (LanguageHost* host = engine::Services::Get<LanguageHost>(); host && host->LanguagesDialogIsCurrent())
        host->CloseLanguagesDialog();
}

void ELLocaleManager::Configure() {
    Load();
    ChangeLanguage();
}

void ELLocaleManager::Load() {
    dictionary.clear();
    const std::string resource = LanguageFile::ResourceOf(regionPostFix);
    const std::string name = fmt::format("local_lang_{}.json", regionPostFix);
    if (_locale) {
        _locale->icu = IcuLocaleOf(_code);
        _locale->file = name;
    }
    const std::optional<std::string> text = LoadTextAsset(resource);
    const bool tell = Told().insert(LanguageFile::PathOf(regionPostFix).string()).second;
    if (!text) {
        jsonObj.reset();
        if (tell)
            engine::Debug::LogError(fmt::format("Texts: {} cannot be read; the English texts show", name));
        return;
    }
    LanguageFileResult read = LanguageFile::ReadText(*text, name);
    if (!read.Table) {
        jsonObj.reset();
        if (tell) engine::Debug::LogError("Texts: " + read.Error->Message() + "; the English texts show");
        return;
    }
    jsonObj = read.Document;
    std::vector<std::string> bad;
    for (const DataError& p : read.Problems) bad.push_back("\"" + p.Field + "\" " + p.Reason);
    // A pattern that does not read as a message, or cannot be filled with the values its English
    // text takes, would fail at every use; its English text stands in.
    const std::string icu = IcuLocaleOf(_code);
    for (auto it = read.Table->Texts.begin(); it != read.Table->Texts.end();) {
        std::string why;
        if (!MessageText::Parses(it->second, icu, &why)) {
            bad.push_back("\"" + it->first + "\" does not read as a message (" + why + ")");
            it = read.Table->Texts.erase(it);
            continue;
        }
        if (it->second.find('{') != std::string::npos) {
            const ComposedText trial = MessageText::Compose(it->second, SampleArgs(it->first), icu);
            if (!trial.ok) {
                bad.push_back("\"" + it->first + "\" cannot be filled (" + trial.error + ")");
                it = read.Table->Texts.erase(it);
                continue;
            }
        }
        ++it;
    }
    std::vector<std::string> missing;
    for (const std::string& key : EnglishKeys())
        if (!read.Table->Texts.contains(key)) missing.push_back(key);
    dictionary = std::move(read.Table->Texts);
    if (!tell || (bad.empty() && missing.empty())) return;
    std::string message = fmt::format("Texts: {}:", name);
    if (!bad.empty()) message += fmt::format(" {} left out ({})", bad.size(), Listed(bad, false));
    if (!missing.empty())
        message +=
            fmt::format("{} {} missing ({})", bad.empty() ? "" : ";", missing.size(), Listed(missing, true));
    engine::Debug::LogWarning(message + "; their English texts show");
}

std::string ELLocaleManager::ReturnSpecificKey(std::string_view key) const {
    if (auto it = dictionary.find(key); it != dictionary.end()) return it->second;
    if (auto english = EnglishText(key)) return *std::move(english);
    return std::string(key);
}

void ELLocaleManager::ChangeLanguage() {
    const engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    TextKey::ApplyAll(root);
}

void ELLocaleManager::ChangeStoreNameText() {
    // The names are keyed texts of the business panels; their keys say which.
    const engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    for (TextKey* k : root->GetComponentsInChildren<TextKey>(true))
        if (k->ShowsBusinessName()) k->Apply();
}

}  // namespace game
