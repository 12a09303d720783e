#include "engine/widgets/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

TextLayout BreakLines(std::string_view text, float size, bool bold, float width, const TextMeasure& measure,
                      std::string* out) {
    TextLayout layout;
    layout.size = size;
    layout.bold = bold;
    if (out) out->clear();
    auto emit = [&](std::string_view line) {
        layout.width = std::max(layout.width, measure.LineWidth(line, size, bold));
        if (out) {
            if (layout.lines > 0) out->push_back('\n');
            out->append(line);
        }
        ++layout.lines;
    };
    size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string_view::npos) paragraphEnd = text.size();
        const std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        // Greedy: as many words on a line as fit.
        size_t lineStart = 0, lineEnd = 0;  // the line so far is paragraph[lineStart, lineEnd)
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', at);
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            // Blanks in a row, or at the end (amounts below a million end in one), neither break
            // a line nor start one.
            if (wordEnd == at && lineEnd > lineStart) {
                at = wordEnd + 1;
                continue;
            }
            const std::string_view candidate = paragraph.substr(lineStart, wordEnd - lineStart);
            if (lineEnd > lineStart && measure.LineWidth(candidate, size, bold) > width + kSlack) {
                emit(paragraph.substr(lineStart, lineEnd - lineStart));
                lineStart = at;
            }
            lineEnd = wordEnd;
            at = wordEnd + 1;
        }
        emit(paragraph.substr(lineStart, std::max(lineEnd, lineStart) - lineStart));
        paragraphStart = paragraphEnd + 1;
    }
    layout.height = static_cast<float>(layout.lines) * measure.LineSkip(size, bold);
    return layout;
}

TextLayout FitText(const Text& text, Vec2 box, float scale, const TextMeasure& measure, std::string* out) {
    const float largest = std::max(1.0f, std::round(text.fontSize() * scale));
    const float smallest =
        text.bestFit() ? std::clamp(std::round(text.minFontSize() * scale), 1.0f, largest) : largest;
    const float wrapWidth = text.wrap() ? box.x : HUGE_VALF;
    const bool boxed = box.x > 0.0f && box.y > 0.0f;
    // Only what the box could ever show is laid out.
    size_t shown = kUnboxedCodePoints;
    if (boxed) {
        const float lines = std::max(1.0f, std::floor((box.y + kSlack) / measure.LineSkip(smallest, false)));
        shown = static_cast<size_t>(lines * std::ceil(box.x / (smallest * kNarrowestGlyph))) + 1;
    }
    const std::string_view whole = text.text();
    const std::string_view considered = FirstCodePoints(whole, shown);
    const bool cutShort = considered.size() < whole.size();
    auto fits = [&](const TextLayout& l) {
        // One line always has room for its height: only the width counts.
        return l.width <= box.x + kSlack && (l.lines <= 1 || l.height <= box.y + kSlack);
    };
    auto largestFit = [&](bool bold) -> std::optional<TextLayout> {
        if (cutShort) return std::nullopt;  // more than the box can show at any size
        for (float size = largest; size >= smallest; size -= 1.0f) {
            TextLayout l = BreakLines(considered, size, bold, wrapWidth, measure);
            if (fits(l)) return l;
        }
        return std::nullopt;
    };
    std::optional<TextLayout> found = largestFit(text.bold());
    if (!found && text.bold() && text.bestFit()) found = largestFit(false);
    const bool bold = found ? found->bold : text.bold();
    const float size = found ? found->size : smallest;
    std::string laidOut;
    TextLayout l = BreakLines(considered, size, bold, wrapWidth, measure, &laidOut);
    l.fits = found.has_value();
    if (!l.fits && boxed) {
        // Never drawn larger than its box: the lines that fit, each cut to the width, and an
        // ellipsis where the text goes on.
        const float skip = measure.LineSkip(size, bold);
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
