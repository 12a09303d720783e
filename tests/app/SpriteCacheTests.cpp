// SVG pictures are rasterised at the pixel size they are drawn at, once per size; a window
// scale change drops them, their number is bounded, and a missing or broken file is told once
// whatever the sizes asked for.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/OffscreenCanvas.h"
#include "app/Renderer.h"
#include "app/SceneRegistry.h"
#include "app/SpriteCache.h"
#include "app/Viewport.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/widgets/Image.h"
#include "tests/app/AppTestSupport.h"

namespace app {
namespace {

using testing::ScratchFolder;

// Binary mode keeps the byte count exact, which the size bounds depend on. The temporary stream is
// closed at the end of its statement, so the file is complete when the caller goes on.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The viewBox is the one place that states a size, so the cache has to take the picture's aspect
// from there.
std::string Svg(int w, int h) {
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + ws + " " + hs + "'><rect width='" + ws +
           "' height='" + hs + "' fill='#3a7'/></svg>";
}

// The cache borrows the canvas's renderer, so the canvas is declared first: members are built in
// this order and destroyed in reverse. The files are written after the cache exists, so it must
// look for them when asked, not when built.
class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(canvas.ok());
        WriteFile(scratch / "art/square.svg", Svg(128, 128));
        WriteFile(scratch / "art/wide.svg", Svg(200, 100));
        // This file exists but cannot be loaded, unlike art/gone in the tests below, which is
        // never written.
        WriteFile(scratch / "art/broken.svg", "<svg but not really");
    }
    // Asks SDL for the real size. The width stored in the picture is the size it is drawn at, and
    // the two differ when a costly picture is rasterised smaller.
    int TextureWidth(const Picture* p) {
        int w = 0;
        SDL_QueryTexture(p->texture, nullptr, nullptr, &w, nullptr);
        return w;
    }
    ScratchFolder scratch;
    OffscreenCanvas canvas{64, 64};
    SpriteCache cache{canvas.renderer(), scratch.Path()};
};

// The box a picture is asked for and the size it must come back with.
struct Fit {
    const char* sprite;
    int boxWidth, boxHeight;
    int width, height;  // of the rasterised picture
};

class SpriteCacheFit : public SpriteCacheTest, public ::testing::WithParamInterface<Fit> {};

// The smaller ratio of box to picture sets the size. The 200x100 picture in an 80x80 box scales by
// 0.4 to 80x40; the square in 100x50 is held by the height and becomes 50x50. A box of 100000 is
// cut to the longest side allowed.
TEST_P(SpriteCacheFit, RasterisedAtTheBoxSizeWithItsAspect) {
    const Fit& f = GetParam();
    const Picture* p = cache.Get(f.sprite, f.boxWidth, f.boxHeight);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, f.width);
    EXPECT_EQ(p->height, f.height);
    EXPECT_EQ(TextureWidth(p), f.width) << "the texture itself, not a scaled copy";
    EXPECT_TRUE(p->fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SpriteCacheFit,
    ::testing::Values(Fit{"art/square", 128, 128, 128, 128}, Fit{"art/square", 64, 64, 64, 64},
                      Fit{"art/square", 61, 61, 61, 61}, Fit{"art/square", 100, 50, 50, 50},
                      Fit{"art/wide", 80, 80, 80, 40}, Fit{"art/wide", 40, 40, 40, 20},
                      Fit{"art/square", 1, 1, 1, 1},
                      Fit{"art/square", 100000, 100000, SpriteCache::kMaxSide, SpriteCache::kMaxSide}));

TEST_F(SpriteCacheTest, TheSameSizeIsRasterisedOnce) {
    cache.SetScale(1.0f);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(cache.Get("art/square", 80, 80), nullptr);
        ASSERT_NE(cache.Get("art/square", 40, 40), nullptr);
    }
    // Six requests for two sizes: the raster count adds up work done, the sized count tells what
    // is held now.
    EXPECT_EQ(cache.rasterCount(), 2u);
    EXPECT_EQ(cache.sizedCount(), 2u);
}

TEST_F(SpriteCacheTest, AScaleChangeRasterisesAgain) {
    cache.SetScale(1.0f);
    EXPECT_EQ(cache.Get("art/square", 80, 80)->width, 80);
    cache.SetScale(0.5f);
    EXPECT_EQ(cache.sizedCount(), 0u) << "the textures of the old scale are dropped";
    EXPECT_EQ(cache.Get("art/square", 40, 40)->width, 40);
    cache.SetScale(1.0f);
    EXPECT_EQ(cache.Get("art/square", 80, 80)->width, 80);
    // 80, 40, then 80 again: the first 80 was dropped with its scale, so returning to that scale
    // costs a third rasterising.
    EXPECT_EQ(cache.rasterCount(), 3u);
}

