// What the renderer puts on the screen for the widget states: masks, fills, order, shapes,
// greyed buttons, translucency, pictures and the letterbox. Pixels are probed on a software
// canvas.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Viewport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Image;
using engine::ImageShape;
using testing::PixelAt;
using testing::Rgb;
using testing::ScratchFolder;

// The same colour in two types: the engine's for the camera, Rgb for the probes. Change them
// together, along with the blended values expected in FadedByTheImageAlpha.
constexpr engine::Color kBackground{10, 20, 30};
constexpr Rgb kBg{10, 20, 30};
constexpr Rgb kRed{220, 0, 0};
constexpr Rgb kBlue{0, 0, 220};

// `at` is the centre of the box, measured from the parent's centre: {0, 0} sits in the middle of
// the parent, and {200, 200} with size {100, 100} under the root covers 150 to 250.
GameObject* Box(const char* name, GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = at;
    o->transform.size = size;
    return o;
}

// Returns the image so that a scene can go on to set its fill, outline, sprite or alpha.
Image* Paint(GameObject* o, Rgb c, ImageShape shape = ImageShape::Rectangle) {
    auto* img = o->AddComponent<Image>();
    img->color = {c.r, c.g, c.b};
    img->shape = shape;
    return img;
}

// The colour is compared exactly, without a tolerance, so points are kept clear of the edges they
// test.
struct Probe {
    int x, y;  // canvas pixels
    Rgb expected;
};

struct Scene {
    const char* name;
    std::function<void(GameObject* root)> build;
    std::vector<Probe> probes;
    int canvasWidth = kDesignWidth;
};

// GoogleTest builds a new fixture for each scene, so each has its own folder. As a member it
// outlives the renderer that reads from it, which is local to the test body.
class RendererScene : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override { scratch = std::make_unique<ScratchFolder>(); }
    std::unique_ptr<ScratchFolder> scratch;
};

// Builds one scene under a root with a camera, steps the world once, draws one frame and probes
// it. The picture file is written before the renderer is created.
TEST_P(RendererScene, DrawsWhatTheObjectsSay) {
    const Scene& s = GetParam();
    // A blue picture in the resource folder, for the scenes that name it.
    SDL_Surface* blue = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(blue, nullptr, SDL_MapRGB(blue->format, kBlue.r, kBlue.g, kBlue.b));
    ASSERT_EQ(IMG_SavePNG(blue, (*scratch / "blue.png").c_str()), 0);
    SDL_FreeSurface(blue);

    engine::World world{std::make_unique<engine::ManualClock>()};
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::Camera>()->background = kBackground;
    s.build(root);
    world.Step(1.0 / 60.0);

    OffscreenCanvas canvas(s.canvasWidth, kDesignHeight);
    ASSERT_TRUE(canvas.ok());
    // The scratch folder is the resource root, so the sprite name "blue" leads to blue.png in it.
    Renderer renderer(canvas, scratch->Path());
    renderer.SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    renderer.Draw(world);
    const auto pixels = canvas.Pixels();
    // EXPECT and not ASSERT, so one wrong probe does not hide the others.
    for (const Probe& p : s.probes) {
        const Rgb got = PixelAt(pixels, canvas.width(), p.x, p.y);
        EXPECT_EQ(got, p.expected) << "at " << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g)
                                   << "," << int(got.b);
    }
}

