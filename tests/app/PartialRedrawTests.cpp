// Redrawing only what changed must give the same picture as drawing everything: each case
// draws a small scene, changes one thing, redraws the changes and compares every pixel with a
// full drawing of the changed scene on a second canvas.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/OffscreenCanvas.h"
#include "app/Options.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/Viewport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Image;
using engine::ImageShape;

constexpr int kWidth = 450, kHeight = 800;

GameObject* Box(const char* name, GameObject* parent, engine::Vec2 at, engine::Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform.localPosition = at;
    o->transform.size = size;
    return o;
}

Image* Paint(GameObject* o, engine::Color c, ImageShape shape = ImageShape::Rectangle) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->shape = shape;
    return img;
}

// A business panel of sorts: a bar, a label, an icon and a button; a box on its own, a masked
// box, and a dialog that is closed.
GameObject* BuildScene() {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<engine::Camera>()->background = {236, 242, 220};
    GameObject* panel = Box("Panel", root, {360, 300}, {600, 300});
    Paint(panel, {255, 248, 225}, ImageShape::Rounded)->outlineWidth = 3.0f;
    Paint(Box("Track", panel, {40, -80}, {400, 40}), {200, 230, 180}, ImageShape::Rounded);
    Image* bar = Paint(Box("Bar", panel, {40, -80}, {400, 40}), {120, 180, 70}, ImageShape::Rounded);
    bar->fillAmount = 0.3f;
    auto* label = Box("Label", panel, {40, 20}, {300, 60})->AddComponent<engine::Text>();
    label->SetText("$ 1");
    label->SetColor({60, 40, 20});
    Paint(Box("Icon", panel, {-230, 0}, {80, 80}), {230, 90, 90}, ImageShape::Circle);
    Paint(Box("Gem", panel, {-230, 100}, {64, 64}), {120, 80, 200})->sprite = "art/ui/gem";
    GameObject* buy = Box("Buy", panel, {40, 100}, {240, 60});
    Paint(buy, {250, 170, 40}, ImageShape::Rounded);
    buy->AddComponent<engine::Button>();
    Box("Caption", buy, {0, 0}, {240, 60})->AddComponent<engine::Text>()->SetText("Buy");
    Image* gauge = Paint(Box("Gauge", root, {640, 700}, {40, 300}), {90, 170, 200}, ImageShape::Rounded);
    gauge->fillMethod = engine::FillMethod::Vertical;
    gauge->fillAmount = 0.4f;
    gauge->outlineWidth = 3.0f;
    Paint(Box("Mover", root, {200, 900}, {100, 100}), {70, 90, 200});
    GameObject* mask = Box("Mask", root, {520, 900}, {120, 120});
    mask->AddComponent<engine::RectMask>();
    Paint(Box("Masked", mask, {0, 0}, {300, 300}), {200, 60, 160});
    GameObject* dialog = Box("Dialog", root, {360, 640}, {720, 1280});
    Paint(dialog, {0, 0, 0, 140});
    Paint(Box("Card", dialog, {0, 0}, {500, 400}), {255, 255, 255}, ImageShape::Rounded);
    dialog->SetActive(false);
    return root;
}

template <class T>
T* Get(GameObject* root, const char* path) {
    return root->Find(path)->GetComponent<T>();
}

struct Change {
    const char* name;
    std::function<void(GameObject* root)> apply;
    bool everywhere = false;  // the change covers most of the window
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// Drawn on a canvas texture and copied, or straight onto a target that keeps its pixels.
// In a window of the design's shape, and in a wider one with a letterbox at each side.
class PartialRedraw : public ::testing::TestWithParam<std::tuple<Change, bool, int>> {};

TEST_P(PartialRedraw, GivesTheSamePictureAsAFullRedraw) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameObject* root = BuildScene();
    world.Step(1.0 / 60.0);

    const auto& [change, inPlace, width] = GetParam();
    OffscreenCanvas partialCanvas(width, kHeight), fullCanvas(width, kHeight);
    ASSERT_TRUE(partialCanvas.ok() && fullCanvas.ok());
    // In place, the partial drawing writes its opaque fills into the surface itself; the full
    // one knows nothing of its surface and leaves every fill to SDL: the pixels must agree.
    Renderer partial(partialCanvas, ResourceRootFor({}));
    Renderer full(fullCanvas.renderer(), ResourceRootFor({}));
    partial.SetDrawsInPlace(inPlace);
    partial.SetViewport(Viewport::Fit(width, kHeight));
    full.SetViewport(Viewport::Fit(width, kHeight));
    ASSERT_TRUE(partial.DrawChanges(world));

