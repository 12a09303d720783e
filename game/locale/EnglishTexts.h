#pragma once
// The English texts of the dialogs, by their language-file keys: the game's texts until the
// language files are read, and the fallback of a key that the current text source lacks.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The English text of a key; empty for a key that no dialog shows.
std::optional<std::string> EnglishText(std::string_view key);

// The text of a key from the text source, else its English text, else the key itself (so that
// a missing text shows as something a tester can report).
std::string LocalisedText(std::string_view key);

}  // namespace game
