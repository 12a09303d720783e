#pragma once
// One formatted cash amount, split into the parts a label or a button needs.
#include <string>
#include <utility>

namespace game {

struct MoneyDetail {
    MoneyDetail() = default;
    MoneyDetail(double number, std::string formattednumber, std::string scale)
        : Number(number), FormattedNumber(std::move(formattednumber)), Scale(std::move(scale)) {}

    double Number = 0.0;          // the amount that was formatted, unchanged
    std::string FormattedNumber;  // "1.23", "999,999", "0.50"
    std::string Scale;            // "million", ...; empty below one million

    bool operator==(const MoneyDetail&) const = default;
};

}  // namespace game
