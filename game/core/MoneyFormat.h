#pragma once
// Turns a cash amount into a short number and an English scale word, so that any double
// fits on a button: "1.23" + "million", "45" + "quadrillion". The words stay English in
// every language. Separators are always "." and ",", whatever the device's locale.
#include <map>
#include <string>
#include <string_view>

#include "game/core/MoneyDetail.h"

namespace game {

class MoneyFormat {
public:
    MoneyFormat() = delete;

    // Amounts whose leading digit is below 10^lowestScale get no scale word.
    static constexpr int lowestScale = 6;

    // Power of ten (0, 3, ..., 306) -> scale word. Keys 0 and 3 are in the table but never used.
    static const std::map<int, std::string_view>& Scales();
    // The word of one key of Scales, or an empty view when the key is not in the table.
    static std::string_view ScaleWord(int powerOfTen);

    static MoneyDetail GetNumberDetails(double money);
    // Parses a decimal number ("1234.5", "1.5E+16"); text that is not a number is logged and
    // formatted as 0.
    static MoneyDetail GetNumberDetails(std::string_view money);
    static MoneyDetail GetMoney(double unformatted) { return GetNumberDetails(unformatted); }

    // "$ " + number + " " + scale word; below one million the text ends in a blank.
    static std::string Default(double unformatted);
    // The same without the blank an empty scale word leaves ("$ 3,000"), for a text that goes
    // on after the amount.
    static std::string Trimmed(double unformatted);

    // Digits before the point of a general-format number text ("123.4" -> 3, "1E+15" -> 16).
    static int DigitCount(std::string_view sNum);
};

}  // namespace game
