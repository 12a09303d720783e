#pragma once
// An image: a picture by name (drawn as its shape and colour when no picture file is
// there), a fill fraction for bars, and whether it receives taps.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ImageShape { Rectangle, Rounded, Circle };
enum class FillMethod { Horizontal, Vertical };

class Image : public Component {
public:
    Image() : Component(WidgetKind::Image) {}
    std::string sprite;          // picture name under data/; empty for a plain shape
    Color color{255, 255, 255};  // the shape's colour (also what a missing picture is drawn in)
    // What a picture's own pixels are multiplied by: white draws it as made. The shape's colour
    // does not tint it, so a coloured fallback leaves the art alone; its alpha still fades both.
    Color tint{255, 255, 255};
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 12.0f;
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;
    // An outline drawn inside the rectangle, 0 for none.
    float outlineWidth = 0.0f;
    Color outlineColor{0, 0, 0, 60};
};

}  // namespace engine
