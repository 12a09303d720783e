#pragma once
// Fitting a label into its box: breaking it into lines where its language allows (Unicode's line
// breaking, by ICU: at blanks, between Japanese letters, between Thai words) and, for a best-fit
// label, the largest size between its own and its minimum at which it fits. The engine has no fonts:
// the sizes of text come from a TextMeasure, the front-end's fonts or a fixed-width stand-in.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Text;

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The width of one line at a font size, in the size's own pixels.
    virtual float LineWidth(std::string_view line, float size, bool bold) const = 0;
    // The distance from one line to the next at that size.
    virtual float LineSkip(float size, bool bold) const = 0;
    // The distance from one line of this text to the next: more than LineSkip where the text has
    // letters that reach further up or down (stacked Thai marks).
    virtual float TextLineSkip(std::string_view /*text*/, float size, bool bold) const {
        return LineSkip(size, bold);
    }
};

// Every character (UTF-8 code point) 0.6 of the size wide (0.7 in bold), lines 1.2 apart:
// deterministic for runs without fonts.
class FixedWidthMeasure final : public TextMeasure {
public:
    float LineWidth(std::string_view line, float size, bool bold) const override;
    float LineSkip(float size, bool bold) const override;
};

struct TextLayout {
    float size = 0.0f;  // in the measure's pixels
    int lines = 0;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // lines x line skip
    bool fits = false;    // false: even the smallest size runs over the box
    bool cut = false;     // laid out cut to the box, with an ellipsis
    bool bold = false;    // a bold label that fits only in regular weight loses its bold
};

// Lines no wider than `width` where the line breaks allow (a word wider than that keeps a line
// of its own); explicit line breaks are kept, blanks at the end of a line are dropped. Writes the
// broken text to `out` when given.
TextLayout BreakLines(std::string_view text, float size, bool bold, float width, const TextMeasure& measure,
                      std::string* out = nullptr);

// Lays a label out in a box of `box` pixels, its design sizes multiplied by `scale`: lines are
// broken only when the label wraps; a best-fit label takes the largest whole pixel size from
// its font size down to its minimum at which it fits; a bold one that does not fit even at its
// minimum tries the regular weight, which is narrower, before settling for the minimum. What
// still does not fit is cut to the box (fits stays false): the lines that fit its height, each
// no wider than it, with an ellipsis where the text goes on. Only the start of a text that the
// box could show is looked at, so a text of any length costs about what its box shows. A box
// without a size fits nothing and shows at most a couple of thousand characters.
TextLayout FitText(const Text& text, Vec2 box, float scale, const TextMeasure& measure,
                   std::string* out = nullptr);

}  // namespace engine
