#pragma once
// The localisation manager: loads the language the player chose, is the one text source of the
// game (a key the language lacks or holds badly shows its English text), and rewrites every
// keyed text of the scene when the language changes. The choice lives in the preference
// "SelectedLanguage".
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Services.h"
#include "game/locale/Localised.h"

namespace game {

// The stored codes of the languages; any other stored value reads as English.
enum class LangugaeCode : int {
    LangugaeCode_en = 0,
    LangugaeCode_es = 1,
    LangugaeCode_ja = 2,
    LangugaeCode_fr = 3,
    LangugaeCode_ru = 4,
    LangugaeCode_ko = 5,
    LangugaeCode_th = 6,
    LangugaeCode_id = 7,
    LangugaeCode_gr = 8,
};
inline constexpr int kLanguageCount = 9;

class ELLocaleManager : public engine::Component {
public:
    static constexpr engine::ServiceName<ELLocaleManager> sinstance_{};

    // The loaded table of the current language: key → text, only the members it holds well.
    std::map<std::string, std::string, std::less<>> dictionary;
    // The last language file parsed.
    static std::shared_ptr<const nlohmann::json> jsonObj;
    // The file suffix of the current language ("en", "gr").
    std::string regionPostFix = "en";

    // Loads and applies a language, stores the choice and, when the languages dialog is the one
    // open, closes it (a choice made with another dialog open leaves that dialog open).
    void SelectRegion(int selectedlangCode);
    // The text of one key in the current language, else in English, else the key.
    std::string ReturnSpecificKey(std::string_view key) const;
    // Loads the file of regionPostFix into the dictionary, then ChangeLanguage.
    void Configure();
    // Rewrites every keyed text of the scene, hidden ones too.
    void ChangeLanguage();
    // Rewrites the business names only (on the panels and the next-business buttons).
    void ChangeStoreNameText();

    // A packaged text resource ("LanguagesFile/local_lang_en"); nothing when there is none.
    static std::optional<std::string> LoadTextAsset(std::string_view path);
    // The file suffix of a code; a code outside the table gives "en".
    static std::string GetLanguageStringFromCode(LangugaeCode langCode);
    // The ICU locale whose plural rules a language's texts follow ("gr" is German: "de").
    static std::string IcuLocaleOf(LangugaeCode langCode);
    // The code a stored value stands for (English for anything outside the table).
    static LangugaeCode CodeOf(int stored);

    LangugaeCode CurrentLanguage() const { return _code; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The dictionary of `regionPostFix`, without rewriting the texts.
    void Load();
    // Loads and applies a language, nothing more.
    void Use(int code);
    LangugaeCode _code = LangugaeCode::LangugaeCode_en;
    std::shared_ptr<Localisation::TextSource> _source;
    std::shared_ptr<Localisation::Locale> _locale;
};

}  // namespace game
