#pragma once
// How the 720x1280 design area sits in the window: a uniform scale and an offset that
// centres it (the rest of the window is letterbox). The camera gets the same mapping, so
// Camera::ScreenToWorldPoint and the pointer agree with what is drawn.
#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace app {

inline constexpr int kDesignWidth = 720;
inline constexpr int kDesignHeight = 1280;

// A rectangle in whole window pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
    PixelRect Intersect(const PixelRect& o) const;
};

struct Viewport {
    float scale = 1.0f;   // window pixels per design pixel
    engine::Vec2 offset;  // window position of the design origin
    int windowWidth = kDesignWidth;
    int windowHeight = kDesignHeight;

    // The largest design area that fits a window of this many pixels, centred.
    static Viewport Fit(int windowWidth, int windowHeight);

    engine::Vec2 ToDesign(engine::Vec2 window) const { return (window - offset) / scale; }
    engine::Vec2 ToWindow(engine::Vec2 design) const { return design * scale + offset; }
    // Edges are rounded separately so neighbouring rectangles share their edge exactly.
    PixelRect ToPixels(const engine::Rect& design) const;
    // The window pixels the design area covers.
    PixelRect DesignArea() const { return ToPixels({0, 0, kDesignWidth, kDesignHeight}); }

    void ApplyTo(engine::Camera& camera) const;
};

// The window scale to start with: the largest scale <= 1 at which the window takes at most
// 90% of the usable display height (and width).
float DefaultWindowScale(int displayWidth, int displayHeight);

}  // namespace app
