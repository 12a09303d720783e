/*
 * Maps between the fixed design area and window pixels. Fit derives the scale and offset from the
 * window size, and the other Viewport methods only apply them, so a resize needs a new Fit, then
 * ApplyTo to keep the camera in step.
 */
#include "app/Viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/Camera.h"

namespace app {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap give a width or height of 0, not a negative one, so Empty()
    // holds.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Viewport Viewport::Fit(int windowWidth, int windowHeight) {
    Viewport v;
    // At least one pixel, so the scale stays above 0 and ToDesign can divide by it.
    v.windowWidth = std::max(1, windowWidth);
    v.windowHeight = std::max(1, windowHeight);
    v.scale = std::min(static_cast<float>(v.windowWidth) / kDesignWidth,
                       static_cast<float>(v.windowHeight) / kDesignHeight);
    // A 1080x1280 window has scale min(1.5, 1) = 1, leaving 360 spare pixels across and an offset
    // of 180, 0.
    v.offset = {(static_cast<float>(v.windowWidth) - kDesignWidth * v.scale) * 0.5f,
                (static_cast<float>(v.windowHeight) - kDesignHeight * v.scale) * 0.5f};
    // Whole-pixel offsets keep the letterbox edges crisp.
    v.offset = {std::floor(v.offset.x), std::floor(v.offset.y)};
    return v;
}

PixelRect Viewport::ToPixels(const engine::Rect& r) const {
    const float x0 = std::round(r.x * scale + offset.x), y0 = std::round(r.y * scale + offset.y);
    // At scale 0.5 with no offset, neighbours spanning 0-3 and 3-6 become 0-2 and 2-3: widths of 2
    // and 1 with no gap or overlap.
    const float x1 = std::round((r.x + r.w) * scale + offset.x);
    const float y1 = std::round((r.y + r.h) * scale + offset.y);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void Viewport::ApplyTo(engine::Camera& camera) const {
    camera.scale = scale;
    camera.offset = offset;
}

float DefaultWindowScale(int displayWidth, int displayHeight) {
    if (displayWidth <= 0 || displayHeight <= 0) return 1.0f;
    const float fit = std::min(0.9f * static_cast<float>(displayHeight) / kDesignHeight,
                               0.9f * static_cast<float>(displayWidth) / kDesignWidth);
    // A 1920x1080 display gives min(0.759, 2.4) = 0.759, a window of about 547x972.
    return std::clamp(fit, 0.1f, 1.0f);
}

}  // namespace app