// Asks for twice as many sizes as the cache may hold, so at least half of them have to be evicted
// on the way.
TEST_F(SpriteCacheTest, ALiveResizeKeepsTheTexturesBounded) {
    // Every size of a drag, at one scale (the cache is not told of each step).
    for (int side = 20; side < 20 + static_cast<int>(SpriteCache::kMaxMade) * 2; ++side)
        ASSERT_NE(cache.Get("art/square", side, side), nullptr);
    EXPECT_LE(cache.sizedCount(), SpriteCache::kMaxMade);
    // The most recent size is still there.
    const uint64_t before = cache.rasterCount();
    // The loop's last side: it starts at 20 and runs twice the limit, ending at 19 plus that
    // number. If eviction took the newest entry, the raster count would rise here.
    cache.Get("art/square", 19 + static_cast<int>(SpriteCache::kMaxMade) * 2,
              19 + static_cast<int>(SpriteCache::kMaxMade) * 2);
    EXPECT_EQ(cache.rasterCount(), before);
}

// Five squares close to the longest side. Their number is small, so it is the sum of their pixels
// that has to force the older ones out.
TEST_F(SpriteCacheTest, LargePicturesAreBoundedByTheirPixels) {
    for (int side = SpriteCache::kMaxSide - 4; side <= SpriteCache::kMaxSide; ++side)
        ASSERT_NE(cache.Get("art/square", side, side), nullptr);
    EXPECT_LE(cache.pixelCount(), SpriteCache::kMaxPixels);
    // The newest picture has to survive its own eviction pass, or the caller would be handed a
    // texture already gone.
    EXPECT_GE(cache.sizedCount(), 1u);
}

// Three scales by three sizes make nine requests per file and one message each. The memory of a
// failure therefore has to outlive a scale change, although that drops the textures.
TEST_F(SpriteCacheTest, AnUnusablePictureIsToldOnceWhateverTheSizes) {
    engine::LogCapture log;
    for (float scale : {1.0f, 0.5f, 0.75f}) {
        cache.SetScale(scale);
        for (int side : {10, 20, 30}) {
            EXPECT_EQ(cache.Get("art/broken", side, side), nullptr);
            EXPECT_EQ(cache.Get("art/gone", side, side), nullptr);
        }
    }
    EXPECT_EQ(log.Count("broken.svg"), 1u);
    EXPECT_EQ(log.Count("art/gone"), 1u);
    // Two lines in all, so nothing else is logged along the way.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(cache.rasterCount(), 0u);
}

struct Broken {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument type and prints the name on failure rather than the raw
// content of the struct.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

class SpriteCacheBroken : public SpriteCacheTest, public ::testing::WithParamInterface<Broken> {};

// Told once, with the file, and drawn as the shape; nothing of it is kept.
TEST_P(SpriteCacheBroken, IsToldOnceAndNotDrawn) {
    WriteFile(scratch / "art/bad.svg", GetParam().text);
    engine::LogCapture log;
    // The repeated 16 checks that a size which failed before is not told again; 32 checks the same
    // for a new size.
    for (int side : {16, 32, 16}) EXPECT_EQ(cache.Get("art/bad", side, side), nullptr);
    EXPECT_EQ(log.Count("bad.svg"), 1u);
    EXPECT_EQ(cache.sizedCount(), 0u);
}

// Beyond damaged files, three cases have no usable size: none at all, a width without a height,
// and the words viewBox, width and height inside other names or values, which a plain text search
// would fall for.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteCacheBroken,
    ::testing::Values(Broken{"Empty", ""}, Broken{"NotXml", "\x89PNG and then some"},
                      Broken{"NoSvgElement", "<html><body>an error page</body></html>"},
                      Broken{"TruncatedInTheTag", "<svg xmlns='http://www.w3.org/2000/svg' viewB"},
                      Broken{"NoSize",
                             "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4' height='4'/></svg>"},
                      Broken{"OnlyAWidth", "<svg width='10'><rect width='4' height='4'/></svg>"},
                      Broken{"SizeInANameOnly", "<svg data-viewBox-like='x' class='widthheight'></svg>"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.name); });

// Pictures the rasteriser would take seconds on, or freeze in for good: refused at load with
// the file and what is over its bound, drawn as their shape, never rasterised.
struct Costly {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to, so a text of megabytes
    // is built inside the test that needs it and not when the list is set up.
    std::string (*make)();
    // A piece of the expected message, naming the bound that was passed.
    const char* reason;
};

