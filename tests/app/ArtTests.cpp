// Every picture the game names is in data/art/, small, drawn with what the SVG loader
// understands, and rasterises into a picture with something in it on a clear ground.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "app/OffscreenCanvas.h"
#include "app/SpriteCache.h"
#include "engine/Debug.h"

namespace app {
namespace {

// The picture names of the scene's images, as `engine::Image::sprite` spells them.
const char* const kPictures[] = {
    "art/business/berry_stall",
    "art/business/flower_cart",
    "art/business/honey_apiary",
    "art/business/village_bakery",
    "art/business/cheese_dairy",
    "art/business/tea_garden",
    "art/business/pottery_studio",
    "art/business/wool_mill",
    "art/business/cider_orchard",
    "art/business/riverside_inn",
    "art/business/clock_workshop",
    "art/business/glassworks",
    "art/business/windmill",
    "art/business/toy_factory",
    "art/business/lantern_fair",
    "art/business/meadow_railway",
    "art/managers/poppy_hedgerow",
    "art/managers/basil_thornbury",
    "art/managers/mabel_honeywell",
    "art/managers/rufus_crumb",
    "art/managers/edith_curdworth",
    "art/managers/jasper_leafton",
    "art/managers/clementine_clay",
    "art/managers/wilfred_spindle",
    "art/managers/hazel_pippin",
    "art/managers/otis_ferrybrook",
    "art/managers/rosalind_tick",
    "art/managers/percy_blowpipe",
    "art/managers/agnes_millstone",
    "art/managers/felix_tinker",
    "art/managers/iris_glowmoor",
    "art/managers/barnaby_steamwhistle",
    "art/ui/gem",
    "art/ui/cash",
    "art/ui/manager_badge",
    "art/ui/milestone_star",
    "art/ui/close",
    "art/ui/close_cover",
    "art/ui/lock",
    "art/creatures/money_tree",
    "art/creatures/bird_a",
    "art/creatures/bird_b",
    "art/creatures/bee",
    "art/creatures/butterfly",
    "art/creatures/butterfly_blue",
    "art/ui/star_slot",
    "art/ui/sparkle",
    "art/ui/video",
    "art/ui/boost",
    "art/ui/gift",
    "art/ui/gems_1",
    "art/ui/gems_2",
    "art/ui/gems_3",
    "art/ui/gems_4",
    "art/ui/cash_1",
    "art/ui/cash_2",
    "art/ui/cash_3",
    "art/ui/cash_4",
    "art/ui/tab_gems_on",
    "art/ui/tab_gems_off",
    "art/ui/tab_cash_on",
    "art/ui/tab_cash_off",
    "art/ui/bulb",
    "art/ui/trophy",
};

// Pictures are hand-sized; a much larger file means a generator went wrong.
constexpr std::uintmax_t kMaxBytes = 6 * 1024;
constexpr int kSize = 128;

std::string FileOf(const std::string& name) {
    return std::string(MM_SOURCE_DIR) + "/data/" + name + ".svg";
}

std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ArtPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(ArtPicture, IsSmallAndUsesOnlyWhatTheLoaderDraws) {
    const std::string file = FileOf(GetParam());
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file << " is missing";
    EXPECT_LE(std::filesystem::file_size(file), kMaxBytes);
    const std::string text = Slurp(file);
    EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos)
        << "every picture is square, 128 units";
    // The loader skips these silently, so a picture using them would look wrong without a word.
    for (const char* unsupported : {"<text", "<filter", "<mask", "<clipPath", "<style", "<image", "href="}) {
        EXPECT_EQ(text.find(unsupported), std::string::npos) << unsupported;
    }
}

TEST_P(ArtPicture, RasterisesWithSomethingOnAClearGround) {
    const std::string file = FileOf(GetParam());
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_NE(rw, nullptr) << SDL_GetError();
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, kSize, kSize);
    SDL_RWclose(rw);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pic, nullptr) << SDL_GetError();
    EXPECT_EQ(pic->w, kSize);
    EXPECT_EQ(pic->h, kSize);
    auto alpha = [pic](int x, int y) {
        return static_cast<const std::uint8_t*>(pic->pixels)[y * pic->pitch + x * 4 + 3];
    };
    int opaque = 0;
    for (int y = 0; y < pic->h; ++y) {
        for (int x = 0; x < pic->w; ++x) opaque += alpha(x, y) > 200 ? 1 : 0;
    }
    // Something is drawn, and the picture is not a filled square: its corners stay clear.
    EXPECT_GT(opaque, kSize * kSize / 10);
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
        EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
    }
    SDL_FreeSurface(pic);
}

// The game's own pictures load through the cache, far below every bound it puts on an SVG (a
// quarter of each at most), so a picture a little richer than today's still loads.
TEST_P(ArtPicture, LoadsFarBelowTheBoundsOfAPicture) {
    const std::string text = Slurp(FileOf(GetParam()));
    const SpriteCache::SvgCounts c = SpriteCache::CountSvg(text);
    EXPECT_LE(text.size() * 4, SpriteCache::kMaxSvgBytes);
    EXPECT_LE(c.shapes * 2, SpriteCache::kMaxSvgShapes) << c.shapes << " shapes";
    EXPECT_LE(c.pathNumbers * 4, SpriteCache::kMaxSvgPathNumbers) << c.pathNumbers << " path numbers";
    EXPECT_LE(c.stops * 4, SpriteCache::kMaxSvgStops);
    EXPECT_LE(c.elements * 4, SpriteCache::kMaxSvgElements) << c.elements << " elements";
    OffscreenCanvas canvas(kSize, kSize);
    ASSERT_TRUE(canvas.ok());
    SpriteCache cache(canvas.renderer(), std::string(MM_SOURCE_DIR) + "/data");
    engine::LogCapture log;
    const Picture* p = cache.Get(GetParam(), kSize, kSize);
    ASSERT_NE(p, nullptr) << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(p->width, kSize);
}

INSTANTIATE_TEST_SUITE_P(EveryName, ArtPicture, ::testing::ValuesIn(kPictures), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name.substr(4);
});

}  // namespace
}  // namespace app
