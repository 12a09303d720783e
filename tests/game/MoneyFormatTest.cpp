/*
 * Pins down how amounts of money become text, range by range and with the exact strings. One table
 * runs from zero to the largest double and goes through GetMoney for the parts and Default for the
 * joined display text. Further tests enter with text, which is parsed first, and check the digit
 * count and the table of scale words. An amount is rounded to 15 digits before its scale is
 * chosen, so one just below a scale can move up into it.
 */
#include "game/core/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/Debug.h"

namespace game {
namespace {

// One amount with the two pieces of its text. The scale is empty below a million and for
// infinities and NaN.
struct MoneyCase {
    const char* name;
    double amount;
    const char* number;
    const char* scale;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

// Cutting and rounding change with the range: 1234.56 is rounded to 1,235, while 1999999 is cut to
// 1.99 million. The largest double, about 1.79769e308, is 179.769 times 1e306 and is cut to
// 179.76.
const MoneyCase kMoneyCases[] = {
    // Below a thousand: two decimals unless they come out "00".
    {"Zero", 0.0, "0", ""},
    {"Half", 0.5, "0.50", ""},
    {"Whole", 12.0, "12", ""},
    {"OneDecimal", 12.5, "12.50", ""},
    {"TwoDecimals", 999.99, "999.99", ""},
    // Rounding is half away from zero on the 15-digit text, so doubles stored just below a
    // half still round up.
    {"HalfCentRoundsUp", 0.005, "0.01", ""},
    {"HalfCentOfOneRoundsUp", 1.005, "1.01", ""},
    {"BelowHalfCentIsZero", 0.004, "0", ""},
    {"CentsRoundToWholeOne", 0.995, "1", ""},
    {"CentsRoundToHundred", 99.995, "100", ""},
    {"CentsRoundToThousand", 999.995, "1,000", ""},
    {"JustBelowThousand", 999.999, "1,000", ""},
    // A thousand up to a million: whole numbers with separators.
    {"Thousand", 1000.0, "1,000", ""},
    {"ThousandRoundsHalfUp", 1234.56, "1,235", ""},
    {"ThousandRoundsDown", 1000.4, "1,000", ""},
    {"BelowMillion", 999999.0, "999,999", ""},
    {"RoundsUpToMillionWithoutScale", 999999.5, "1,000,000", ""},
    // Tiny amounts.
    {"Tiny", 1e-7, "0", ""},
    {"TinyWithFraction", 1.5e-7, "0", ""},
    {"SmallestDouble", 5e-324, "0", ""},
    // Millions up to 1e15: the digits are cut; one leading digit keeps ".00".
    {"Million", 1e6, "1.00", "million"},
    {"MillionCut", 1234567.0, "1.23", "million"},
    {"MillionNeverRoundsUp", 1999999.0, "1.99", "million"},
    {"TenMillion", 1e7, "10", "million"},
    {"HundredMillion", 1e8, "100", "million"},
    {"HundredMillionCut", 123456789.0, "123.45", "million"},
    {"JustBelowBillion", 999999999.0, "999.99", "million"},
    {"BelowBillionRoundedByText", 999999999.99999994, "1.00", "billion"},
    {"Billion", 1e9, "1.00", "billion"},
    {"Trillion", 1e12, "1.00", "trillion"},
    {"TrillionAndHalf", 1.5e12, "1.50", "trillion"},
    {"FifteenNines", 999999999999999.0, "999.99", "trillion"},
    // From 1e15 on the text has an exponent: ".00" is dropped even after one digit.
    {"BelowQuadrillionRoundedByText", 999999999999999.9, "1", "quadrillion"},
    {"Quadrillion", 1e15, "1", "quadrillion"},
    {"QuadrillionRoundedTo15Digits", 1.999999999999999e15, "2", "quadrillion"},
    {"QuadrillionCutToZeroCents", 1.001e15, "1", "quadrillion"},
    {"QuadrillionAndHalf", 1.5e15, "1.50", "quadrillion"},
    {"TensOfQuadrillions", 2.345678e16, "23.45", "quadrillion"},
    {"HundredsPaddedWithZeros", 1.2e17, "120", "quadrillion"},
    {"Quintillion", 1e18, "1", "quintillion"},
    {"Vigintillion", 1e63, "1", "vigintillion"},
    {"Centillion", 1e303, "1", "centillion"},
    {"Uncentillion", 1e306, "1", "uncentillion"},
    {"Pow308", 1e308, "100", "uncentillion"},
    {"LargestDouble", std::numeric_limits<double>::max(), "179.76", "uncentillion"},
    // Not expected on screen, but must read sensibly.
    {"NegativeCents", -0.5, "-0.50", ""},
    {"NegativeWhole", -12.0, "-12", ""},
    {"NegativeThousands", -1234.56, "-1,235", ""},
    {"NegativeMillion", -1234567.0, "-1.23", "million"},
    {"NegativeQuadrillion", -1e15, "-1", "quadrillion"},
    {"NegativeRoundsToZero", -0.001, "0", ""},
    {"NegativeZero", -0.0, "0", ""},
    {"Infinity", kInf, "\u221e", ""},
    {"NegativeInfinity", -kInf, "-\u221e", ""},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "NaN", ""},
};

class MoneyFormatCases : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormatCases, PartsAndDisplayText) {
    const MoneyCase& c = GetParam();
    const MoneyDetail detail = MoneyFormat::GetMoney(c.amount);
    EXPECT_EQ(detail.FormattedNumber, c.number);
    EXPECT_EQ(detail.Scale, c.scale);
    // NaN compares unequal even to itself, so it needs a check of its own.
    if (std::isnan(c.amount)) {
        EXPECT_TRUE(std::isnan(detail.Number));
    } else {
        // The amount itself must come through unrounded, even where its text reads 0.
        EXPECT_EQ(detail.Number, c.amount);
        // -0.0 == 0.0 holds, so the sign bit is compared too: the number keeps its sign although
        // the text drops it.
        EXPECT_EQ(std::signbit(detail.Number), std::signbit(c.amount));
    }
    // Below a million the display text ends in the blank before the (empty) scale word.
    EXPECT_EQ(MoneyFormat::Default(c.amount), std::string("$ ") + c.number + " " + c.scale);
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFormatCases, ::testing::ValuesIn(kMoneyCases),
                         [](const ::testing::TestParamInfo<MoneyCase>& info) { return info.param.name; });

// Surrounding blanks, a leading plus and an exponent are accepted. 1.5E+16 is 15 times 1e15 and so
// reads 15 quadrillion.
TEST(MoneyFormat, ParsesTextBeforeFormatting) {
    struct TextCase {
        const char* text;
        double number;
        const char* formatted;
        const char* scale;
    };
    const TextCase cases[] = {
        {"1234567", 1234567.0, "1.23", "million"},
        {" 1.5E+16 ", 1.5e16, "15", "quadrillion"},
        {"+12.5", 12.5, "12.50", ""},
        {"-0.5", -0.5, "-0.50", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view(c.text)),
                  MoneyDetail(c.number, c.formatted, c.scale));
    }
}

