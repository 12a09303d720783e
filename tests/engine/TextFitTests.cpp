// Fitting labels into boxes with the fixed-width measure: every character (a Thai mark too)
// 0.6 of the size wide (0.7 in bold), lines 1.2 of the size apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "engine/GameObject.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextFit.h"

using namespace engine;

namespace {

struct FitCase {
    const char* name;
    const char* text;
    // Box and fitted size are in window pixels, while size and minSize are in the label's own
    // units; scale turns the latter into the former. A label size of 22 at scale 0.5 is therefore
    // expected as 11.
    Vec2 box;
    float scale;
    float size, minSize;  // minSize 0: not best-fit
    bool wrap;
    float fitted;
    const char* lines;
    bool fits;
};

class TextFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitting, TakesTheLargestSizeThatFitsAndBreaksWhereItsLanguageDoes) {
    const FitCase& c = GetParam();
    enginetest::TestWorld t;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    text->SetText(c.text);
    text->SetFontSize(c.size);
    text->SetBestFit(c.minSize > 0.0f, c.minSize);
    text->SetWrap(c.wrap);
    std::string laidOut;
    const TextLayout l = FitText(*text, c.box, c.scale, FixedWidthMeasure{}, &laidOut);
    EXPECT_FLOAT_EQ(l.size, c.fitted);
    EXPECT_EQ(laidOut, c.lines);
    EXPECT_EQ(l.fits, c.fits);
}