void PrintTo(const Costly& c, std::ostream* os) {
    *os << c.name;
}

// Gives the body a valid size, so a refusal can come from the body alone.
std::string SvgAround(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + body + "</svg>";
}

// The first point and each further one add two numbers, so 2,500 points make 5,002. At up to 7
// bytes a point that stays below 65536 bytes, which lets the number bound speak rather than the
// byte bound. The multipliers scatter successive points over the picture.
std::string PathOfPoints(std::size_t points) {
    std::string d = "M0 0";
    for (std::size_t i = 0; i < points; ++i)
        d += " L" + std::to_string(i * 37 % 100) + " " + std::to_string(i * 61 % 100);
    return SvgAround("<path fill='#f00' d='" + d + "Z'/>");
}

// Offsets run downwards from 1: four stops give 1, 0.75, 0.5 and 0.25. The cast matters, since
// integer division would give 0 for every index and all offsets would be equal.
std::string Stops(std::size_t stops) {
    std::string g = "<defs><linearGradient id='g'>";
    for (std::size_t i = 0; i < stops; ++i)
        g += "<stop offset='" + std::to_string(1.0 - i / double(stops)) + "'/>";
    return SvgAround(g + "</linearGradient></defs><rect width='100' height='100' fill='url(#g)'/>");
}

// Each rectangle covers the whole viewBox, so the cost grows with the number of shapes times the
// area.
std::string Shapes(std::size_t shapes) {
    std::string body;
    for (std::size_t i = 0; i < shapes; ++i) body += "<rect width='100' height='100' rx='20' stroke='#000'/>";
    return SvgAround(body);
}

class SpriteCacheCostly : public SpriteCacheTest, public ::testing::WithParamInterface<Costly> {};

