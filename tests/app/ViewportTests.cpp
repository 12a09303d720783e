// The mapping between window pixels and design pixels, and the window's starting scale.
#include <gtest/gtest.h>

#include "app/Viewport.h"
#include "engine/widgets/Camera.h"

namespace app {
namespace {

struct FitCase {
    int width, height;
    float scale;
    float offsetX, offsetY;
};

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, FitsAndCentresTheDesignArea) {
    const FitCase& c = GetParam();
    const Viewport v = Viewport::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offset.x, c.offsetX);
    EXPECT_FLOAT_EQ(v.offset.y, c.offsetY);
    const PixelRect area = v.DesignArea();
    EXPECT_GE(area.x, 0);
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.x + area.w, c.width);
    EXPECT_LE(area.y + area.h, c.height);

    // The pointer, the camera and the drawing agree in both directions.
    engine::Camera camera;
    v.ApplyTo(camera);
    for (const engine::Vec2 design : {engine::Vec2{0, 0}, engine::Vec2{360, 640}, engine::Vec2{719, 1279}}) {
        const engine::Vec2 window = v.ToWindow(design);
        EXPECT_NEAR(v.ToDesign(window).x, design.x, 1e-3);
        EXPECT_NEAR(v.ToDesign(window).y, design.y, 1e-3);
        EXPECT_NEAR(camera.ScreenToWorldPoint(window).x, design.x, 1e-3);
        EXPECT_NEAR(camera.ScreenToWorldPoint(window).y, design.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewportFit,
                         ::testing::Values(FitCase{720, 1280, 1.0f, 0, 0},     // the design size
                                           FitCase{360, 640, 0.5f, 0, 0},      // half
                                           FitCase{1080, 1280, 1.0f, 180, 0},  // too wide: bars at the sides
                                           FitCase{720, 1480, 1.0f, 0,
                                                   100},                     // too tall: bars above and below
                                           FitCase{1441, 2560, 2.0f, 0, 0},  // odd extra pixel
                                           FitCase{1000, 1000, 0.78125f, 218, 0}  // square
                                           ));

TEST(Viewport, NeighbouringRectanglesShareTheirEdge) {
    const Viewport v = Viewport::Fit(405, 720);  // a scale that puts edges between pixels
    for (float x = 0; x < 700; x += 13.7f) {
        const PixelRect a = v.ToPixels({x, 10, 13.7f, 20});
        const PixelRect b = v.ToPixels({x + 13.7f, 10, 13.7f, 20});
        EXPECT_EQ(a.x + a.w, b.x) << "at " << x;
    }
}

TEST(Viewport, IntersectionOfPixelRects) {
    const PixelRect a{0, 0, 100, 100};
    EXPECT_EQ(a.Intersect({50, 60, 100, 100}), (PixelRect{50, 60, 50, 40}));
    EXPECT_TRUE(a.Intersect({200, 0, 10, 10}).Empty());
    EXPECT_EQ(a.Intersect(a), a);
}

struct ScaleCase {
    int displayWidth, displayHeight;
    float scale;
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, LargestScaleNotAboveOneThatFitsNinetyPercent) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(DefaultWindowScale(c.displayWidth, c.displayHeight), c.scale, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Displays, WindowScale,
                         ::testing::Values(ScaleCase{1920, 1080, 0.759375f},  // landscape full HD
                                           ScaleCase{1080, 1920, 1.0f},       // portrait: full size
                                           ScaleCase{3840, 2160, 1.0f},       // never above 1
                                           ScaleCase{1280, 800, 0.5625f},
                                           ScaleCase{600, 2000, 0.75f},  // narrow: the width decides
                                           ScaleCase{0, 0, 1.0f}));      // unknown display

}  // namespace
}  // namespace app
