#pragma once
// The English texts, read from the English language file: the game's texts until another
// language is chosen, and the fallback of a key that the current language lacks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/locale/MessageText.h"

namespace game {

// The English text of a key; empty for a key the English file does not hold, or while the file
// cannot be read (which is logged once per data folder).
std::optional<std::string> EnglishText(std::string_view key);
// Every key of the English file: the keys every language is held to.
std::vector<std::string> EnglishKeys();

// The text of a key from the text source, else its English text, else the key itself (so that
// a missing text shows as something a tester can report).
std::string LocalisedText(std::string_view key);

// The same, with `fallback` in place of the key: for the numbered names, whose record keeps the
// designer's name for a business the language files do not know yet.
std::string LocalisedTextOr(std::string_view key, std::string_view fallback);

// `pattern` filled as a message with the current language's plural rules: "{0}" to "{9}" take
// the arguments, a number argument picks its plural form. A placeholder without an argument
// stays as written: a slip in a language file shows on screen and breaks nothing.
std::string FillText(std::string_view pattern, const TextArgs& args);

// The text of a key with its placeholders filled. A language's pattern that cannot be read or
// filled gives way to the English one (said once per key in the log).
std::string LocalisedText(std::string_view key, const TextArgs& args);
// The same, with `fallback` as the pattern when no language has the key.
std::string LocalisedTextOr(std::string_view key, std::string_view fallback, const TextArgs& args);

}  // namespace game
