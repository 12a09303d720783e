// The shape painter writes fills, tinted round corners and tinted pictures straight into a
// software renderer's surface; every pixel must be the one SDL gives, over any background,
// whatever the colour's alpha, inside any clip, on a surface with an alpha channel (a canvas)
// and on one without (a window).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ShapePainter.h"

namespace app {
namespace {

constexpr int kW = 96, kH = 64;

struct Surface {
    explicit Surface(Uint32 format) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        // The renderer is made only if the surface was, so a test that finds a renderer knows it
        // has both.
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        // The renderer draws into the surface's memory, so it has to go first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // A background of every level in each channel, and of several alphas, to blend over.
    void Paint() const {
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Red climbs by 37 a pixel and wraps at 256, and green mirrors it. At x = 10, y =
                // 2 red is 392 & 255 = 136, green 119, blue 8 and alpha 84. Alpha runs from 64 to
                // 254 across a row.
                const auto v = static_cast<Uint8>((x * 37 + y * 11) & 0xff);
                // The pitch is in bytes and may include padding, so it is divided by the four
                // bytes of a pixel instead of using kW.
                pixels[y * surface->pitch / 4 + x] =
                    SDL_MapRGBA(surface->format, v, static_cast<Uint8>(255 - v), static_cast<Uint8>(y * 4),
                                static_cast<Uint8>(x * 2 + 64));
            }
    }
    std::vector<Uint32> Pixels() const {
        // SDL may hold draw calls back in a queue; without the flush the surface could be read
        // before they have reached it.
        SDL_RenderFlush(renderer);
        std::vector<Uint32> out;
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // Rows are copied without their padding, so index i is the pixel at x = i % kW, y = i /
        // kW.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(pixels[y * surface->pitch / 4 + x]);
        return out;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

struct Shape {
    const char* name;
    std::function<void(ShapePainter&, SDL_Color)> draw;
};

// A picture of every alpha and assorted colours, copied at `at` tinted by `tint`: straight into
// the surface where the painter can, else through SDL as the renderer does.
void CopyPicture(ShapePainter& painter, SDL_Renderer* renderer, SDL_Color tint, SDL_Rect at) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    // Alpha rises from 0 in the first column to 255 in the last: at a width of 64, column 10 has
    // 2550 / 63 = 40. The division needs a picture at least two pixels wide.
    for (int y = 0; y < at.h; ++y)
        for (int x = 0; x < at.w; ++x)
            pixels[y * picture->pitch / 4 + x] = (static_cast<Uint32>((x * 255 / (at.w - 1)) & 0xff) << 24) |
                                                 (static_cast<Uint32>((y * 29) & 0xff) << 16) |
                                                 (static_cast<Uint32>((x * 13 + y) & 0xff) << 8) | 0xffu;
    // False means the painter did not draw the picture, so the same one goes through a texture
    // with the tint as colour and alpha modulation. That is the path the direct blend is measured
    // against.
    if (!painter.BlendSurface(picture, at, tint)) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_RenderCopy(renderer, t, nullptr, &at);
        // The queued copy is carried out while its texture still exists.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(picture);
}

struct Case {
    Uint32 format;
    const char* formatName;
    SDL_Color colour;
    const char* colourName;
    bool clipped;
};

// GoogleTest finds this overload by its name and the type's namespace, and prints readable words
// for a failing case instead of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.formatName << " " << c.colourName << (c.clipped ? " clipped" : "");
}

class DirectFills : public ::testing::TestWithParam<Case> {};

TEST_P(DirectFills, GiveThePixelsOfSdlsFills) {
    const Case& c = GetParam();
    SDL_Renderer* target = nullptr;  // the renderer of the surface being drawn on
    const std::vector<Shape> shapes = {
        {"tinted picture",
         [&](ShapePainter& p, SDL_Color k) {
             CopyPicture(p, target, k, {9, 5, 64, 40});
         }},
        {"picture over the edge",
         [&](ShapePainter& p, SDL_Color k) {
             // This picture starts 20 pixels left of the surface and ends at row 70 of 64, so its
             // source has to be cut at the left and at the bottom.
             CopyPicture(p, target, k, {-20, 30, 64, 40});
         }},
        {"rectangle",
         [](ShapePainter& p, SDL_Color k) {
             p.FillRect({5, 4, 70, 50}, k);
         }},
        {"rounded",
         [](ShapePainter& p, SDL_Color k) {
             p.FillRounded({3, 2, 88, 58}, 14, k);
         }},
        {"outline",
         [](ShapePainter& p, SDL_Color k) {
             p.Outline({6, 6, 80, 50}, 10, 3, k);
         }},
        {"square outline",
         [](ShapePainter& p, SDL_Color k) {
             // A radius of 0 leaves four straight bars with no round corners to tint.
             p.Outline({6, 6, 80, 50}, 0, 4, k);
         }},
        {"over the edge",
         [](ShapePainter& p, SDL_Color k) {
             // Columns -10 to 189 and rows 40 to 79 pass the left, right and bottom edges at once.
             p.FillRect({-10, 40, 200, 40}, k);
         }},
        {"circle",
         [](ShapePainter& p, SDL_Color k) {
             p.FillCircle({20, 4, 56, 56}, k);
         }},
        {"ring",
         [](ShapePainter& p, SDL_Color k) {
             p.OutlineCircle({20, 4, 56, 56}, 5, k);
         }},
        {"rounded over the edge",
         [](ShapePainter& p, SDL_Color k) {
             // This one crosses the top and the right edge, so the corners there are partly or
             // wholly outside.
             p.FillRounded({60, -8, 60, 40}, 16, k);
         }},
    };
    for (const Shape& shape : shapes) {
        // Every shape gets two new surfaces, so a wrong pixel belongs to that shape and not to one
        // drawn earlier.
        Surface direct(c.format), sdl(c.format);
        ASSERT_TRUE(direct.renderer && sdl.renderer);
        for (const Surface* s : {&direct, &sdl}) {
            s->Paint();
            // A renderer starts with blending off, which would write translucent colours as they
            // are instead of mixing them with the background.
            SDL_SetRenderDrawBlendMode(s->renderer, SDL_BLENDMODE_BLEND);
            // The clip keeps columns 17 to 57 and rows 9 to 41, cutting through the shapes instead
            // of lying around them.
            const SDL_Rect clip{17, 9, 41, 33};
            if (c.clipped) SDL_RenderSetClipRect(s->renderer, &clip);
        }
        ShapePainter directPainter(direct.renderer), sdlPainter(sdl.renderer);
        // Only this painter is told of its surface. The other has just the renderer and provides
        // the expected pixels, so this call is the one difference between the two sides.
        directPainter.SetSurface(direct.surface);
        // The picture shapes hold this variable by reference, so it must name the matching
        // renderer before each draw; otherwise a copy that goes through SDL would land on the
        // wrong surface.
        target = direct.renderer;
        shape.draw(directPainter, c.colour);
        target = sdl.renderer;
        shape.draw(sdlPainter, c.colour);

        const std::vector<Uint32> got = direct.Pixels(), want = sdl.Pixels();
        int wrong = 0, first = -1;
        // The counter goes up only at a mismatch, and its value before the step is 0 only at the
        // first one, so all wrong pixels are counted but just the first is remembered.
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && wrong++ == 0) first = static_cast<int>(i);
        // Index 500 would be reported as 20,5, since 500 = 5 * 96 + 20. The switch to hex comes
        // after the coordinates, so these stay decimal and only the pixel values are hex.
        EXPECT_EQ(wrong, 0) << shape.name << ": first at " << first % kW << "," << first / kW << " "
                            << std::hex << got[static_cast<size_t>(std::max(first, 0))] << " instead of "
                            << want[static_cast<size_t>(std::max(first, 0))];
    }
}