// The whole text has to be a number: trailing letters, separators and a second sign are refused.
// Formatted text such as 1,234 can therefore not be fed back in.
TEST(MoneyFormat, TextThatIsNotANumberIsLoggedAndShownAsZero) {
    for (const char* text : {"", "abc", "12abc", "1,234", "+-3"}) {
        SCOPED_TRACE(text);
        // A new capture for each text, so the message about one cannot satisfy the check for the
        // next.
        engine::LogCapture log;
        EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view(text)), MoneyDetail(0.0, "0", ""));
        EXPECT_TRUE(log.Contains("is not a number"));
    }
}

// Counts the digits before the decimal point as if the exponent were written out: 1.5E+16 gives 16
// + 1 = 17, and 999999.5 gives 6.
TEST(MoneyFormat, DigitCount) {
    struct DigitCase {
        const char* text;
        int digits;
    };
    const DigitCase cases[] = {
        {"0", 1},
        {"12", 2},
        {"123.45", 3},
        {"999999.5", 6},
        {"1E+15", 16},
        {"1.5E+16", 17},
        {"1.79769313486232E+308", 309},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MoneyFormat::DigitCount(c.text), c.digits);
    }
}

// Keys from 0 to 306 in steps of 3 make 306 / 3 + 1 = 103 entries.
TEST(MoneyFormat, ScaleTableCoversEveryThirdPowerUpTo306) {
    const auto& scales = MoneyFormat::Scales();
    ASSERT_EQ(scales.size(), 103u);
    EXPECT_EQ(scales.begin()->first, 0);
    EXPECT_EQ(scales.rbegin()->first, 306);
    std::set<std::string_view> words;
    // Relies on the table being walked in ascending key order; a gap or an extra key shows up as a
    // mismatch at its place.
    int expectedKey = 0;
    for (const auto& [key, word] : scales) {
        EXPECT_EQ(key, expectedKey);
        EXPECT_EQ(MoneyFormat::ScaleWord(key), word);
        // insert reports false for a word it already holds, so no two powers can share one.
        EXPECT_TRUE(words.insert(word).second) << "repeated word " << word;
        expectedKey += 3;
    }
    // The table has words for 0 and 3 although formatted amounts below a million show none.
    EXPECT_EQ(scales.at(0), "hundred");
    EXPECT_EQ(scales.at(3), "thousand");
    EXPECT_EQ(scales.at(6), "million");
    EXPECT_EQ(scales.at(15), "quadrillion");
    EXPECT_EQ(scales.at(63), "vigintillion");
    EXPECT_EQ(scales.at(303), "centillion");
    // A power that is not a key gives an empty word, be it between two keys, above the last one or
    // negative.
    EXPECT_EQ(MoneyFormat::ScaleWord(7), "");
    EXPECT_EQ(MoneyFormat::ScaleWord(309), "");
    EXPECT_EQ(MoneyFormat::ScaleWord(-3), "");
}

}  // namespace
}  // namespace game
