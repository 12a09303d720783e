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

    // The text of a key; empty while there is no source or it has no text for the key.
    static std::optional<std::string> Text(std::string_view key) {
        const TextSource* source = engine::Services::Get<TextSource>();
        return source && *source ? (*source)(key) : std::nullopt;
    }
};

}  // namespace game
