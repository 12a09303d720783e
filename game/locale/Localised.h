#pragma once
// The texts of language-file keys. The localisation manager plugs in as the source; until
// one is there the source is empty, and callers either leave their texts as the scene set
// them or use the English text they pass.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Localisation {
public:
    using TextSource = std::function<std::optional<std::string>(std::string_view key)>;
    static inline TextSource source;

    // The text of a key; empty while there is no source or it has no text for the key.
    static std::optional<std::string> Text(std::string_view key) {
        return source ? source(key) : std::nullopt;
    }
};

std::string LocalisedOr(std::string_view key, std::string_view english);

}  // namespace game