// The last argument turns the scene's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Widgets, RendererScene,
    ::testing::Values(
        Scene{"MaskClipsDescendants",
              [](GameObject* root) {
                  // The mask covers 150 to 250 and the child 50 to 350. The points at 140 and 260
                  // lie on the child but outside the mask, so they show the background only if
                  // clipping works.
                  GameObject* m = Box("Mask", root, {200, 200}, {100, 100});
                  m->AddComponent<engine::RectMask>();
                  Paint(Box("Big", m, {0, 0}, {300, 300}), kRed);
              },
              {{200, 200, kRed}, {155, 155, kRed}, {140, 200, kBg}, {200, 260, kBg}}},
        Scene{"NestedMasksIntersect",
              [](GameObject* root) {
                  // Outer covers 100 to 300 both ways; inner covers x 200 to 400 and y 170 to 230.
                  // What is left is x 200 to 300, y 170 to 230: 310 is cut by outer alone, while y
                  // 240 and x 150 are cut by inner alone.
                  GameObject* outer = Box("Outer", root, {200, 200}, {200, 200});
                  outer->AddComponent<engine::RectMask>();
                  GameObject* inner = Box("Inner", outer, {100, 0}, {200, 60});  // sticks out to the right
                  inner->AddComponent<engine::RectMask>();
                  Paint(Box("Big", inner, {0, 0}, {600, 600}), kRed);
              },
              {{250, 200, kRed}, {290, 200, kRed}, {310, 200, kBg}, {250, 240, kBg}, {150, 200, kBg}}},
        Scene{"InactiveAndDisabledAreNotDrawn",
              [](GameObject* root) {
                  // Three ways to be hidden: the object is inactive, its image is disabled, or its
                  // parent is inactive. The first box is painted after it was switched off, so
                  // Find has to return inactive objects too.
                  Box("Hidden", root, {100, 100}, {50, 50})->SetActive(false);
                  Paint(root->Find("Hidden"), kRed);
                  Paint(Box("Off", root, {300, 100}, {50, 50}), kRed)->SetEnabled(false);
                  GameObject* parent = Box("HiddenParent", root, {500, 100}, {50, 50});
                  Paint(Box("Child", parent, {0, 0}, {50, 50}), kRed);
                  parent->SetActive(false);
              },
              {{100, 100, kBg}, {300, 100, kBg}, {500, 100, kBg}}},
        Scene{"LaterSiblingIsOnTop",
              [](GameObject* root) {
                  // Under covers x 150 to 250 and Over 180 to 280, so 200 lies in the overlap, 160
                  // on Under alone and 270 on Over alone.
                  Paint(Box("Under", root, {200, 200}, {100, 100}), kRed);
                  Paint(Box("Over", root, {230, 200}, {100, 100}), kBlue);
              },
              {{160, 200, kRed}, {200, 200, kBlue}, {270, 200, kBlue}}},
        Scene{"ChildIsOverItsParent",
              [](GameObject* root) {
                  GameObject* parent = Box("Parent", root, {200, 200}, {100, 100});
                  Paint(Box("Child", parent, {0, 0}, {40, 40}), kBlue);
                  Paint(parent, kRed);  // added after the child, still drawn first
              },
              {{200, 200, kBlue}, {170, 200, kRed}}},
        Scene{"HorizontalFillFromTheLeft",
              [](GameObject* root) {
                  // The bar runs from x 100 to 500. A quarter of 400 is 100, so the fill ends at
                  // 200, between the probes at 195 and 205.
                  Paint(Box("Bar", root, {300, 100}, {400, 40}), kRed)->fillAmount = 0.25f;
              },
              {{110, 100, kRed}, {195, 100, kRed}, {205, 100, kBg}, {450, 100, kBg}}},
        Scene{"VerticalFillFromTheBottom",
              [](GameObject* root) {
                  // The bar runs from y 100 to 500 with y growing downwards, so the lower half
                  // starts at 300, between the probes at 295 and 305.
                  Image* img = Paint(Box("Bar", root, {100, 300}, {40, 400}), kRed);
                  img->fillMethod = engine::FillMethod::Vertical;
                  img->fillAmount = 0.5f;
              },
              {{100, 490, kRed}, {100, 305, kRed}, {100, 295, kBg}, {100, 110, kBg}}},
        Scene{"EmptyFillDrawsNothing",
              [](GameObject* root) {
                  Paint(Box("Bar", root, {300, 100}, {400, 40}), kRed)->fillAmount = 0.0f;
              },
              {{110, 100, kBg}, {300, 100, kBg}}},
        Scene{"CircleAndRoundedCorners",
              [](GameObject* root) {
                  // The circle has radius 50: (53, 100) is 47 from the centre and inside, while
                  // (55, 55) is about 64 away and outside, though still within the box. The
                  // panel's first corner arc is centred on (330, 80) with radius 30; (302, 52) is
                  // about 40 from it and stays background, while (302, 100) and (400, 52) lie on
                  // the straight sides.
                  Paint(Box("Dot", root, {100, 100}, {100, 100}), kRed, ImageShape::Circle);
                  Image* r = Paint(Box("Panel", root, {400, 100}, {200, 100}), kRed, ImageShape::Rounded);
                  r->cornerRadius = 30;
              },
              {{100, 100, kRed},
               {53, 100, kRed},
               {55, 55, kBg},
               {145, 145, kBg},
               {400, 100, kRed},
               {302, 100, kRed},
               {302, 52, kBg},
               {497, 148, kBg},
               {400, 52, kRed}}},
        Scene{"OutlineInsideTheEdge",
              [](GameObject* root) {
                  // The box starts at x 150, so the outline takes 150 to 156: 152 is blue and 160
                  // already red. Background at 145 shows that the outline does not grow outwards.
                  Image* img = Paint(Box("Framed", root, {200, 200}, {100, 100}), kRed);
                  img->outlineWidth = 6;
                  img->outlineColor = {0, 0, 220};
              },
              {{152, 200, kBlue}, {247, 200, kBlue}, {200, 153, kBlue}, {160, 200, kRed}, {145, 200, kBg}}},
        Scene{"TranslucentColourBlends",
              [](GameObject* root) {
                  // The second colour replaces kRed to bring in an alpha of 128. Red becomes 200 *
                  // 128 / 255 = 100.4 and blue 200 * 127 / 255 = 99.6, expected as 100 and 99
                  // because the fractions are dropped.
                  Paint(Box("Under", root, {200, 200}, {100, 100}), {0, 0, 200});
                  Paint(Box("Veil", root, {200, 200}, {100, 100}), kRed)->color = {200, 0, 0, 128};
              },
              {{200, 200, {100, 0, 99}}}},
        Scene{"GreyedButtonAndItsLabelArea",
              [](GameObject* root) {
                  // Both boxes have the same colour and a button, so the interactable state alone
                  // accounts for the different result.
                  GameObject* off = Box("Off", root, {200, 200}, {100, 100});
                  Paint(off, {60, 170, 80});
                  off->AddComponent<engine::Button>()->SetInteractable(false);
                  GameObject* on = Box("On", root, {400, 200}, {100, 100});
                  Paint(on, {60, 170, 80});
                  on->AddComponent<engine::Button>();
              },
              {{200, 200, {133, 155, 137}}, {400, 200, {60, 170, 80}}}},
        Scene{"PictureWhenTheFileExistsShapeWhenNot",
              [](GameObject* root) {
                  // The box is white, so blue at its centre can come only from the file. The
                  // second name has no file and falls back to the red shape.
                  Image* pic = Paint(Box("Pic", root, {100, 100}, {80, 80}), {255, 255, 255});
                  pic->sprite = "blue";
                  Image* missing = Paint(Box("Missing", root, {300, 100}, {80, 80}), kRed);
                  missing->sprite = "nothing_here";
              },
              {{100, 100, kBlue}, {300, 100, kRed}}},
        Scene{"LetterboxAroundTheDesignArea",
              [](GameObject* root) {
                  // The canvas has the design height, so the scale stays 1 and the extra width
                  // becomes a bar on either side. Design x 5 is probed at 185, which puts the
                  // design area 180 pixels in; 10 and 1070 fall in the bars, which have a colour
                  // of their own and not the camera's background.
                  Paint(Box("Corner", root, {5, 5}, {10, 10}), kRed);
              },
              {{10, 640, {38, 52, 40}}, {1070, 640, {38, 52, 40}}, {185, 5, kRed}, {200, 640, kBg}},
              1080}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// Pictures drawn from SVG files at the window's scale; a file that is missing or broken is
// told once in the log and the image is drawn as its shape.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // An ofstream does not create folders, so art/ has to exist first. The stream is a temporary
    // and closes at the end of its statement, so the file is complete before a renderer reads it.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The size is given by the viewBox alone, and the rectangle covers it entirely, so wherever the
// picture is drawn the fill colour shows.
std::string FilledSvg(int w, int h, const char* fill) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + std::to_string(w) + " " +
           std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "' fill='" + fill + "'/></svg>";
}

