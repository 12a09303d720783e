#pragma once
// The English texts, read from the English language file: the game's texts until another
// language is chosen, and the fallback of a key that the current language lacks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The English text of a key; empty for a key the English file does not hold, or while the file
// cannot be read (which is logged once per data folder).
std::optional<std::string> EnglishText(std::string_view key);

// The text of a key from the text source, else its English text, else the key itself (so that
// a missing text shows as something a tester can report).
std::string LocalisedText(std::string_view key);

// The same, with `fallback` in place of the key: for the numbered names, whose record keeps the
// designer's name for a business the language files do not know yet.
std::string LocalisedTextOr(std::string_view key, std::string_view fallback);

// `pattern` with "{0}" to "{9}" replaced by the arguments. A placeholder without an argument
// stays as written: a slip in a language file shows on screen and breaks nothing.
std::string FillText(std::string_view pattern, const std::vector<std::string>& args);

// The text of a key with its placeholders filled.
std::string LocalisedText(std::string_view key, const std::vector<std::string>& args);

}  // namespace game
