// A label is rendered again only when what it shows changed; entries of destroyed labels go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/FontLibrary.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/Runtime.h"
#include "app/TextCache.h"
#include "app/Viewport.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Text.h"
#include "scene/DemoScene.h"
#include "tests/app/ScriptSamples.h"

namespace app {
namespace {

// Two labels drawn at half scale, one that the tests change and one that stays as it is, so a
// cache that renders too much shows up in the count.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        renderer = std::make_unique<Renderer>(canvas, ResourceRootFor({}));
        renderer->SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
        // Skipping in SetUp keeps the test body from running, so no test meets the label pointer
        // while it is still null.
        if (!renderer->fonts().available()) GTEST_SKIP() << "no DejaVu font on this machine";
        world.MakeCurrent();
        engine::GameObject* o = engine::GameObject::Create("Label");
        o->transform.localPosition = {360, 200};
        o->transform.size = {300, 80};
        // The world's object holds the component; this pointer is good until that object is
        // destroyed.
        label = o->AddComponent<engine::Text>();
        label->SetText("Hello meadow");
        engine::GameObject* other = engine::GameObject::Create("Other");
        other->transform.localPosition = {360, 400};
        other->AddComponent<engine::Text>()->SetText("Unchanged");
    }
    // Steps the world and draws it, as the window loop does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Stepped before drawing, so a change made between frames has gone through the world
            // by the time the cache sees the label.
            world.Step(1.0 / 60.0);
            renderer->Draw(world);
        }
    }
    // A running total over all labels, which is why the tests reckon from a known start.
    uint64_t Renders() { return renderer->texts().renderCount(); }

    // The clock is manual, so time moves by the steps given and not by how fast the machine is.
    // The canvas comes before the renderer that draws on it and is destroyed after it.
    engine::World world{std::make_unique<engine::ManualClock>()};
    OffscreenCanvas canvas{kDesignWidth / 2, kDesignHeight / 2};
    std::unique_ptr<Renderer> renderer;
    engine::Text* label = nullptr;
};

// A text of any length (a hostile save's business name) is drawn no larger than its box, in
// every way a label fits: cut with an ellipsis.
struct LongText {
    // One length and one way of fitting; the two flags are handed to the label as they are.
    const char* name;
    size_t characters;
    bool wrap, bestFit;
};

class TextCacheLongText : public TextCacheTest, public ::testing::WithParamInterface<LongText> {};

TEST_P(TextCacheLongText, IsDrawnNoLargerThanItsBox) {
    const LongText& c = GetParam();
    std::string name;
    while (name.size() < c.characters) name += "Honey Apiary ";
    // The loop overshoots by part of a phrase: 154 phrases of 13 characters make 2,002, cut here
    // to exactly 2,000.
    name.resize(c.characters);
    label->SetText(name);
    label->SetWrap(c.wrap);
    label->SetBestFit(c.bestFit, 24);
    const engine::Vec2 box{150, 40};  // window pixels: the label's 300 x 80 at half scale
    const TextTexture& drawn = renderer->texts().Get(*label, 0.5f, box);
    ASSERT_NE(drawn.texture, nullptr);
    // Cut and fits are separate answers: a shortened text stays inside its box but does not count
    // as fitting.
    EXPECT_TRUE(drawn.cut);
    EXPECT_FALSE(drawn.fits);
    // One pixel more for rounding.
    EXPECT_LE(drawn.width, box.x + 1);
    // A line taller than the box is still drawn, so the height may pass the box by up to one text
    // size.
    EXPECT_LE(drawn.height, box.y + drawn.pixelSize) << "one line has room for its height";
}

