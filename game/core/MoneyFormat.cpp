#include "game/core/MoneyFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Debug.h"

namespace game {

namespace {

// Scale word of every third power of ten, 10^0 up to 10^306, in key order.
// clang-format off
constexpr std::array<std::string_view, 103> kScaleWords = {
    "hundred", "thousand", "million", "billion", "trillion", "quadrillion", "quintillion", "sextillion",
    "septillion", "octillion", "nonillion", "decillion", "undecillion", "duodecillion", "tredecillion",
    "quattuordecillion", "quindecillion", "sexdecillion", "septendecillion", "octodecillion",
    "novemdecillion", "vigintillion", "unvigintillion", "duovigintillion", "tresvigintillion",
    "quattuorvigintillion", "quinvigintillion", "sexvigintillion", "septenvigintillion", "octovigintillion",
    "novemvigintillion", "trigintillion", "untrigintillion", "duotrigintillion", "tretrigintillion",
    "quattuortrigintillion", "quintrigintillion", "sextrigintillion", "septentrigintillion",
    "octotrigintillion", "novemtrigintillion", "quadragintillion", "unquadragintillion",
    "duoquadragintillion", "trequadragintillion", "quattuorquadragintillion", "quinquadragintillion",
    "sexquadragintillion", "septquadragintillion", "octoquadragintillion", "novemquadragintillion",
    "quinquagintillion", "unquinquagintillion", "duoquinquagintillion", "trequinquagintillion",
    "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion", "septquinquagintillion",
    "octoquinquagintillion", "novemquinquagintillion", "sexagintillion", "unsexagintillion",
    "duosexagintillion", "tresexagintillion", "quattuorsexagintillion", "quinsexagintillion",
    "sexsexagintillion", "septsexagintillion", "octosexagintillion", "novemsexagintillion",
    "septuagintillion", "unseptuagintillion", "duoseptuagintillion", "treseptuagintillion",
    "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion", "septseptuagintillion",
    "octoseptuagintillion", "novemseptuagintillion", "octogintillion", "unoctogintillion",
    "duooctogintillion", "treoctogintillion", "quattuoroctogintillion", "quinoctogintillion",
    "sexoctogintillion", "septoctogintillion", "octooctogintillion", "novemoctogintillion", "nonagintillion",
    "unnonagintillion", "duononagintillion", "trenonagintillion", "quattuornonagintillion",
    "quinnonagintillion", "sexnonagintillion", "septnonagintillion", "octononagintillion",
    "novemnonagintillion", "centillion", "uncentillion",
};
// clang-format on

constexpr int kSignificantDigits = 15;

// The amount as the 15 significant digits that the general number text shows, and the power
// of ten of the first one.
struct Digits {
    char d[kSignificantDigits];
    int exp;
};

Digits SignificantDigits(double x) {
    // Scientific form with 14 decimals: "d.dddddddddddddde+XX", correctly rounded.
    char buf[32];
    const char* end =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, kSignificantDigits - 1).ptr;
    Digits g;
    g.d[0] = buf[0];
    std::memcpy(g.d + 1, buf + 2, kSignificantDigits - 1);
    const char* p = buf + kSignificantDigits + 2;  // the exponent's sign
    const bool negative = *p++ == '-';
    int e = 0;
    while (p < end) e = e * 10 + (*p++ - '0');
    g.exp = negative ? -e : e;
    return g;
}

// The amount times 10^decimals as a whole number, rounded half away from zero on its 15
// significant digits (so 999.995 rounds up although its double lies just below).
// Only used for amounts below one million, so the result is small.
uint64_t RoundScaled(const Digits& g, int decimals) {
    const int kept = g.exp + 1 + decimals;  // digits at or above the last one kept
    if (kept < 0) return 0;
    if (kept == 0) return g.d[0] >= '5' ? 1 : 0;
    uint64_t n = 0;
    for (int i = 0; i < std::min(kept, kSignificantDigits); ++i)
        n = n * 10 + static_cast<uint64_t>(g.d[i] - '0');
    if (kept < kSignificantDigits) {
        if (g.d[kept] >= '5') ++n;
    } else {
        for (int i = kSignificantDigits; i < kept; ++i) n *= 10;
    }
    return n;
}

char* WriteGrouped(char* p, uint64_t v) {
    char rev[24];
    int n = 0;
    do {
        rev[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = n - 1; i >= 0; --i) {
        *p++ = rev[i];
        if (i > 0 && i % 3 == 0) *p++ = ',';
    }
    return p;
}

// The two parts of a formatted amount, without touching the heap.
struct Parts {
    char number[32];
    size_t length = 0;
    std::string_view scale;

    std::string_view Number() const { return {number, length}; }
};

// Number text and scale word of a finite amount of at least 0.
char* FormatMagnitude(double x, char* p, std::string_view& scale) {
    const Digits g = SignificantDigits(x);
    // The leading digit's power of ten. The general text of an amount below 1e-5 is written
    // with "E-", whose digit count is meaningless, but such amounts show "0" either way.
    const int d = std::max(g.exp, 0);
    if (d < MoneyFormat::lowestScale) {
        if (d < 3) {
            const uint64_t cents = RoundScaled(g, 2);
            if (cents % 100 != 0) {
                p = WriteGrouped(p, cents / 100);
                *p++ = '.';
                *p++ = static_cast<char>('0' + cents % 100 / 10);
                *p++ = static_cast<char>('0' + cents % 10);
                return p;
            }
        }
        return WriteGrouped(p, RoundScaled(g, 0));
    }
    // From one million on the digits are cut, never rounded.
    scale = kScaleWords[static_cast<size_t>(d / 3)];
    const int r = d % 3;
    std::memcpy(p, g.d, static_cast<size_t>(r + 1));
    p += r + 1;
    const bool zeroCents = g.d[r + 1] == '0' && g.d[r + 2] == '0';
    // Below 1e15 (plain general text) a single leading digit keeps its ".00": 1.00 million.
    // From 1e15 on (exponent text) it is dropped: 1 quadrillion.
    const bool plainText = g.exp < kSignificantDigits;
    if (!zeroCents || (plainText && r == 0)) {
        *p++ = '.';
        *p++ = g.d[r + 1];
        *p++ = g.d[r + 2];
    }
    return p;
}

void Format(double money, Parts& out) {
    char* p = out.number;
    if (std::isnan(money)) {
        std::memcpy(p, "NaN", 3);
        out.length = 3;
        return;
    }
    // The game never shows negative or infinite cash; if it happens, show something readable.
    const bool negative = money < 0;
    if (negative) *p++ = '-';
    if (std::isinf(money)) {
        constexpr std::string_view infinity = "\u221e";
        std::memcpy(p, infinity.data(), infinity.size());
        p += infinity.size();
    } else {
        p = FormatMagnitude(std::fabs(money), p, out.scale);
    }
    out.length = static_cast<size_t>(p - out.number);
    if (negative && out.Number() == "-0") {
        // A tiny debt rounds to nothing; no sign on a zero.
        out.number[0] = '0';
        out.length = 1;
    }
}

}  // namespace

const std::map<int, std::string_view>& MoneyFormat::Scales() {
    static const std::map<int, std::string_view> scales = [] {
        std::map<int, std::string_view> m;
        for (size_t i = 0; i < kScaleWords.size(); ++i) m.emplace(static_cast<int>(i * 3), kScaleWords[i]);
        return m;
    }();
    return scales;
}

std::string_view MoneyFormat::ScaleWord(int powerOfTen) {
    if (powerOfTen < 0 || powerOfTen % 3 != 0) return {};
    const auto index = static_cast<size_t>(powerOfTen / 3);
    return index < kScaleWords.size() ? kScaleWords[index] : std::string_view{};
}

MoneyDetail MoneyFormat::GetNumberDetails(double money) {
    Parts parts;
    Format(money, parts);
    return MoneyDetail(money, std::string(parts.Number()), std::string(parts.scale));
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
    std::string_view text = money;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a leading "-" but not a leading "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
        engine::Debug::LogWarning("MoneyFormat: \"{}\" is not a number; shown as 0", money);
        value = 0.0;
    }
    return GetNumberDetails(value);
}

std::string MoneyFormat::Default(double unformatted) {
    Parts parts;
    Format(unformatted, parts);
    std::string text;
    text.reserve(2 + parts.length + 1 + parts.scale.size());
    text.append("$ ").append(parts.Number()).append(" ").append(parts.scale);
    return text;
}

int MoneyFormat::DigitCount(std::string_view sNum) {
    const size_t plus = sNum.find('+');
    if (plus != std::string_view::npos && plus > 0) {
        int exponent = 0;
        std::from_chars(sNum.data() + plus + 1, sNum.data() + sNum.size(), exponent);
        return exponent + 1;
    }
    return static_cast<int>(std::min(sNum.find('.'), sNum.size()));
}

std::string MoneyFormat::Trimmed(double unformatted) {
    std::string text = Default(unformatted);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace game
