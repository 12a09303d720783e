// Composed texts: a count picks its language's plural form, a slip in a pattern shows as
// written and breaks nothing.
#include "game/locale/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

struct Composed {
    const char* name;
    const char* pattern;
    const char* locale;
    TextArgs args;
    std::string text;
    bool ok = true;
};

void PrintTo(const Composed& c, std::ostream* os) {
    *os << c.name;
}

class MessageTexts : public ::testing::TestWithParam<Composed> {};

TEST_P(MessageTexts, ComposeAsTheLanguageCounts) {
    const Composed& c = GetParam();
    const ComposedText r = MessageText::Compose(c.pattern, c.args, c.locale);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.ok, c.ok) << r.error;
}

constexpr const char* kRussian =
    "{0, plural, one {# кристалл} few {# кристалла} many {# кристаллов} other {# кристалла}}";
constexpr const char* kEnglish = "{0, plural, one {Hire # manager} other {Hire # managers}}";

INSTANTIATE_TEST_SUITE_P(
    Table, MessageTexts,
    ::testing::Values(Composed{"EnglishOne", kEnglish, "en", {1}, "Hire 1 manager"},
                      Composed{"EnglishMany", kEnglish, "en", {5}, "Hire 5 managers"},
                      Composed{"EnglishZero", kEnglish, "en", {0}, "Hire 0 managers"},
                      Composed{"EnglishThousands", kEnglish, "en", {1500}, "Hire 1,500 managers"},
                      Composed{"RussianOne", kRussian, "ru", {21}, "21 кристалл"},
                      Composed{"RussianFew", kRussian, "ru", {3}, "3 кристалла"},
                      Composed{"RussianMany", kRussian, "ru", {11}, "11 кристаллов"},
                      Composed{
                          "GermanOne", "{0, plural, one {# Juwel} other {# Juwelen}}", "de", {1}, "1 Juwel"},
                      Composed{"JapaneseHasOneForm", "{0, plural, other {#個}}", "ja", {1}, "1個"},
                      Composed{"TextsAndNumbers", "{1} of {0}", "en", {"Bea", 3}, "3 of Bea"},
                      Composed{"NoBraces", "Don't miss them!", "en", {}, "Don't miss them!"},
                      Composed{"AnApostropheBeforeABrace", "l''{0}", "fr", {"x"}, "l'x"},
                      Composed{"AQuotedBrace", "'{0}' stays", "en", {"x"}, "{0} stays"},
                      Composed{"AMissingValueShowsAsWritten", "{0} and {1}", "en", {"a"}, "a and {1}"},
                      // What ICU refuses shows as written, with the values it can place.
                      Composed{"UnmatchedBraces", "{0} {", "en", {"a"}, "a {", false},
                      Composed{"ACountThatIsAText", kEnglish, "en", {"1"}, kEnglish, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