std::vector<Case> Cases() {
    // The alphas sit at the ends and in the middle of the range, where a shortcut for opaque
    // colours or a different rounding would show.
    const struct {
        SDL_Color colour;
        const char* name;
    } colours[] = {
        {{250, 168, 37, 255}, "opaque"},        {{0, 0, 0, 140}, "dim"},
        {{255, 255, 255, 128}, "half white"},   {{81, 199, 232, 1}, "nearly clear"},
        {{124, 179, 66, 254}, "nearly opaque"},
    };
    std::vector<Case> out;
    // Three formats, five colours and clipping on or off make 30 cases. RGB888 has no alpha
    // channel, and ABGR8888 swaps red and blue against ARGB8888, so a fixed channel order would be
    // noticed.
    for (const auto& [format, name] :
         {std::pair{SDL_PIXELFORMAT_ARGB8888, "ARGB8888"}, std::pair{SDL_PIXELFORMAT_RGB888, "RGB888"},
          std::pair{SDL_PIXELFORMAT_ABGR8888, "ABGR8888"}})
        for (const auto& colour : colours)
            for (bool clipped : {false, true})
                out.push_back({format, name, colour.colour, colour.name, clipped});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DirectFills, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = std::string(info.param.formatName) + "_" +
                                             info.param.colourName + (info.param.clipped ? "_clipped" : "");
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces in the colour names are replaced, as in
                             // "ARGB8888_half_white_clipped".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace app