    change.apply(root);
    world.Step(1.0 / 60.0);
    ASSERT_TRUE(partial.DrawChanges(world)) << "the change is seen";
    full.Draw(world);

    long area = 0;
    for (const PixelRect& r : partial.damaged()) area += static_cast<long>(r.w) * r.h;
    if (!change.everywhere) {
        EXPECT_LT(area, kWidth * kHeight / 8) << "only the changed part is redrawn";
    }

    const std::vector<uint32_t> got = partialCanvas.Pixels(), want = fullCanvas.Pixels();
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0, firstWrong = -1;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (firstWrong < 0) firstWrong = static_cast<int>(i);
        ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "first at " << firstWrong % width << "," << firstWrong / width;
}

std::vector<Change> Changes() {
    using engine::Text;
    return {
        {"Text", [](GameObject* r) { Get<Text>(r, "Panel/Label")->SetText("$ 12,345.67"); }},
        {"ShorterText", [](GameObject* r) { Get<Text>(r, "Panel/Label")->SetText(""); }},
        {"BarFill", [](GameObject* r) { Get<Image>(r, "Panel/Bar")->fillAmount = 0.71f; }},
        {"BarFillsALittle", [](GameObject* r) { Get<Image>(r, "Panel/Bar")->fillAmount = 0.32f; }},
        {"BarNearlyEmpty", [](GameObject* r) { Get<Image>(r, "Panel/Bar")->fillAmount = 0.02f; }},
        {"BarFull", [](GameObject* r) { Get<Image>(r, "Panel/Bar")->fillAmount = 1.0f; }},
        {"TallBarFills",
         [](GameObject* r) {
             auto* gauge = Get<Image>(r, "Gauge");
             gauge->fillAmount = 0.55f;
         }},
        {"BarEmptied", [](GameObject* r) { Get<Image>(r, "Panel/Bar")->fillAmount = 0.0f; }},
        {"ImageColour",
         [](GameObject* r) {
             Get<Image>(r, "Panel/Icon")->color = {40, 160, 90};
         }},
        // Pictures: the art's own tint, another picture, and a shape that gains one.
        {"PictureTint", [](GameObject* r) { Get<Image>(r, "Panel/Gem")->tint = {255, 120, 120}; }},
        {"PictureSwapped", [](GameObject* r) { Get<Image>(r, "Panel/Gem")->sprite = "art/ui/cash"; }},
        {"PictureShown", [](GameObject* r) { Get<Image>(r, "Panel/Icon")->sprite = "art/ui/lock"; }},
        {"ButtonDisabled",
         [](GameObject* r) { Get<engine::Button>(r, "Panel/Buy")->SetInteractable(false); }},
        {"Moved",
         [](GameObject* r) {
             r->Find("Mover")->transform.localPosition = {237, 911};
         }},
        {"Turned", [](GameObject* r) { r->Find("Mover")->transform.localRotation = 30.0f; }},
        {"Grown",
         [](GameObject* r) {
             r->Find("Mover")->transform.localScale = {1.2f, 1.2f};
         }},
        {"Hidden", [](GameObject* r) { r->Find("Mover")->SetActive(false); }},
        // A drawing taken out of the middle of the list, and two drawn in the other order.
        {"HiddenBeforeOthers", [](GameObject* r) { r->Find("Panel/Track")->SetActive(false); }},
        {"TrackRaisedOverItsBar", [](GameObject* r) { r->Find("Panel/Track")->SetAsLastSibling(); }},
        {"BarLoweredUnderItsTrack", [](GameObject* r) { r->Find("Panel/Bar")->SetAsFirstSibling(); }},
        {"MovedInsideMask",
         [](GameObject* r) {
             r->Find("Mask/Masked")->transform.localPosition = {90, 90};
         }},
        {"DialogOpened", [](GameObject* r) { r->Find("Dialog")->SetActive(true); }, true},
        {"Background",
         [](GameObject* r) {
             r->GetComponent<engine::Camera>()->background = {20, 30, 40};
         },
         true},
    };
}

INSTANTIATE_TEST_SUITE_P(Changes, PartialRedraw,
                         ::testing::Combine(::testing::ValuesIn(Changes()), ::testing::Bool(),
                                            ::testing::Values(kWidth, kWidth + 130)),
                         [](const ::testing::TestParamInfo<std::tuple<Change, bool, int>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "InPlace" : "OnCanvas") +
                                    (std::get<2>(info.param) == kWidth ? "" : "Letterboxed");
                         });

std::vector<PixelRect> Whole(int width) {
    return {PixelRect{0, 0, width, kHeight}};
}

