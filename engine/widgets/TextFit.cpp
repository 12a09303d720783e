#include "engine/widgets/TextFit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/widgets/Text.h"

namespace engine {
namespace {

size_t CodePoints(std::string_view s) {
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A box edge of a fraction of a pixel must not refuse a text that the rounding drew inside it.
constexpr float kSlack = 0.5f;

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
    auto fits = [&](const TextLayout& l) {
        // One line always has room for its height: only the width counts.
        return l.width <= box.x + kSlack && (l.lines <= 1 || l.height <= box.y + kSlack);
    };
    auto largestFit = [&](bool bold) -> std::optional<TextLayout> {
        for (float size = largest; size >= smallest; size -= 1.0f) {
            TextLayout l = BreakLines(text.text(), size, bold, wrapWidth, measure);
            if (fits(l)) return l;
        }
        return std::nullopt;
    };
    std::optional<TextLayout> found = largestFit(text.bold());
    if (!found && text.bold() && text.bestFit()) found = largestFit(false);
    const bool bold = found ? found->bold : text.bold();
    TextLayout l = BreakLines(text.text(), found ? found->size : smallest, bold, wrapWidth, measure, out);
    l.fits = found.has_value();
    return l;
}

}  // namespace engine
