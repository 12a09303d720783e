#include "engine/widgets/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

#include "engine/widgets/Text.h"

namespace engine {
namespace {

size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A box edge of a fraction of a pixel must not refuse a text that the rounding drew inside it.
constexpr float kSlack = 0.5f;

// What a text too large for its box ends in, where it is cut.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// No glyph of the fonts is narrower than this share of the size on average over a line: a text
// is cut, before anything is measured, to what its box could show at that, so that a text of
// any length (a hostile save's name) costs about what the box shows.
constexpr float kNarrowestGlyph = 0.2f;
// How much smaller than a label's smallest size a script with taller lines may be drawn.
constexpr float kTallScriptShrink = 0.75f;
// How much smaller than its smallest size a best-fit label may go rather than be cut.
constexpr float kSqueeze = 0.9f;
// What a box without a size (nothing to fit) shows at most.
constexpr size_t kUnboxedCodePoints = 2000;

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` code points of `s` (all of it when shorter).
std::string_view FirstCodePoints(std::string_view s, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        if (seen == count) return s.substr(0, i);
        ++seen;
    }
    return s;
}

// The longest start of `line` that, with the ellipsis after it, is no wider than `width`.
std::string Ellipsized(std::string_view line, float size, bool bold, float width,
                       const TextMeasure& measure) {
    std::vector<size_t> cuts;  // code point boundaries
    for (size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || !IsContinuation(line[i])) cuts.push_back(i);
    const auto fits = [&](size_t cut) {
        std::string candidate(line.substr(0, cut));
        while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
        candidate.append(kEllipsis);
        return measure.LineWidth(candidate, size, bold) <= width + kSlack;
    };
    size_t lo = 0, hi = cuts.size() - 1;  // cuts[lo] fits (the bare ellipsis is all that is left)
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(cuts[mid])) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    std::string out(line.substr(0, cuts[lo]));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out.append(kEllipsis);
    return out;
}

}  // namespace

float FixedWidthMeasure::LineWidth(std::string_view line, float size, bool bold) const {
    return static_cast<float>(CodePoints(line)) * size * (bold ? 0.7f : 0.6f);
}

float FixedWidthMeasure::LineSkip(float size, bool /*bold*/) const {
    return size * 1.2f;
}

namespace {

bool IsHangul(UChar32 c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Korean breaks its lines between words, at blanks, not between the syllables of a word, as
// Unicode's rules would allow.
bool WithinKoreanWord(std::string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UChar32 before = 0, after = 0;
    int32_t i = static_cast<int32_t>(at);
    U8_PREV(bytes, 0, i, before);
    i = static_cast<int32_t>(at);
    U8_NEXT(bytes, i, static_cast<int32_t>(text.size()), after);
    return IsHangul(before) && IsHangul(after);
}

// Where lines may break, as byte offsets after the break (the text's end among them): Unicode's
// line breaking, which knows the languages without blanks. Only asked for when the label wraps.
std::vector<size_t> BreakOpportunities(std::string_view text) {
    std::vector<size_t> out;
    if (text.empty()) return out;
    // One iterator per thread: making one reads ICU's rules and dictionaries.
    static thread_local std::unique_ptr<icu::BreakIterator> lines = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText* ut =
        lines ? utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status) : nullptr;
    if (ut && U_SUCCESS(status)) lines->setText(ut, status);
    if (!ut || U_FAILURE(status)) {
        // Without ICU: after every blank, as a last resort.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && (i + 1 == text.size() || text[i + 1] != ' ')) out.push_back(i + 1);
        if (out.empty() || out.back() != text.size()) out.push_back(text.size());
    } else {
        for (int32_t at = lines->next(); at != icu::BreakIterator::DONE; at = lines->next())
            if (!WithinKoreanWord(text, static_cast<size_t>(at))) out.push_back(static_cast<size_t>(at));
        // The iterator keeps pointing at the text until the next call sets another; nothing
        // reads it in between.
    }
    if (ut) utext_close(ut);
    return out;
}

std::string_view TrimBlanks(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
}

// Greedy: as many pieces between break opportunities on a line as fit. `breaks` are the
// opportunities of the whole text; none are needed without a width.
TextLayout BreakLinesAt(std::string_view text, const std::vector<size_t>& breaks, float size, bool bold,
                        float width, const TextMeasure& measure, std::string* out) {
    TextLayout layout;
    layout.size = size;
    layout.bold = bold;
    if (out) out->clear();
    auto emit = [&](std::string_view line) {
        line = TrimBlanks(line);
        layout.width = std::max(layout.width, measure.LineWidth(line, size, bold));
        if (out) {
            if (layout.lines > 0) out->push_back('\n');
            out->append(line);
        }
        ++layout.lines;
    };
    const bool wraps = std::isfinite(width);
    auto next = breaks.begin();
    size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        size_t lineStart = paragraphStart;
        size_t lastFit = std::string_view::npos;  // where the line so far may end
        for (; wraps && next != breaks.end() && *next <= paragraphEnd; ++next) {
            const size_t at = *next;
            if (at <= lineStart) continue;
            const std::string_view candidate = TrimBlanks(text.substr(lineStart, at - lineStart));
            if (lastFit != std::string_view::npos &&
                measure.LineWidth(candidate, size, bold) > width + kSlack) {
                emit(text.substr(lineStart, lastFit - lineStart));
                lineStart = lastFit;
            }
            lastFit = at;
        }
        // The opportunity right after the line break belongs to the next paragraph.
        while (wraps && next != breaks.end() && *next <= paragraphEnd + 1) ++next;
        emit(text.substr(lineStart, paragraphEnd - lineStart));
        paragraphStart = paragraphEnd + 1;
    }
    layout.height = static_cast<float>(layout.lines) * measure.TextLineSkip(text, size, bold);
    return layout;
}

}  // namespace

TextLayout BreakLines(std::string_view text, float size, bool bold, float width, const TextMeasure& measure,
                      std::string* out) {
    const std::vector<size_t> breaks =
        std::isfinite(width) ? BreakOpportunities(text) : std::vector<size_t>{};
    return BreakLinesAt(text, breaks, size, bold, width, measure, out);
}

TextLayout FitText(const Text& text, Vec2 box, float scale, const TextMeasure& measure, std::string* out) {
    const float largest = std::max(1.0f, std::round(text.fontSize() * scale));
    float smallest =
        text.bestFit() ? std::clamp(std::round(text.minFontSize() * scale), 1.0f, largest) : largest;
    const bool boxed = box.x > 0.0f && box.y > 0.0f;
    // Only what the box could ever show is laid out (a script with taller lines may go a quarter
    // smaller, below).
    size_t shown = kUnboxedCodePoints;
    if (boxed) {
        const float least = std::max(1.0f, std::floor(smallest * kTallScriptShrink));
        const float lines = std::max(1.0f, std::floor((box.y + kSlack) / measure.LineSkip(least, false)));
        shown = static_cast<size_t>(lines * std::ceil(box.x / (least * kNarrowestGlyph))) + 1;
    }
    const std::string_view whole = text.text();
    const std::string_view considered = FirstCodePoints(whole, shown);
    const bool cutShort = considered.size() < whole.size();
    // Letters that reach further up and down than Latin ones (stacked Thai marks) make a taller
    // line: such a text may go as much smaller than the label's smallest size as makes its line
    // no taller than a Latin one of that size.
    if (boxed) {
        const float latin = measure.LineSkip(smallest, text.bold());
        const float own = measure.TextLineSkip(considered, smallest, text.bold());
        if (own > latin + kSlack)
            smallest = std::max(
                {1.0f, std::floor(smallest * latin / own), std::floor(smallest * kTallScriptShrink)});
    }
    std::vector<size_t> breaks = text.wrap() ? BreakOpportunities(considered) : std::vector<size_t>{};
    float wrapWidth = text.wrap() ? box.x : HUGE_VALF;
    auto fits = [&](const TextLayout& l) {
        // One line always has room for the height of a Latin line of its size; a taller one
        // must fit the box.
        if (l.width > box.x + kSlack) return false;
        if (l.lines > 1) return l.height <= box.y + kSlack;
        return l.height <= std::max(box.y, measure.LineSkip(l.size, l.bold)) + kSlack;
    };
    auto largestFit = [&](bool bold) -> std::optional<TextLayout> {
        if (cutShort) return std::nullopt;  // more than the box can show at any size
        for (float size = largest; size >= smallest; size -= 1.0f) {
            TextLayout l = BreakLinesAt(considered, breaks, size, bold, wrapWidth, measure, nullptr);
            if (fits(l)) return l;
        }
        return std::nullopt;
    };
    auto fitEitherWeight = [&]() {
        std::optional<TextLayout> f = largestFit(text.bold());
        if (!f && text.bold() && text.bestFit()) f = largestFit(false);
        return f;
    };
    // A best-fit label too long for one line even at its smallest, in a box with room for more
    // lines (a longer word of another language), takes more lines rather than being cut.
    auto fitOnMoreLines = [&]() -> std::optional<TextLayout> {
        if (!boxed || !text.bestFit() || text.wrap() ||
            box.y + kSlack < 2.0f * measure.TextLineSkip(considered, smallest, false))
            return std::nullopt;
        const std::vector<size_t> oneLine = std::exchange(breaks, BreakOpportunities(considered));
        wrapWidth = box.x;
        std::optional<TextLayout> f = fitEitherWeight();
        if (!f) {
            wrapWidth = HUGE_VALF;
            breaks = oneLine;
        }
        return f;
    };
    // Too long for one line at its smallest: a tenth smaller rather than cut, since an ellipsis
    // hides what the player needs to read and a tenth smaller does not; then on more lines (a word
    // is split over two lines only where one line cannot hold it).
    auto squeezed = [&](auto&& fit) -> std::optional<TextLayout> {
        const float by = std::max(1.0f, std::ceil(smallest * kSqueeze));
        if (!boxed || !text.bestFit() || by >= smallest) return std::nullopt;
        const float least = std::exchange(smallest, by);
        std::optional<TextLayout> f = fit();
        smallest = least;
        return f;
    };
    std::optional<TextLayout> found = fitEitherWeight();
    if (!found) found = squeezed(fitEitherWeight);
    if (!found) found = fitOnMoreLines();
    if (!found) found = squeezed(fitOnMoreLines);
    const bool bold = found ? found->bold : text.bold();
    const float size = found ? found->size : smallest;
    std::string laidOut;
    TextLayout l = BreakLinesAt(considered, breaks, size, bold, wrapWidth, measure, &laidOut);
    l.fits = found.has_value();
    if (!l.fits && boxed) {
        // Never drawn larger than its box: the lines that fit, each cut to the width, and an
        // ellipsis where the text goes on.
        const float skip = measure.TextLineSkip(considered, size, bold);
        const auto room = static_cast<size_t>(std::max(1.0f, std::floor((box.y + kSlack) / skip)));
        std::vector<std::string_view> lines;
        for (size_t at = 0; at <= laidOut.size();) {
            size_t end = laidOut.find('\n', at);
            if (end == std::string::npos) end = laidOut.size();
            lines.push_back(std::string_view(laidOut).substr(at, end - at));
            at = end + 1;
        }
        const bool dropped = lines.size() > room || cutShort;
        if (lines.size() > room) lines.resize(room);
        std::string cut;
        l.lines = 0;
        l.width = 0.0f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool last = i + 1 == lines.size();
            std::string line(lines[i]);
            if ((last && dropped) || measure.LineWidth(line, size, bold) > box.x + kSlack)
                line = Ellipsized(lines[i], size, bold, box.x, measure);
            if (i > 0) cut.push_back('\n');
            cut += line;
            l.width = std::max(l.width, measure.LineWidth(line, size, bold));
            ++l.lines;
        }
        l.height = static_cast<float>(l.lines) * skip;
        l.cut = laidOut != cut;
        laidOut = std::move(cut);
    }
    if (out) *out = std::move(laidOut);
    return l;
}

}  // namespace engine