INSTANTIATE_TEST_SUITE_P(Lengths, TextCacheLongText,
                         ::testing::Values(LongText{"TwoThousandPlain", 2000, false, false},
                                           LongText{"TwoThousandFitted", 2000, false, true},
                                           LongText{"AHundredThousandWrapped", 100000, true, true},
                                           LongText{"AHundredThousandPlain", 100000, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Change {
    const char* name;
    // Gets the renderer as well as the label, because a change of the window concerns all labels.
    std::function<void(engine::Text&, Renderer&)> apply;
    uint64_t renders;  // renders the change costs over the following frames
};

class TextCacheChange : public TextCacheTest, public ::testing::WithParamInterface<Change> {};

// The first frame renders both labels, hence the 2 to start from. Thirty frames follow, so a label
// rendered anew per frame would add 30 and not the one or two expected.
TEST_P(TextCacheChange, RendersOnlyWhatChanged) {
    Frames(1);
    ASSERT_EQ(Renders(), 2u);
    GetParam().apply(*label, *renderer);
    Frames(30);
    EXPECT_EQ(Renders(), 2u + GetParam().renders);
}

// The cost is per drawn result and not per setter: two or three changes made before the next frame
// cost one render. The window scale costs two because both labels depend on it.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextCacheChange,
    ::testing::Values(
        Change{"Nothing", [](engine::Text&, Renderer&) {}, 0},
        Change{"SameTextAgain", [](engine::Text& t, Renderer&) { t.SetText("Hello meadow"); }, 0},
        Change{"NewText", [](engine::Text& t, Renderer&) { t.SetText("Goodbye"); }, 1},
        Change{"Colour",
               [](engine::Text& t, Renderer&) {
                   t.SetColor({200, 30, 30});
               },
               1},
        Change{"FontSize", [](engine::Text& t, Renderer&) { t.SetFontSize(40); }, 1},
        Change{"Bold", [](engine::Text& t, Renderer&) { t.SetBold(true); }, 1},
        Change{"Moved",
               [](engine::Text& t, Renderer&) {
                   // Where a label stands is not part of its texture, which is just drawn
                   // elsewhere.
                   t.transform().localPosition = {100, 900};
               },
               0},
        // Pulsing labels are drawn scaled, not rendered again.
        Change{"ObjectScaled",
               [](engine::Text& t, Renderer&) {
                   t.transform().localScale = {1.4f, 1.4f};
               },
               0},
        Change{"WidthWithoutWrap", [](engine::Text& t, Renderer&) { t.transform().size.x = 500; }, 0},
        Change{"WidthWithWrap",
               [](engine::Text& t, Renderer&) {
                   // With wrapping on, the width decides where lines break, so it counts now. The
                   // case before, without wrapping, changes the width for free.
                   t.SetWrap(true);
                   t.transform().size.x = 120;
               },
               1},
        // A label laid out in its box is laid out again when the box changes, and only then.
        Change{"BestFitBoxNarrowed",
               [](engine::Text& t, Renderer&) {
                   t.SetBestFit(true, 12);
                   t.transform().size.x = 90;
               },
               1},
        Change{"BestFitBoxLower",
               [](engine::Text& t, Renderer&) {
                   // Best fit and wrapping together depend on both sides of the box. All three
                   // changes land before the next draw and are met by a single render.
                   t.SetBestFit(true, 12);
                   t.SetWrap(true);
                   t.transform().size = {120, 30};
               },
               1},
        Change{"HeightWithoutFit", [](engine::Text& t, Renderer&) { t.transform().size.y = 20; }, 0},
        Change{"WindowScale",
               [](engine::Text&, Renderer& r) { r.SetViewport(Viewport::Fit(kDesignWidth, kDesignHeight)); },
               2},
        Change{"Hidden", [](engine::Text& t, Renderer&) { t.gameObject()->SetActive(false); }, 0}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(TextCacheTest, DestroyedLabelsLeaveTheCache) {
    Frames(1);
    ASSERT_EQ(renderer->texts().size(), 2u);
    // The label pointer must not be used after this; the frame that follows lets the destruction
    // take effect and the cache drop the entry.
    engine::GameObject::Destroy(label->gameObject());
    Frames(1);
    EXPECT_EQ(renderer->texts().size(), 1u);
    // A new label that may take the freed registry slot is rendered, not mistaken for the old one.
    engine::GameObject* o = engine::GameObject::Create("Newcomer");
    o->AddComponent<engine::Text>()->SetText("Fresh");
    Frames(1);
    // Two from the first frame and one for the newcomer. A newcomer taken for the old label would
    // leave the count at 2, and the unchanged label adds nothing.
    EXPECT_EQ(Renders(), 3u);
    EXPECT_EQ(renderer->texts().size(), 2u);
}

TEST_F(TextCacheTest, ABestFitLabelShrinksToItsBoxAndWrapsAtSpaces) {
    label->SetText("$ 128.90 nonillion");
    label->SetFontSize(28);
    label->SetBestFit(true, 12);
    label->transform().size = {240, 36};
    const float scale = renderer->viewport().scale;
    // Copied, not referenced, because the second request for the same label may replace the entry
    // and the height is needed afterwards. Just its numbers are read from then on. At half scale
    // the box is 120x18 pixels.
    const TextTexture oneLine = renderer->texts().Get(*label, scale, {240 * scale, 36 * scale});
    EXPECT_TRUE(oneLine.fits);
    // Smaller than size 28 would give at this scale, so the text was shrunk to fit and not merely
    // found to fit.
    EXPECT_LT(oneLine.pixelSize, TextCache::PixelSize(28, scale));
    EXPECT_LE(oneLine.width, static_cast<int>(240 * scale) + 1);

    label->SetWrap(true);
    // Half the width and more than twice the height of the first box: 60x40 pixels at half scale,
    // where the text has to go onto further lines.
    const TextTexture& twoLines = renderer->texts().Get(*label, scale, {120 * scale, 80 * scale});
    EXPECT_TRUE(twoLines.fits);
    EXPECT_LE(twoLines.width, static_cast<int>(120 * scale) + 1);
    // A single line could not be half as tall again as the first result, since the font does not
    // grow beyond its size to fill a box.
    EXPECT_GT(twoLines.height, oneLine.height * 3 / 2) << "more than one line";
}

// A wrapped best-fit label in each script, in a narrow box: broken into lines where its language
// breaks them (Japanese has no blanks to break at) and drawn inside its box, every line of it.
class TextCacheScripts : public TextCacheTest, public ::testing::WithParamInterface<testing::ScriptSample> {};

TEST_P(TextCacheScripts, WrapInsideANarrowBox) {
    label->SetText(GetParam().text);
    label->SetFontSize(28);
    label->SetWrap(true);
    label->SetBestFit(true, 24);
    // Asked for at scale 1, so these are pixels and design units alike.
    const engine::Vec2 box{220, 130};
    const TextTexture& drawn = renderer->texts().Get(*label, 1.0f, box);
    ASSERT_NE(drawn.texture, nullptr);
    // The sample has to fit whole, not be shortened to fit; the message gives the sizes needed to
    // see how far off it is.
    EXPECT_TRUE(drawn.fits) << "drawn at " << drawn.pixelSize << " px: " << drawn.width << "x"
                            << drawn.height;
    EXPECT_FALSE(drawn.cut);
    EXPECT_LE(drawn.width, box.x + 1);
    EXPECT_LE(drawn.height, box.y + 1);
    // One line is not as tall as two text sizes, so passing that height means the text was broken.
    EXPECT_GT(drawn.height, drawn.pixelSize * 2) << "broken into lines";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextCacheScripts, ::testing::ValuesIn(testing::kScriptSamples),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(TextCacheDemo, UnchangedLabelsAreRenderedOnceOverManyFrames) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    OffscreenCanvas canvas{kDesignWidth, kDesignHeight};
    Renderer renderer(canvas, ResourceRootFor({}));
    renderer.SetViewport(Viewport::Fit(canvas.width(), canvas.height()));
    if (!renderer.fonts().available()) GTEST_SKIP() << "no DejaVu font on this machine";
    scene::BuildDemoScene(world);
    world.Step(1.0 / 60.0);
    renderer.Draw(world);
    // Counted after the first draw, so the one render that each label needs is left out of the
    // sum.
    const uint64_t first = renderer.texts().renderCount();
    // 1.1 s: only the time-left label changes, once per tenth of a second.
    for (int i = 0; i < 66; ++i) {
        world.Step(1.0 / 60.0);
        renderer.Draw(world);
    }
    // 66 steps of a sixtieth are 1.1 seconds, or 11 tenths, and so 11 renders. Any other label
    // rendered again would push the count above that.
    EXPECT_EQ(renderer.texts().renderCount() - first, 11u);
}

}  // namespace
}  // namespace app
