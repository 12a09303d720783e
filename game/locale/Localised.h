#pragma once
// The texts of language-file keys. The localisation manager plugs in as the text source, a
// service (engine::Services::Set<Localisation::TextSource>); until one is there, callers
// either leave their texts as the scene set them or use the English text they pass.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Services.h"

namespace game {

class Localisation {
public:
    using TextSource = std::function<std::optional<std::string>(std::string_view key)>;

    // The language shown, as the text source set it: the ICU locale whose plural rules and digits
    // the composed texts follow. English while nothing says otherwise.
    struct Locale {
        std::string icu = "en";
        std::string file;  // the language file the texts come from, as the log names it
    };

    // The text of a key; empty while there is no source or it has no text for the key.
    static std::optional<std::string> Text(std::string_view key) {
        const TextSource* source = engine::Services::Get<TextSource>();
        return source && *source ? (*source)(key) : std::nullopt;
    }
    static std::string_view LanguageFileName() {
        const Locale* locale = engine::Services::Get<Locale>();
        return locale ? std::string_view(locale->file) : std::string_view();
    }
    static std::string_view IcuLocale() {
        const Locale* locale = engine::Services::Get<Locale>();
        return locale ? std::string_view(locale->icu) : std::string_view("en");
    }
};

}  // namespace game