struct PictureScene {
    const char* name;
    float scale;  // canvas pixels per design pixel
    std::function<void(GameObject* root)> build;
    std::vector<Probe> probes;      // in design pixels, mapped to the canvas
    const char* warning = nullptr;  // a line the log holds exactly once, after three frames
    const char* silent = nullptr;   // a word no line of the log holds
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PictureScene. Without it a failing case would print the struct's raw bytes.
void PrintTo(const PictureScene& s, std::ostream* os) {
    *os << s.name;
}

class RendererPicture : public ::testing::TestWithParam<PictureScene> {};

// Like RendererScene, but with SVG files, a canvas scaled by the case, and a check of the log.
TEST_P(RendererPicture, DrawsThePictureOrItsShape) {
    const PictureScene& s = GetParam();
    ScratchFolder scratch;
    // The fills match the probe colours: dc is 220, so #0000dc is kBlue, and #3caa50 is {60, 170,
    // 80}, the colour used for the greyed button above.
    WriteFile(scratch / "art/square.svg", FilledSvg(128, 128, "#0000dc"));
    WriteFile(scratch / "art/wide.svg", FilledSvg(200, 100, "#0000dc"));
    WriteFile(scratch / "art/white.svg", FilledSvg(128, 128, "#ffffff"));
    WriteFile(scratch / "art/green.svg", FilledSvg(128, 128, "#3caa50"));
    WriteFile(scratch / "art/broken.svg", "<<< not a picture >>>");
    WriteFile(scratch / "art/empty.svg", "");

    // Created before the world and the renderer, so lines logged while building and drawing are
    // both counted.
    engine::LogCapture log;
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::Camera>()->background = kBackground;
    s.build(root);
    world.Step(1.0 / 60.0);

    OffscreenCanvas canvas(static_cast<int>(kDesignWidth * s.scale),
                           static_cast<int>(kDesignHeight * s.scale));
    ASSERT_TRUE(canvas.ok());
    Renderer renderer(canvas, scratch.Path());
    renderer.SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    // Three frames, so that a renderer which tried a bad file again on each draw would log three
    // lines and fail the count of one.
    for (int i = 0; i < 3; ++i) renderer.Draw(world);
    const auto pixels = canvas.Pixels();
    for (const Probe& p : s.probes) {
        // At scale 0.5 design 62 becomes pixel 31. The half-scale cases use even coordinates, so
        // the cast cuts nothing off.
        const int x = static_cast<int>(p.x * s.scale), y = static_cast<int>(p.y * s.scale);
        const Rgb got = PixelAt(pixels, canvas.width(), x, y);
        EXPECT_EQ(got, p.expected) << "at design " << p.x << "," << p.y << " got " << int(got.r) << ","
                                   << int(got.g) << "," << int(got.b);
    }
    if (s.warning) {
        EXPECT_EQ(log.Count(s.warning), 1u) << "one line for the name, not one a frame";
    }
    if (s.silent) {
        EXPECT_EQ(log.Count(s.silent), 0u);
    }
}

// An 80x80 picture at (100, 100): its edges at 60 and 140.
std::function<void(GameObject*)> OnePicture(const char* sprite, Rgb color = {255, 255, 255},
                                            std::function<void(Image*)> more = {}) {
    // Captured by value because the function runs long after this call has returned. Only the
    // pointer of `sprite` is copied, so pass a string literal.
    return [=](GameObject* root) {
        // The circle tells picture from fallback: (62, 62) is about 54 from the centre, outside
        // the radius of 40, so it is painted when the art fills the box and background when the
        // shape is drawn.
        Image* img = Paint(Box("Pic", root, {100, 100}, {80, 80}), color, ImageShape::Circle);
        img->sprite = sprite;
        // Calling an empty std::function throws, and most cases pass none.
        if (more) more(img);
    };
}

// The expected numbers follow from the box of 60 to 140. The 200x100 picture is fitted as 80x40,
// so it covers y 80 to 120: 82 and 117 are blue, 70 and 130 background. White at alpha 128 over
// {10, 20, 30} gives 128 + 10 * 127 / 255 = 132.98, expected as 132, and likewise 137 and 142. A
// fill of 0.5 ends at x 100, between the probes at 95 and 110.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RendererPicture,
    ::testing::Values(
        // The whole box, edge to edge, and not the circle of its shape.
        PictureScene{"SvgFillsItsBoxAtScaleOne",
                     1.0f,
                     OnePicture("art/square"),
                     {{61, 61, kBlue}, {138, 138, kBlue}, {58, 100, kBg}, {142, 100, kBg}}},
        PictureScene{"SvgFillsItsBoxAtHalfScale",
                     0.5f,
                     OnePicture("art/square"),
                     {{62, 62, kBlue}, {138, 138, kBlue}, {56, 100, kBg}, {144, 100, kBg}}},
        // Twice as wide as high: fitted into the square box, centred, not stretched.
        PictureScene{"SvgKeepsItsAspect",
                     1.0f,
                     OnePicture("art/wide"),
                     {{61, 100, kBlue},
                      {138, 100, kBlue},
                      {100, 82, kBlue},
                      {100, 117, kBlue},
                      {100, 70, kBg},
                      {100, 130, kBg}}},
        PictureScene{"TintedByItsTint",
                     1.0f,
                     OnePicture("art/white", {255, 255, 255}, [](Image* img) { img->tint = {220, 0, 0}; }),
                     {{100, 100, kRed}, {62, 62, kRed}, {137, 137, kRed}}},
        // The shape's colour is the fallback's: the art is drawn as made.
        PictureScene{"NotTintedByTheFallbackColour",
                     1.0f,
                     OnePicture("art/white", kRed),
                     {{100, 100, {255, 255, 255}}, {62, 62, {255, 255, 255}}}},
        PictureScene{"FadedByTheImageAlpha",
                     1.0f,
                     OnePicture("art/white", {255, 255, 255}, [](Image* img) { img->color.a = 128; }),
                     {{100, 100, {132, 137, 142}}, {62, 62, {132, 137, 142}}}},
        // The same washed-out colour as a greyed shape of the picture's colour.
        PictureScene{"GreyedUnderADisabledButton",
                     1.0f,
                     OnePicture("art/green", {255, 255, 255},
                                [](Image* img) {
                                    // The button goes on the same object as the image, and the
                                    // expected colour is the one from GreyedButtonAndItsLabelArea,
                                    // so art and plain shapes must grey alike.
                                    img->gameObject()->AddComponent<engine::Button>()->SetInteractable(false);
                                }),
                     {{100, 100, {133, 155, 137}}, {62, 62, {133, 155, 137}}}},
        PictureScene{"FillBarShowsTheFilledPart",
                     1.0f,
                     OnePicture("art/square", {255, 255, 255}, [](Image* img) { img->fillAmount = 0.5f; }),
                     {{70, 100, kBlue}, {95, 100, kBlue}, {110, 100, kBg}, {130, 100, kBg}}},
        // A look the scene names but nobody painted yet (outside art/) is its shape, silently.
        PictureScene{"UnpaintedLookIsItsShapeWithoutALogLine",
                     1.0f,
                     OnePicture("buy_button_fade", kRed),
                     {{100, 100, kRed}, {62, 62, kBg}},
                     nullptr,
                     "buy_button_fade"},
        PictureScene{"MissingFileIsToldOnceAndDrawnAsTheShape",
                     1.0f,
                     OnePicture("art/nothing_here", kRed),
                     {{100, 100, kRed}, {62, 62, kBg}},
                     "art/nothing_here"},
        PictureScene{"BrokenFileIsToldOnceAndDrawnAsTheShape",
                     1.0f,
                     OnePicture("art/broken", kRed),
                     {{100, 100, kRed}, {62, 62, kBg}},
                     "broken.svg"},
        PictureScene{"EmptyFileIsToldOnceAndDrawnAsTheShape",
                     0.5f,
                     OnePicture("art/empty", kRed),
                     {{100, 100, kRed}, {64, 64, kBg}},
                     "empty.svg"}),
    [](const ::testing::TestParamInfo<PictureScene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
