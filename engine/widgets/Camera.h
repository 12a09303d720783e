#pragma once
// The main camera maps screen (window) pixels to world (design) pixels. The front-end sets
// the mapping whenever the window is resized.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    static Camera* main();

    Vec2 ScreenToWorldPoint(Vec2 screen) const {
        return {(screen.x - offset.x) / scale, (screen.y - offset.y) / scale};
    }

    float scale = 1.0f;  // screen pixels per design pixel
    Vec2 offset;         // screen position of the design origin
    Color background{233, 244, 220};
};

}  // namespace engine
