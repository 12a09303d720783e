#pragma once
// A text label. Every change of what is drawn bumps version(), so the front-end renders a
// label again only when it changed; a label that starts or stops drawing anything (an empty
// text, an invisible colour) also moves its object's tree version. How it fits its box is laid
// out by TextFit.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    Text() : Component(WidgetKind::Text) {}
    const std::string& text() const { return _text; }
    void SetText(std::string_view text) {
        if (_text == text) return;
        const bool drew = Draws();
        _text.assign(text);
        ++_version;
        if (Draws() != drew) DrawsChanged();
    }

    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { Set(_fontSize, size); }
    Color color() const { return _color; }
    void SetColor(Color c) {
        const bool drew = Draws();
        Set(_color, c);
        if (Draws() != drew) DrawsChanged();
    }
    // Whether there is anything to see: some text in a colour that shows.
    bool Draws() const { return !_text.empty() && _color.a != 0; }
    TextAlign alignment() const { return _align; }
    void SetAlignment(TextAlign a) { Set(_align, a); }
    bool bold() const { return _bold; }
    void SetBold(bool b) { Set(_bold, b); }
    // Long texts wrap inside the object's width, where their language breaks lines.
    bool wrap() const { return _wrap; }
    void SetWrap(bool w) { Set(_wrap, w); }
    // A best-fit label shrinks from fontSize() down to minFontSize() until it fits its box.
    bool bestFit() const { return _bestFit; }
    float minFontSize() const { return _minFontSize; }
    void SetBestFit(bool on, float minSize) {
        Set(_bestFit, on);
        Set(_minFontSize, minSize);
    }

    uint64_t version() const { return _version; }

private:
    void DrawsChanged() {
        if (GameObject* o = gameObject()) o->MarkTreeChanged();
    }
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++_version;
    }
    std::string _text;
    float _fontSize = 28.0f;
    Color _color{40, 40, 40};
    TextAlign _align = TextAlign::Center;
    bool _bold = false;
    bool _wrap = false;
    bool _bestFit = false;
    float _minFontSize = 24.0f;  // 12 window pixels in the smallest window (scale 0.5)
    uint64_t _version = 1;
};

}  // namespace engine
