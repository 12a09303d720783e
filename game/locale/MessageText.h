#pragma once
// Composed texts: a language file's pattern filled as an ICU message, so that a count picks the
// plural form of the language shown ("{0, plural, one {# Gem} other {# Gems}}").
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// One value of a composed text: a text as it stands, or a number, which the message formats in
// the language's digits and whose count chooses the plural form.
class TextArg {
public:
    TextArg(std::string text) : _value(std::move(text)) {}  // NOLINT: implicit on purpose
    TextArg(std::string_view text) : _value(std::string(text)) {}
    TextArg(const char* text) : _value(std::string(text)) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TextArg(T count)
        : _value(static_cast<int64_t>(count)) {}
    TextArg(double number) : _value(number) {}

    const std::variant<std::string, int64_t, double>& Value() const { return _value; }
    // The value as plain text ("12", "1.5"): what a pattern that cannot be read shows.
    std::string Plain() const;

private:
    std::variant<std::string, int64_t, double> _value;
};

using TextArgs = std::vector<TextArg>;

struct ComposedText {
    std::string text;
    bool ok = true;
    std::string error;  // why the pattern could not be read or filled
};

class MessageText {
public:
    // `pattern` filled with the rules of the ICU locale `locale` ("en", "de", "ja"). A pattern
    // without braces or apostrophes comes back as it stands, without ICU. An argument the
    // pattern names but is not given shows as written ("{2}").
    static ComposedText Compose(std::string_view pattern, const TextArgs& args, std::string_view locale);
    // Whether a pattern reads as a message; `error` says why not.
    static bool Parses(std::string_view pattern, std::string_view locale, std::string* error = nullptr);
    // "{0}" to "{9}" replaced by the arguments' plain texts, nothing else read: the last resort
    // for a pattern that ICU refuses.
    static std::string Substitute(std::string_view pattern, const TextArgs& args);
    // Forgets the parsed patterns (they are kept per language and pattern).
    static void ClearCache();
};

}  // namespace game
