// What the consent screen takes from the web as its privacy text, and how it shows it.
#include <gtest/gtest.h>

#include <string>

#include "game/services/Consent.h"

namespace game {
namespace {

struct TextCase {
    const char* name;
    // Raw bytes as fetched, so it may hold a byte order mark, a NUL or broken UTF-8.
    std::string text;
    bool shown;
};
class FetchedPrivacyText : public ::testing::TestWithParam<TextCase> {};

// WhyNotShown gives an empty string for a text that may be shown and a reason otherwise; the
// reason is printed when a row fails.
TEST_P(FetchedPrivacyText, IsShownOnlyWhenItIsPlainTextAndNoWebPage) {
    const std::string why = Consent::WhyNotShown(GetParam().text);
    EXPECT_EQ(why.empty(), GetParam().shown) << (why.empty() ? "shown" : why);
}

// The forbidden words count inside longer ones: "ahead" holds "head" and "divide" holds "div". A
// '<' is accepted when a blank or a digit follows, as in "a<5". For UTF-8, C0 AF is an overlong
// form of '/', ED A0 80 is the surrogate D800, and E3 81 lacks its third byte. The text with a NUL
// gives its length, 6 + 1 + 5 = 12, as it would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, FetchedPrivacyText,
    ::testing::Values(
        TextCase{"APlainText", "We count the levels you finish. Ads may be personalised.", true},
        TextCase{"LinesAndTabs", "First line\r\nSecond line\n\tThird", true},
        TextCase{"ComparisonsAndAmpersands", "3 < 4 & 5 > 2, Tom & Jerry, a<5", true},
        TextCase{"OtherScripts", "ゲームをもっと楽しくするために。 Données & vie privée. ภาษาไทย", true},
        TextCase{"AByteOrderMark", "\xEF\xBB\xBFWe count the levels you finish.", true},
        // The words of a web page, as they stand (case-sensitive).
        TextCase{"ElementInASentence", "Every element of your data stays here.", false},
        TextCase{"Head", "Go ahead and choose.", false}, TextCase{"Div", "We divide the data.", false},
        TextCase{"Script", "No script runs.", false},
        // Any markup, and entities.
        TextCase{"ATag", "Hello <b>there</b>", false}, TextCase{"AClosingTag", "text</p>", false},
        TextCase{"ADoctype", "<!DOCTYPE html>", false}, TextCase{"AComment", "<!-- note -->", false},
        TextCase{"AnXmlDeclaration", "<?xml version=\"1.0\"?>", false},
        TextCase{"ANamedEntity", "Fish &amp; chips", false}, TextCase{"ADecimalEntity", "&#60;", false},
        TextCase{"AHexEntity", "&#x3C;b&#x3E;", false},
        // Not text.
        TextCase{"Empty", "", false}, TextCase{"OnlyBlanks", " \n\t\r\n ", false},
        TextCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", false},
        TextCase{"OverTheSizeLimit", std::string(Consent::kMaxTextBytes + 1, 'a'), false},
        TextCase{"AtTheSizeLimit", std::string(Consent::kMaxTextBytes, 'a'), true},
        TextCase{"NotUtf8", "caf\xE9 cr\xE8me", false}, TextCase{"AnOverlongSlash", "a\xC0\xAF b", false},
        TextCase{"ASurrogate", "a\xED\xA0\x80 b", false}, TextCase{"ACutSequence", "abc\xE3\x81", false},
        TextCase{"ANulByte", std::string("before\0after", 12), false},
        TextCase{"AnEscape", "colour \x1B[31m red", false}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};
class PrivacyTextAsShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(PrivacyTextAsShown, KeepsItsWordsWithPlainLineEnds) {
    EXPECT_EQ(Consent::Shown(GetParam().text), GetParam().shown);
}

// A carriage return with a line feed gives one line end and a lone carriage return gives one too,
// so the second row has three lines and no empty one. A tab becomes a single blank, outer blanks
// and line ends go, and "{0}" stays as written because it is not taken for a placeholder.
INSTANTIATE_TEST_SUITE_P(
    Table, PrivacyTextAsShown,
    ::testing::Values(ShownCase{"AsItIs", "We count {0} levels.", "We count {0} levels."},
                      ShownCase{"WindowsLineEnds", "one\r\ntwo\rthree", "one\ntwo\nthree"},
                      ShownCase{"Tabs", "a\tb", "a b"},
                      ShownCase{"BlankLinesAround", "\n\n  text  \n\n", "text"},
                      ShownCase{"AByteOrderMark", "\xEF\xBB\xBFtext", "text"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