class Redraws : public ::testing::Test {
protected:
    void SetUp() override {
        root = BuildScene();
        world.Step(1.0 / 60.0);
        ASSERT_TRUE(canvas.ok());
        renderer.SetViewport(Viewport::Fit(kWidth, kHeight));
        ASSERT_TRUE(renderer.DrawChanges(world));
    }
    engine::World world{std::make_unique<engine::ManualClock>()};
    GameObject* root = nullptr;
    OffscreenCanvas canvas{kWidth, kHeight};
    Renderer renderer{canvas.renderer(), ResourceRootFor({})};
};

TEST_F(Redraws, AnUnchangedFrameDrawsNothing) {
    EXPECT_EQ(renderer.damaged(), Whole(kWidth)) << "first: all";
    for (int i = 0; i < 3; ++i) {
        world.Step(1.0 / 60.0);
        EXPECT_FALSE(renderer.DrawChanges(world));
        EXPECT_TRUE(renderer.damaged().empty());
    }
}

TEST_F(Redraws, ANewWindowSizeOrAnInvalidatedWindowIsDrawnWhole) {
    renderer.SetViewport(Viewport::Fit(kWidth - 50, kHeight));
    ASSERT_TRUE(renderer.DrawChanges(world));
    EXPECT_EQ(renderer.damaged(), Whole(kWidth - 50));
    EXPECT_FALSE(renderer.DrawChanges(world));
    renderer.Invalidate();
    ASSERT_TRUE(renderer.DrawChanges(world));
    EXPECT_EQ(renderer.damaged(), Whole(kWidth - 50));
}

// Every damaged rectangle lies inside `limit`.
void ExpectDamageInside(const std::vector<PixelRect>& damaged, const PixelRect& limit) {
    ASSERT_FALSE(damaged.empty());
    for (const PixelRect& r : damaged) {
        EXPECT_TRUE(r.x >= limit.x && r.y >= limit.y && r.x + r.w <= limit.x + limit.w &&
                    r.y + r.h <= limit.y + limit.h)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST_F(Redraws, ADrawingTakenOutDamagesOnlyItsOwnPlace) {
    // The track, early in the list: the drawings after it are the same as before.
    root->Find("Panel/Track")->SetActive(false);
    world.Step(1.0 / 60.0);
    ASSERT_TRUE(renderer.DrawChanges(world));
    // The track is 400x40 design pixels at (400, 220), a scale of 0.625, and 2 pixels of slack.
    ExpectDamageInside(renderer.damaged(), {123, 123, 254, 29});
}

TEST_F(Redraws, ATurnedDrawingDamagesHalfADiagonalAroundItsCentre) {
    root->Find("Mover")->transform.localRotation = 30.0f;
    world.Step(1.0 / 60.0);
    ASSERT_TRUE(renderer.DrawChanges(world));
    // 100 design pixels square at (200, 900): 62.5 pixels at (125, 562.5), half a diagonal of 44.
    ExpectDamageInside(renderer.damaged(), {125 - 48, 562 - 48, 97, 97});
}

TEST_F(Redraws, AFullDrawLeavesTheNextChangesDrawWhole) {
    // Draw paints the target, not the canvas; what the canvas holds is stale after it.
    renderer.Draw(world);
    ASSERT_TRUE(renderer.DrawChanges(world));
    EXPECT_EQ(renderer.damaged(), Whole(kWidth));
}

// A drawing is redrawn only when its signature changes: a change in any byte of what decides
// its pixels, at any place and for any length, must change it.
TEST(DrawingSignature, ChangesWithAnyByteOfWhatItIsFed) {
    for (size_t length = 0; length <= 24; ++length) {
        std::string text(length, 'a');
        const uint64_t same = Signature{}.Add(std::string_view(text)).value();
        EXPECT_EQ(Signature{}.Add(std::string_view(text)).value(), same);
        for (size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = 'b';
            EXPECT_NE(Signature{}.Add(std::string_view(other)).value(), same) << length << " " << at;
        }
        EXPECT_NE(Signature{}.Add(std::string_view(text + "a")).value(), same) << "one longer";
    }
    const PixelRect r{10, 20, 30, 40};
    EXPECT_NE(Signature{}.Add(r).Add(1).value(), Signature{}.Add(1).Add(r).value()) << "the order counts";
    EXPECT_NE(Signature{}.Add(PixelRect{10, 20, 30, 41}).value(), Signature{}.Add(r).value());
    EXPECT_NE(Signature{}.Add(uint8_t{0}).value(), Signature{}.Add(uint16_t{0}).value())
        << "a zero byte counts";
}

}  // namespace
}  // namespace app