const FitCase kFitCases[] = {
    {"FitsAtItsOwnSize", "Collect", {200, 40}, 1.0f, 28, 18, false, 28, "Collect", true},
    // 18 characters: 10.8 pixels each at 18, so 22 is the largest size under 240.
    {"ShrinksToTheBoxWidth",
     "$ 128.90 nonillion",
     {240, 36},
     1.0f,
     28,
     18,
     false,
     22,
     "$ 128.90 nonillion",
     true},
    {"ShrinksInWindowPixels",
     "$ 128.90 nonillion",
     {120, 18},
     0.5f,
     28,
     18,
     false,
     11,
     "$ 128.90 nonillion",
     true},
    {"WrapsBeforeItShrinks", "$ 1.00 million", {120, 60}, 1.0f, 20, 12, true, 20, "$ 1.00\nmillion", true},
    // One line would need 13.6 pixels per size pixel; two lines fit from 20 down.
    {"WrapsAndShrinks",
     "$ 888.88 quattuorquinquagintillion",
     {300, 60},
     1.0f,
     28,
     18,
     true,
     20,
     "$ 888.88\nquattuorquinquagintillion",
     true},
    {"NoRoomAtTheMinimumSaysSo",
     "$ 888.88 quattuorquinquagintillion",
     {240, 48},
     1.0f,
     28,
     18,
     true,
     18,
     "$ 888.88\nquattuorquinquagintil\u2026",
     false},
    {"TooManyLinesForTheHeightShrink",
     "one two three",
     {100, 40},
     1.0f,
     20,
     8,
     true,
     16,
     "one two\nthree",
     true},
    // Too wide even so: cut to its box with an ellipsis, never drawn past it.
    {"WithoutBestFitTheSizeStaysAndTheTextIsCut",
     "$ 128.90 nonillion",
     {100, 36},
     1.0f,
     28,
     0,
     false,
     28,
     "$ 12\u2026",
     false},
    {"ALongWordKeepsALineOfItsOwn",
     "a quattuorquinquagintillion b",
     {60, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "a\nquattuorq\u2026\nb",
     false},
    {"ALongNameIsCutAtItsMinimum",
     "Honey Apiary and Bakery",
     {120, 40},
     1.0f,
     28,
     18,
     false,
     18,
     "Honey Apia\u2026",
     false},
    // Lines beyond the box's height go; the last line that stays says there is more.
    {"LinesBeyondTheHeightGoWithAnEllipsis",
     "one two three four five six",
     {60, 30},
     1.0f,
     10,
     0,
     true,
     10,
     "one two\nthree fou\u2026",
     false},
    {"LineBreaksAreKept", "Level 1\nProfit", {300, 100}, 1.0f, 20, 0, false, 20, "Level 1\nProfit", true},
    // The money format ends an amount below a million in a blank: it takes no line of its own.
    {"ATrailingBlankTakesNoLine", "$ 5 ", {18, 12}, 1.0f, 10, 0, true, 10, "$ 5", true},
    {"BlanksInARowBreakAsOne", "one  two", {18, 24}, 1.0f, 10, 0, true, 10, "one\ntwo", true},
    // Each language breaks where it breaks lines: Japanese between its letters, but never before
    // a length mark, a small kana or a full stop; Thai between words; Korean at its blanks only;
    // English also after a hyphen.
    {"JapaneseBreaksBetweenLetters",
     "お金を集める",
     {24, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "お金を集\nめる",
     true},
    {"JapaneseKeepsALengthMarkWithItsLetter",
     "コレクター",
     {24, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "コレク\nター",
     true},
    {"JapaneseKeepsASmallKanaWithItsLetter",
     "マネージャー",
     {30, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "マネー\nジャー",
     true},
    {"JapaneseNeverStartsALineWithAFullStop",
     "集めた。次へ",
     {18, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "集め\nた。次\nへ",
     true},
    {"ThaiBreaksBetweenWords", "จ้างผู้จัดการเพิ่ม", {48, 200}, 1.0f, 10, 0, true, 10, "จ้างผู้\nจัดการ\nเพิ่ม", true},
    {"KoreanBreaksAtBlanksOnly",
     "매니저를 고용하세요",
     {36, 200},
     1.0f,
     10,
     0,
     true,
     10,
     "매니저를\n고용하세요",
     true},
    // A best-fit label too long for one line at its smallest takes two where its box has room for
    // them, and is cut where it has not.
    {"ABestFitLabelTakesMoreLinesWhereItsBoxHasRoom",
     "Comprar x1",
     {80, 60},
     1.0f,
     20,
     18,
     false,
     19,
     "Comprar\nx1",
     true},
    {"ABestFitLabelWithoutRoomForTwoLinesIsCut",
     "Comprar x1",
     {80, 40},
     1.0f,
     20,
     18,
     false,
     18,
     "Compra\u2026",
     false},
    // A tenth below its smallest rather than cut: 18 characters need 194 pixels at 18, 183 at 17.
    {"ALabelAFewPixelsTooLongGoesATenthSmaller",
     "Baies plus sucrées",
     {184, 30},
     1.0f,
     20,
     18,
     false,
     17,
     "Baies plus sucrées",
     true},
    {"AHyphenMayEndALine", "Hot-dog stand", {36, 200}, 1.0f, 10, 0, true, 10, "Hot-\ndog\nstand", true},
};

INSTANTIATE_TEST_SUITE_P(Labels, TextFitting, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A script whose letters reach further up and down than Latin ones: its lines are half as tall
// again (any letter beyond ASCII counts).
class TallScriptMeasure final : public TextMeasure {
public:
    float LineWidth(std::string_view line, float size, bool bold) const override {
        return FixedWidthMeasure{}.LineWidth(line, size, bold);
    }
    float LineSkip(float size, bool bold) const override { return FixedWidthMeasure{}.LineSkip(size, bold); }
    float TextLineSkip(std::string_view text, float size, bool bold) const override {
        const bool tall = std::any_of(text.begin(), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        return LineSkip(size, bold) * (tall ? 1.5f : 1.0f);
    }
};

struct TallCase {
    const char* name;
    const char* text;
    float size, minSize;  // minSize 0: not best-fit
    Vec2 box;
    float fitted;
    bool fits;
};

class TallScripts : public ::testing::TestWithParam<TallCase> {};

// One line always has room for a Latin line of its size, whatever its box; a taller line must
// fit the box, going smaller than the label's smallest size, by a quarter at most.
TEST_P(TallScripts, FitTheirBoxInHeight) {
    const TallCase& c = GetParam();
    enginetest::TestWorld t;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    text->SetText(c.text);
    text->SetFontSize(c.size);
    text->SetBestFit(c.minSize > 0.0f, c.minSize);
    const TextLayout l = FitText(*text, c.box, 1.0f, TallScriptMeasure{});
    EXPECT_FLOAT_EQ(l.size, c.fitted);
    EXPECT_EQ(l.fits, c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TallScripts,
    ::testing::Values(
        // 20 makes a line of 36 in a box of 30: 16 is the largest that fits (28.8).
        TallCase{"ATallLineShrinksToItsBox", "\u0E01\u0E01\u0E01\u0E01", 20, 0, {200, 30}, 16, true},
        TallCase{"ABestFitOneGoesBelowItsMinimum", "\u0E01\u0E01\u0E01\u0E01", 20, 18, {200, 30}, 16, true},
        TallCase{"ALatinLineKeepsItsSizeInALowBox", "abcd", 20, 0, {200, 10}, 20, true},
        // A quarter smaller at most: 15 still makes a line of 27 in a box of 20.
        TallCase{"NoMoreThanAQuarterSmaller", "\u0E01\u0E01\u0E01\u0E01", 20, 0, {200, 20}, 15, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Real fonts measure in fractions of a pixel: a line that runs over its width by less than
// half a pixel is drawn inside it once rounded, so it stays on one line; more breaks it.
class FractionalMeasure final : public TextMeasure {
public:
    explicit FractionalMeasure(float perCharacter) : _perCharacter(perCharacter) {}
    float LineWidth(std::string_view line, float, bool) const override {
        return static_cast<float>(line.size()) * _perCharacter;
    }
    float LineSkip(float size, bool) const override { return size * 1.2f; }

private:
    float _perCharacter;
};

struct SlackCase {
    const char* name;
    float perCharacter;  // "ab cd" is five characters
    const char* lines;
};

class LineBreakSlack : public ::testing::TestWithParam<SlackCase> {};

TEST_P(LineBreakSlack, AFractionOfAPixelOverTheWidthKeepsTheLine) {
    const SlackCase& c = GetParam();
    std::string out;
    const TextLayout l = BreakLines("ab cd", 10.0f, false, 50.0f, FractionalMeasure{c.perCharacter}, &out);
    EXPECT_EQ(out, c.lines);
    EXPECT_EQ(l.lines, out.find('\n') == std::string::npos ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, LineBreakSlack,
                         ::testing::Values(SlackCase{"Exactly", 10.0f, "ab cd"},
                                           SlackCase{"AQuarterPixelOver", 10.05f, "ab cd"},
                                           SlackCase{"JustUnderHalfAPixelOver", 10.09f, "ab cd"},
                                           SlackCase{"OverHalfAPixel", 10.12f, "ab\ncd"},
                                           SlackCase{"APixelOver", 10.2f, "ab\ncd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A measure that counts the characters it was asked about: the work of fitting a text.
class CountingMeasure final : public TextMeasure {
public:
    mutable size_t measured = 0;
    float LineWidth(std::string_view line, float size, bool bold) const override {
        measured += line.size();
        return FixedWidthMeasure{}.LineWidth(line, size, bold);
    }
    float LineSkip(float size, bool bold) const override { return FixedWidthMeasure{}.LineSkip(size, bold); }
};

// A name of any length (a hostile save's) is laid out in about the work of what its box
// shows, and what is drawn is no larger than the box.
struct HugeCase {
    const char* name;
    size_t characters;
    bool wrap;
    bool spaces;
};

class HugeTexts : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeTexts, AreCutToTheirBoxInBoundedWork) {
    const HugeCase& c = GetParam();
    enginetest::TestWorld t;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    std::string huge;
    huge.reserve(c.characters);
    while (huge.size() < c.characters) huge += c.spaces ? "word " : "wordwordwo";
    huge.resize(c.characters);
    text->SetText(huge);
    text->SetFontSize(28);
    text->SetBestFit(true, 24);
    text->SetWrap(c.wrap);
    CountingMeasure measure;
    std::string laidOut;
    const engine::Vec2 box{400, 80};
    const TextLayout l = FitText(*text, box, 1.0f, measure, &laidOut);
    EXPECT_FALSE(l.fits);
    EXPECT_LE(l.width, box.x + 0.5f);
    EXPECT_LE(l.lines > 1 ? l.height : 0.0f, box.y + 0.5f);
    EXPECT_LT(laidOut.size(), 200u);
    EXPECT_EQ(laidOut.substr(laidOut.size() - 3), "\u2026");
    EXPECT_LT(measure.measured, 200000u) << "measured " << measure.measured << " characters";
}

INSTANTIATE_TEST_SUITE_P(Lengths, HugeTexts,
                         ::testing::Values(HugeCase{"TwoThousandWords", 2000, false, true},
                                           HugeCase{"AHundredThousandWords", 100000, false, true},
                                           HugeCase{"AHundredThousandWrapped", 100000, true, true},
                                           HugeCase{"AHundredThousandInOneWord", 100000, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFitting, ABoldLabelTooWideAtItsMinimumIsDrawnRegular) {
    enginetest::TestWorld t;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    text->SetText("quattuorquinquagintillion");  // 25 characters
    text->SetFontSize(28);
    text->SetBold(true);
    text->SetBestFit(true, 18);
    // Bold needs 315 pixels at 18, regular 270.
    const TextLayout narrow = FitText(*text, {280, 40}, 1.0f, FixedWidthMeasure{});
    EXPECT_TRUE(narrow.fits);
    EXPECT_FALSE(narrow.bold);
    // Regular at 19 would be 285 wide, over the 280 of the box, so dropping the bold does not let
    // the label grow past its minimum.
    EXPECT_FLOAT_EQ(narrow.size, 18);
    const TextLayout wide = FitText(*text, {400, 40}, 1.0f, FixedWidthMeasure{});
    EXPECT_TRUE(wide.bold) << "bold while it fits";
    // Bold at 22 is 385 wide and at 23 would be 402.5, so 22 is the largest size under 400.
    EXPECT_FLOAT_EQ(wide.size, 22);
}

TEST(TextFitting, ChangingTheFitIsAChangeOfTheLabel) {
    enginetest::TestWorld t;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    // The version only has to rise when something changes, so the test compares it with an earlier
    // reading rather than a fixed number.
    const uint64_t before = text->version();
    text->SetBestFit(true, 18);
    EXPECT_GT(text->version(), before);
    const uint64_t after = text->version();
    // Setting the same values again must not count as a change, or whoever compares versions would
    // see a new label each time.
    text->SetBestFit(true, 18);
    EXPECT_EQ(text->version(), after);
}

}  // namespace