TEST_P(SpriteCacheCostly, IsRefusedAtLoadWithWhatIsOverItsBound) {
    WriteFile(scratch / "art/costly.svg", GetParam().make());
    engine::LogCapture log;
    for (int side : {16, 32, 16}) EXPECT_EQ(cache.Get("art/costly", side, side), nullptr);
    EXPECT_EQ(log.Count("costly.svg"), 1u);
    // The reason has to stand in the log as well as the file name. The lines are checked for being
    // empty before the first one is read.
    EXPECT_EQ(log.Count(GetParam().reason), 1u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // Zero shows that the refusal comes before any rasterising.
    EXPECT_EQ(cache.rasterCount(), 0u);
}

// The byte bound is reported ahead of the counts: 400,000 points and 50,000 stops break their own
// bounds too, yet the message is about bytes. The cases with 65 stops and 129 shapes are one past
// their bound, so raising a bound means changing these numbers and texts.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteCacheCostly,
    ::testing::Values(
        // 400,000 points: the window froze for good.
        Costly{"ALongPathOfAFewMegabytes", [] { return PathOfPoints(400'000); },
               "bytes, more than the 65536"},
        // 20,000 points in 136 KB took 15 s at each size.
        Costly{"APathOf20000Points", [] { return PathOfPoints(20'000); }, "bytes, more than the 65536"},
        Costly{"ACompactPathOver4000Numbers", [] { return PathOfPoints(2'500); },
               "path numbers, more than the 4000"},
        Costly{"PolygonPointsCountToo",
               [] {
                   // 2,100 points are 4,200 numbers in at most 10,500 bytes, over the number bound
                   // and well under the byte bound.
                   std::string pts;
                   for (int i = 0; i < 2'100; ++i)
                       pts += std::to_string(i % 100) + "," + std::to_string(i % 7) + " ";
                   return SvgAround("<polygon points='" + pts + "'/>");
               },
               "path numbers"},
        // 50,000 stops stalled for 8 s.
        Costly{"FiftyThousandGradientStops", [] { return Stops(50'000); }, "bytes, more than the 65536"},
        Costly{"MoreStopsThanTheBound", [] { return Stops(65); }, "65 gradient stops, more than the 64"},
        Costly{"MoreShapesThanTheBound", [] { return Shapes(129); }, "129 shapes, more than the 128"},
        Costly{"ManyEmptyElements",
               [] {
                   // Empty groups are not shapes and take 2,400 bytes together, so the element
                   // bound is the one that is passed.
                   std::string groups;
                   for (int i = 0; i < 600; ++i) groups += "<g/>";
                   return SvgAround(groups);
               },
               "elements, more than the 512"}),
    [](const ::testing::TestParamInfo<Costly>& info) { return std::string(info.param.name); });

// At the bounds a picture still loads: the counts are what the rasteriser meets.
TEST_F(SpriteCacheTest, APictureAtEveryBoundLoads) {
    std::string body;
    // Two short of the bound, because the path and the rectangle added below are shapes as well.
    for (std::size_t i = 0; i + 2 < SpriteCache::kMaxSvgShapes; ++i)
        body += "<circle cx='50' cy='50' r='3'/>";
    std::string g = "<defs><linearGradient id='g'>";
    for (std::size_t i = 0; i < SpriteCache::kMaxSvgStops; ++i) g += "<stop offset='0.5'/>";
    std::string d = "M0 0";
    // The opening M0 0 already holds two numbers, so with a bound of 4000 there are 1,999 segments
    // of two: 2 + 3,998 = 4,000. 1.5 and 2e1 count as one number each.
    for (std::size_t i = 0; i < (SpriteCache::kMaxSvgPathNumbers - 2) / 2; ++i) d += " L1.5 2e1";
    const std::string text = SvgAround(g + "</linearGradient></defs>" + body + "<path d='" + d +
                                       "'/><rect width='9' height='9' fill='url(#g)'/>");
    const SpriteCache::SvgCounts c = SpriteCache::CountSvg(text);
    // The counts equal the bounds exactly, which shows that a bound itself is still allowed and
    // one more is refused.
    EXPECT_EQ(c.shapes, SpriteCache::kMaxSvgShapes);
    EXPECT_EQ(c.stops, SpriteCache::kMaxSvgStops);
    EXPECT_EQ(c.pathNumbers, SpriteCache::kMaxSvgPathNumbers);
    // An empty answer means that no bound is passed.
    EXPECT_EQ(SpriteCache::SvgBeyondBounds(text), "");
    WriteFile(scratch / "art/edge.svg", text);
    EXPECT_NE(cache.Get("art/edge", 64, 64), nullptr);
}

// Each shape is rasterised over its area: many of them in a huge box are rasterised smaller,
// within the budget, and stretched to the box; a few are exact at any size.
TEST_F(SpriteCacheTest, ManyShapesInAHugeBoxAreRasterisedWithinTheBudget) {
    WriteFile(scratch / "art/rich.svg", Shapes(SpriteCache::kMaxSvgShapes));
    const int side = SpriteCache::kMaxSide;
    const Picture* rich = cache.Get("art/rich", side, side);
    ASSERT_NE(rich, nullptr);
    // The picture reports the size of its box even though the texture behind it is smaller;
    // drawing stretches it.
    EXPECT_EQ(rich->width, side) << "drawn to its box";
    // Texture area times shapes against the budget, with 1% for rounding the side to whole pixels.
    // Computed in double, so the product cannot overflow an int.
    EXPECT_LE(double(TextureWidth(rich)) * TextureWidth(rich) * SpriteCache::kMaxSvgShapes,
              SpriteCache::kMaxShapePixels * 1.01);
    const Picture* plain = cache.Get("art/square", side, side);
    ASSERT_NE(plain, nullptr);
    // A single shape costs one area, so the texture keeps the full side.
    EXPECT_EQ(TextureWidth(plain), side);
}

// The path holds 1.5, .5, 2e3, -4, .25 and 1E-2: a second dot or a minus sign starts a new number,
// an exponent does not. The polyline adds four, with blanks around its equals sign. data-d is
// another attribute and adds nothing. The elements are svg, path, polyline and g.
TEST(SvgCounts, CountNumbersAsTheRasteriserReadsThem) {
    const SpriteCache::SvgCounts c = SpriteCache::CountSvg(
        "<svg viewBox='0 0 9 9'><path d=\"M1.5.5 2e3-4 .25,1E-2z\" id='d'/>"
        "<polyline points = '1,2 3,4'/><g data-d='1 2 3'/></svg>");
    EXPECT_EQ(c.pathNumbers, 6u + 4u);
    EXPECT_EQ(c.shapes, 2u);
    EXPECT_EQ(c.elements, 4u);
}

TEST_F(SpriteCacheTest, ABitmapLoadsAtItsOwnSize) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_image does not create folders; art exists because SetUp wrote its files there.
    ASSERT_EQ(IMG_SavePNG(s, (scratch / "art/tiny.png").c_str()), 0);
    SDL_FreeSurface(s);
    const Picture* p = cache.Get("art/tiny", 80, 80);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 8);
    EXPECT_EQ(p->height, 4);
    EXPECT_FALSE(p->fitted) << "stretched to its box when drawn";
}

TEST_F(SpriteCacheTest, AFileTooLargeIsRefused) {
    // A valid picture followed by blanks. They do not harm the XML, so the length alone can be the
    // reason for the refusal.
    WriteFile(scratch / "art/huge.svg", Svg(10, 10) + std::string(SpriteCache::kMaxFileBytes, ' '));
    engine::LogCapture log;
    EXPECT_EQ(cache.Get("art/huge", 10, 10), nullptr);
    EXPECT_EQ(log.Count("huge.svg"), 1u);
}

TEST_F(SpriteCacheTest, NamesOutsideTheResourceFolderAreNotLookedFor) {
    // A way up out of the folder, an absolute path and no name at all: each gives an empty path.
    for (const char* name : {"../outside", "/etc/passwd", ""})
        EXPECT_TRUE(cache.Locate(name).empty()) << name;
    // The counterpart: a name inside the folder is found, with its extension added.
    EXPECT_EQ(cache.Locate("art/square"), scratch / "art/square.svg");
}

// An 80x80 picture pulsing a little bigger, as a pressed button does.
void PulsingPicture(engine::World& world) {
    // Create takes no world, so the world has to be made current before the objects are built.
    world.MakeCurrent();
    engine::GameObject* o = engine::GameObject::Create("Pic");
    o->transform.localPosition = {360, 640};
    o->transform.size = {80, 80};
    o->transform.localScale = {1.1f, 1.1f};
    o->AddComponent<engine::Image>()->sprite = "art/square";
    // Its picture cannot be loaded, so a message about it in the log shows that pictures were
    // read.
    engine::GameObject* broken = engine::GameObject::Create("Broken");
    broken->transform.localPosition = {100, 100};
    broken->transform.size = {50, 50};
    broken->AddComponent<engine::Image>()->sprite = "art/broken";
}

TEST_F(SpriteCacheTest, TheRendererRasterisesForTheWindowScaleNotTheObjectsPulse) {
    engine::World world{std::make_unique<engine::ManualClock>()};
    PulsingPicture(world);
    world.Step(1.0 / 60.0);
    // At the design size the scale is 1, so the 80 units of the picture are 80 pixels.
    OffscreenCanvas window(kDesignWidth, kDesignHeight);
    Renderer renderer(window.renderer(), scratch.Path());
    renderer.SetViewport(Viewport::Fit(kDesignWidth, kDesignHeight));
    // At a pulse of 1.1 the picture covers 88 pixels, yet one raster of 80 has to serve all three
    // frames. The front root is the picture, created before the broken one.
    for (float pulse : {1.1f, 1.05f, 1.0f}) {
        world.roots().front()->transform.localScale = {pulse, pulse};
        renderer.Draw(world);
    }
    EXPECT_EQ(renderer.sprites().rasterCount(), 1u);
    // Finds the 80-pixel raster already made for the window.
    EXPECT_EQ(renderer.sprites().Get("art/square", 80, 80)->width, 80);

    // The window made smaller: drawn again at the new size.
    renderer.SetViewport(Viewport::Fit(kDesignWidth / 2, kDesignHeight / 2));
    renderer.Draw(world);
    EXPECT_EQ(renderer.sprites().rasterCount(), 2u);
    // The 80-pixel texture went with the old scale; the 40-pixel one is left.
    EXPECT_EQ(renderer.sprites().sizedCount(), 1u);
    EXPECT_EQ(renderer.sprites().Get("art/square", 40, 40)->width, 40);
    // Unchanged by the request just made, so 40 was the size the renderer had rasterised.
    EXPECT_EQ(renderer.sprites().rasterCount(), 2u);
}

// Has static storage, so the pointer kept in the settings stays valid through both runs.
constexpr SceneEntry kPictures{"pictures", "", &PulsingPicture};

TEST_F(SpriteCacheTest, TheHeadlessRunnerLoadsNoPictures) {
    HeadlessSettings s;
    s.scene = &kPictures;
    s.seconds = 0.1;
    s.resourceRoot = scratch.Path();
    // One capture spans both runs, so the final count of 1 is a total: none from the first run,
    // one from the second.
    engine::LogCapture log;
    RunHeadless(s);
    EXPECT_EQ(log.Count("broken.svg"), 0u) << "no picture is read without a screenshot";

    // Only the screenshot of the last frame draws them.
    s.screenshot = scratch / "shot.png";
    ASSERT_TRUE(RunHeadless(s).screenshotSaved);
    EXPECT_EQ(log.Count("broken.svg"), 1u);
}

}  // namespace
}  // namespace app
