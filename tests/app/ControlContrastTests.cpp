// The texts on the game's buttons stay readable against their faces in every look the scene
// gives them, as the renderer draws them: a disabled control is washed out, face and text alike,
// and must still keep a contrast ratio of at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Viewport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "scene/UiKit.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using testing::PixelAt;
using testing::Rgb;
namespace pal = scene::ui::palette;

// Weighs the linear-light channels by how bright the eye finds them. The weights add up to 1, so
// black gives 0 and white gives 1.
double Luminance(Rgb c) {
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        // Undoes the sRGB curve, which has a straight part near black: a byte of 10 is 0.0392 and
        // is divided by 12.92, while 11 is 0.0431 and takes the power branch.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// the divisor above zero: white on black is 1.05 / 0.05 = 21, and two equal colours give 1.
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Look {
    const char* name;
    Color face;
    Color text;
    bool usable;  // interactable; a disabled button is drawn washed out
};

class ControlContrast : public ::testing::TestWithParam<Look> {};

// Reads the colours back from drawn pixels instead of comparing the palette values, so the
// wash-out of a disabled button is part of what is measured.
TEST_P(ControlContrast, TextStaysReadableOnItsFace) {
    const Look& look = GetParam();
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::Camera>();
    GameObject* button = GameObject::Create("Button", root);
    button->transform.localPosition = {200, 200};
    button->transform.size = {120, 120};
    button->AddComponent<engine::Image>()->color = look.face;
    button->AddComponent<engine::Button>()->SetInteractable(look.usable);
    // A swatch of the text's colour, drawn the way the button's label is.
    GameObject* swatch = GameObject::Create("Swatch", button);
    // With no position of its own the swatch sits on the button's centre. A plain block of colour
    // gives one exact pixel to read, where a glyph would have blended edges.
    swatch->transform.size = {40, 40};
    swatch->AddComponent<engine::Image>()->color = look.text;
    world.Step(1.0 / 60.0);

    OffscreenCanvas canvas(kDesignWidth, kDesignHeight);
    ASSERT_TRUE(canvas.ok());
    Renderer renderer(canvas, {});
    // The canvas has the design size, so one design unit is one pixel and the positions above can
    // be used directly as pixel coordinates.
    renderer.SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    renderer.Draw(world);
    const auto pixels = canvas.Pixels();
    // The button spans 140 to 260 and the swatch 180 to 220 on both axes, so 150,150 hits the face
    // alone and 200,200 the swatch.
    const Rgb face = PixelAt(pixels, canvas.width(), 150, 150);
    const Rgb text = PixelAt(pixels, canvas.width(), 200, 200);
    // The channels are cast to int because a stream would print 8-bit values as characters.
    EXPECT_GE(Contrast(face, text), 4.5)
        << look.name << ": face " << int(face.r) << "," << int(face.g) << "," << int(face.b) << " text "
        << int(text.r) << "," << int(text.g) << "," << int(text.b);
}

// UnlockAtItsPrice and UnlockLocked share their colours and differ only in being usable, which
// tests the pair with and without the wash-out. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Palette, ControlContrast,
                         ::testing::Values(Look{"BuyAffordable", pal::Gold, pal::Ink, true},
                                           Look{"BuyUnaffordable", pal::Faded, pal::InkDeep, false},
                                           Look{"UnlockAffordable", pal::MeadowDark, pal::White, true},
                                           Look{"UnlockAtItsPrice", pal::Faded, pal::InkDeep, true},
                                           Look{"UnlockLocked", pal::Faded, pal::InkDeep, false},
                                           Look{"CashAndGemsOffer", pal::Violet, pal::White, true},
                                           Look{"Collect", pal::Gold, pal::Ink, true},
                                           Look{"BarButton", pal::Meadow, pal::Ink, true},
                                           Look{"StoreButton", pal::Violet, pal::White, true},
                                           Look{"DialogTitle", pal::MeadowDark, pal::White, true},
                                           Look{"StepBought", pal::MeadowDark, pal::White, true},
                                           Look{"StepNotOffered", pal::Faded, pal::Ink, true},
                                           Look{"UpgradeNotAffordable", pal::Faded, pal::InkDeep, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
