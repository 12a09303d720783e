#pragma once
// Clips the drawing and the taps of its object's descendants to the object's rectangle.
#include "engine/Component.h"

namespace engine {

class RectMask : public Component {
public:
    RectMask() : Component(WidgetKind::RectMask) {}
};

}  // namespace engine
