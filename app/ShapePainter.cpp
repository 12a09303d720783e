/*
 * Draws each shape as straight rectangles plus four round corner masks, by one of two routes. Fill
 * takes the rectangles and Corners the masks, and each decides for itself whether to write into
 * the surface's rows or to hand the work to SDL. The direct route starts with Bound, which flushes
 * SDL's queue and applies the clip, so drawing order holds when the two routes mix. Masks are
 * built on first need, kept per radius and ring width, and tinted at each use, so a new colour
 * needs no new mask. The pieces of one shape must not overlap, or a translucent colour would blend
 * twice there.
 */
#include "app/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {
namespace {

// Larger radii share the mask of this radius, which Corners has SDL stretch to the size asked for.
constexpr int kMaxMaskRadius = 640;
constexpr int kSamples = 4;  // per axis, for the edge coverage of the masks

// One row of one colour, four pixels a store.
void FillRow(Uint32* row, int count, Uint32 colour) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    // The store is unaligned because a row may begin at any pixel; up to three pixels are left for
    // the loop below.
    for (; count >= 4; count -= 4, row += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
#endif
    for (; count > 0; --count) *row++ = colour;
}

// A tinted source pixel over a window pixel, as SDL's tinting blitter does it: the source's
// colour r, g, b (already tinted) at alpha a (already tinted, 1 to 254), premultiplied, over
// the pixel. ARGB8888, or RGB888 when !alpha.
inline Uint32 TintedOver(Uint32 p, unsigned r, unsigned g, unsigned b, unsigned a, bool alpha) {
    const unsigned inva = 255u - a;
    // Each division rounds down, so a channel's two terms add up to at most a + inva = 255 and
    // cannot carry into the next channel. With r = 200, a = 128 and 100 underneath: 25600 / 255 =
    // 100, plus 12700 / 255 = 49, gives 149.
    Uint32 out = ((r * a / 255u + inva * ((p >> 16) & 0xffu) / 255u) << 16) |
                 ((g * a / 255u + inva * ((p >> 8) & 0xffu) / 255u) << 8) |
                 (b * a / 255u + inva * (p & 0xffu) / 255u);
    if (alpha) out |= (a + inva * (p >> 24) / 255u) << 24;
    return out;
}

// A see-through colour over one row of ARGB8888 (or RGB888 when !alpha) pixels, with the
// same arithmetic as SDL's blended fill, so that the pixels do not depend on who drew them.
void BlendRow(Uint32* row, int count, SDL_Color c, bool alpha) {
    // The colour is premultiplied once for the whole row. Each of r, g and b is then at most a,
    // which keeps every sum below within 255.
    const unsigned a = c.a, inva = 255u - a;
    const unsigned r = c.r * a / 255u, g = c.g * a / 255u, b = c.b * a / 255u;
#if defined(__SSE2__)
    // Two pixels to a register, a channel to a 16-bit lane; x / 255 is (x * 0x8081) >> 23,
    // exactly, for every x below 65536.
    const __m128i zero = _mm_setzero_si128();
    // A channel times inva is at most 255 * 255 = 65025, so the low 16 bits of the product hold
    // all of it.
    const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
    // The cast makes this negative as a short but keeps its bits, and the unsigned high multiply
    // reads them as 0x8081. That multiply already drops 16 bits, so the shift by 7 completes the
    // 23.
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto sa = static_cast<short>(a), sr = static_cast<short>(r), sg = static_cast<short>(g),
               sb = static_cast<short>(b);
    // The arguments run from the highest lane down, which puts blue in lane 0 and alpha in lane 3,
    // the order the bytes of a little-endian ARGB pixel unpack to.
    const __m128i add = _mm_set_epi16(sa, sr, sg, sb, sa, sr, sg, sb);
    // RGB888 has no alpha, so its top byte is cleared, as the scalar loop leaves it zero.
    const __m128i keep = _mm_set1_epi32(alpha ? -1 : 0x00ffffff);
    for (; count >= 4; count -= 4, row += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), scale);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), scale);
        lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(lo, magic), 7), add);
        hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(hi, magic), 7), add);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    // Does the last pixels of the row, or the whole row without SSE2. Its results must equal the
    // vector loop's, or a seam would show where the two meet.
    for (int i = 0; i < count; ++i) {
        const Uint32 p = row[i];
        const unsigned pr = (p >> 16) & 0xffu, pg = (p >> 8) & 0xffu, pb = p & 0xffu;
        Uint32 out = ((inva * pr / 255u + r) << 16) | ((inva * pg / 255u + g) << 8) | (inva * pb / 255u + b);
        if (alpha) out |= (inva * (p >> 24) / 255u + a) << 24;
        row[i] = out;
    }
}

}  // namespace

// The renderer is borrowed and must outlive the painter, whose destructor destroys textures that
// belong to it.
ShapePainter::ShapePainter(SDL_Renderer* renderer) : _renderer(renderer) {}

ShapePainter::~ShapePainter() {
    for (auto& [key, mask] : _masks)
        for (SDL_Texture* t : mask.textures)
            if (t) SDL_DestroyTexture(t);
}

// Halving rounds down: a 9 by 20 rectangle allows a radius of 4 at most. The upper bound must not
// be negative, as std::clamp needs ordered bounds, so the callers here rule out empty rectangles
// first.
int ShapePainter::ClampRadius(const PixelRect& r, int radius) {
    return std::clamp(radius, 0, std::min(r.w, r.h) / 2);
}

// The diameter is rounded down to an even number so that four whole-pixel quarters tile the box.
// An 11 by 20 rectangle gives a box of 10 by 10, offset by 0 and 5; a side of one pixel gives an
// empty box.
PixelRect ShapePainter::CircleBox(const PixelRect& r) {
    const int d = std::min(r.w, r.h) / 2 * 2;
    return {r.x + (r.w - d) / 2, r.y + (r.h - d) / 2, d, d};
}

void ShapePainter::Fill(const SDL_Rect* rects, int count, SDL_Color c) {
    if (FillsDirectly(c)) return FillSurface(rects, count, c);
    // The software renderer blends even an opaque colour pixel by pixel; a plain fill is
    // several times faster and gives the same pixels.
    const bool opaque = c.a == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(_renderer, rects, count);
    // Blending is put back because the translucent path above sets no mode of its own.
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool ShapePainter::FillsDirectly(SDL_Color c) const {
    if (!_surface) return false;
    // Opaque fills of any four-byte format; blended ones where the channels are known.
    const Uint32 format = _surface->format->format;
    return c.a == 255 || format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void ShapePainter::FillSurface(const SDL_Rect* rects, int count, SDL_Color c) {
    SDL_Rect bound;
    if (!Bound(bound)) return;
    // Used for opaque fills only; BlendRow works from the separate channels instead.
    const Uint32 colour = SDL_MapRGBA(_surface->format, c.r, c.g, c.b, c.a);
    const bool alpha = _surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    auto* pixels = static_cast<std::byte*>(_surface->pixels);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        // Also drops rectangles without area, such as the upright sides of an outline that fills
        // its whole height.
        if (!SDL_IntersectRect(&rects[i], &bound, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
            // The pitch is in bytes and may exceed the width times four, so the row is found in
            // bytes before the column is added in pixels.
            auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * _surface->pitch) + r.x;
            if (c.a == 255)
                FillRow(row, r.w, colour);
            else
                BlendRow(row, r.w, c, alpha);
        }
    }
}

void ShapePainter::FillRect(const PixelRect& r, SDL_Color c) {
    if (r.Empty() || c.a == 0) return;
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    Fill(&rect, 1, c);
}

void ShapePainter::FillRounded(const PixelRect& r, int radius, SDL_Color c) {
    if (r.Empty() || c.a == 0) return;
    radius = ClampRadius(r, radius);
    if (radius <= 0) return FillRect(r, c);
    // Three bands that do not overlap, so a translucent colour blends once everywhere.
    SDL_Rect bands[3];
    // For 100 by 40 with radius 10 the bands are 100 by 20 in the middle and 80 by 10 above and
    // below, leaving four 10 by 10 corners. With radius 20 the middle band vanishes, and a square
    // at its full radius has no bands at all.
    int n = 0;
    if (r.h > 2 * radius) bands[n++] = {r.x, r.y + radius, r.w, r.h - 2 * radius};
    if (r.w > 2 * radius) {
        bands[n++] = {r.x + radius, r.y, r.w - 2 * radius, radius};
        bands[n++] = {r.x + radius, r.y + r.h - radius, r.w - 2 * radius, radius};
    }
    if (n > 0) Fill(bands, n, c);
    Corners(r, radius, 0, c);
}

void ShapePainter::FillCircle(const PixelRect& r, SDL_Color c) {
    const PixelRect box = CircleBox(r);
    if (box.Empty() || c.a == 0) return;
    // The radius is half the box, so the four corner masks cover it completely and no bands are
    // needed.
    Corners(box, box.w / 2, 0, c);
}

void ShapePainter::Outline(const PixelRect& r, int radius, int width, SDL_Color c) {
    if (r.Empty() || c.a == 0 || width <= 0) return;
    radius = ClampRadius(r, radius);
    // Half the shorter side at most, so that opposite sides cannot overlap: a width of 4 on a
    // height of 5 becomes 2.
    width = std::min(width, std::min(r.w, r.h) / 2);
    if (width <= 0) return;
    if (radius <= 0) {
        // The upright sides stop short of the top and bottom ones, so the corner squares are
        // blended once.
        const SDL_Rect sides[4] = {{r.x, r.y, r.w, width},
                                   {r.x, r.y + r.h - width, r.w, width},
                                   {r.x, r.y + width, width, r.h - 2 * width},
                                   {r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
        return Fill(sides, 4, c);
    }
    // The curved part is a ring inside a mask of radius pixels and can be no thicker than that.
    // The straight sides take the same limit so that they meet it evenly: radius 4 with width 6
    // draws 4.
    width = std::min(width, radius);
    SDL_Rect sides[4];
    int n = 0;
    if (r.w > 2 * radius) {
        sides[n++] = {r.x + radius, r.y, r.w - 2 * radius, width};
        sides[n++] = {r.x + radius, r.y + r.h - width, r.w - 2 * radius, width};
    }
    if (r.h > 2 * radius) {
        sides[n++] = {r.x, r.y + radius, width, r.h - 2 * radius};
        sides[n++] = {r.x + r.w - width, r.y + radius, width, r.h - 2 * radius};
    }
    if (n > 0) Fill(sides, n, c);
    Corners(r, radius, width, c);
}

void ShapePainter::OutlineCircle(const PixelRect& r, int width, SDL_Color c) {
    const PixelRect box = CircleBox(r);
    if (box.Empty() || c.a == 0 || width <= 0) return;
    Corners(box, box.w / 2, std::min(width, box.w / 2), c);
}

void ShapePainter::FillQuad(const SDL_FPoint (&corners)[4], SDL_Color c) {
    if (c.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], c, {0.0f, 0.0f}};
    // Two triangles that share the diagonal from corner 0 to corner 2, which is why the corners
    // must come in order around the shape.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, kIndices, 6);
}

void ShapePainter::Corners(const PixelRect& r, int radius, int ring, SDL_Color c) {
    const CornerMask* mask = Mask(radius, ring);
    if (!mask) return;
    // Same order as the mask's textures: top-left, top-right, bottom-right, bottom-left.
    const SDL_Rect at[4] = {{r.x, r.y, radius, radius},
                            {r.x + r.w - radius, r.y, radius, radius},
                            {r.x + r.w - radius, r.y + r.h - radius, radius, radius},
                            {r.x, r.y + r.h - radius, radius, radius}};
    // The radii differ when Mask has clamped a large one. Coverage is read pixel for pixel, so
    // only SDL's scaled copy can serve then.
    if (TintsDirectly(c) && mask->radius == radius) return BlendCorners(*mask, at, c);
    for (int i = 0; i < 4; ++i) {
        SDL_Texture* t = mask->textures[static_cast<size_t>(i)];
        // The textures are shared by shapes of every colour, so both tints are set before each
        // copy.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopy(_renderer, t, nullptr, &at[i]);
    }
}

// True means the picture is dealt with, even when the clip leaves nothing of it to draw; only on
// false should the caller draw it through SDL.
bool ShapePainter::BlendSurface(const SDL_Surface* source, const SDL_Rect& at, SDL_Color c) {
    if (!TintsDirectly(c) || !source || source->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(source))
        return false;
    SDL_Rect bound;
    if (!Bound(bound)) return true;
    SDL_Rect part;
    if (!SDL_IntersectRect(&at, &bound, &part)) return true;
    const bool alpha = _surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    const auto* from = static_cast<const std::byte*>(source->pixels);
    auto* pixels = static_cast<std::byte*>(_surface->pixels);
    for (int y = part.y; y < part.y + part.h; ++y) {
        // Shifted left by at.x so that in[x] and row[x] take the same window x. It is read only
        // from part.x on, which is never left of at.x.
        const auto* in =
            reinterpret_cast<const Uint32*>(from + static_cast<ptrdiff_t>(y - at.y) * source->pitch) - at.x;
        auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * _surface->pitch);
        for (int x = part.x; x < part.x + part.w; ++x) {
            const Uint32 s = in[x];
            unsigned a = s >> 24;
            // The picture's alpha is scaled by the tint's: 128 under a tint of 128 becomes 64.
            if (c.a != 255) a = a * c.a / 255u;
            if (a == 0) continue;
            const unsigned r = ((s >> 16) & 0xffu) * c.r / 255u, g = ((s >> 8) & 0xffu) * c.g / 255u,
                           b = (s & 0xffu) * c.b / 255u;
            // Full alpha replaces the pixel outright, which leaves TintedOver the range 1 to 254
            // it expects.
            row[x] = a == 255 ? ((alpha ? 0xff000000u : 0u) | (r << 16) | (g << 8) | b)
                              : TintedOver(row[x], r, g, b, a, alpha);
        }
    }
    return true;
}

// Needs a surface; callers make sure through FillsDirectly or TintsDirectly. It must run before
// the first pixel is written.
bool ShapePainter::Bound(SDL_Rect& bound) {
    // What the renderer has queued goes first, so that what is written lands over it.
    SDL_RenderFlush(_renderer);
    bound = {0, 0, _surface->w, _surface->h};
    if (!SDL_RenderIsClipEnabled(_renderer)) return true;
    SDL_Rect clip;
    SDL_RenderGetClipRect(_renderer, &clip);
    return SDL_IntersectRect(&bound, &clip, &bound);
}

bool ShapePainter::TintsDirectly(SDL_Color c) const {
    // SDL tints a white mask through its general blitter, whose arithmetic is copied here; an
    // untinted copy (opaque white) takes other paths, left to SDL.
    if (!_surface || (c.r == 255 && c.g == 255 && c.b == 255)) return false;
    const Uint32 format = _surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void ShapePainter::BlendCorners(const CornerMask& mask, const SDL_Rect (&at)[4], SDL_Color c) {
    SDL_Rect bound;
    if (!Bound(bound)) return;
    const bool alpha = _surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    const Uint32 solid = SDL_MapRGBA(_surface->format, c.r, c.g, c.b, 255);
    auto* pixels = static_cast<std::byte*>(_surface->pixels);
    const int n = mask.radius, last = n - 1;
    for (int corner = 0; corner < 4; ++corner) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&at[corner], &bound, &part)) continue;
        const bool flipX = corner == 1 || corner == 2, flipY = corner >= 2;
        for (int y = part.y; y < part.y + part.h; ++y) {
            const int my = y - at[corner].y;
            // Only the top-left quarter is stored, so the others read it mirrored. With n = 4, the
            // first pixel of the bottom-right corner reads row 3, column 3, the one nearest the
            // disc's centre.
            const Uint8* cover = mask.coverage.data() + static_cast<size_t>((flipY ? last - my : my) * n);
            auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<ptrdiff_t>(y) * _surface->pitch);
            for (int x = part.x; x < part.x + part.w; ++x) {
                const int mx = x - at[corner].x;
                const unsigned level = cover[flipX ? last - mx : mx];
                const unsigned a = c.a == 255 ? level : level * c.a / 255u;
                if (a == 0) continue;
                // The mask is white, so tinting it gives the colour itself and no multiplication
                // per channel is needed.
                row[x] = a == 255 ? solid : TintedOver(row[x], c.r, c.g, c.b, a, alpha);
            }
        }
    }
}

const ShapePainter::CornerMask* ShapePainter::Mask(int radius, int ring) {
    radius = std::clamp(radius, 1, kMaxMaskRadius);
    // The entry is added before anything is made, so a failure is remembered too: its textures
    // stay null and later calls return null without trying again. Map entries do not move, so a
    // returned mask stays valid as others are added.
    auto [it, inserted] = _masks.try_emplace({radius, ring});
    CornerMask& mask = it->second;
    if (!inserted) return mask.textures[0] ? &mask : nullptr;

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float outer = static_cast<float>(radius);
    // A distance is never below -1, so a filled disc passes the inner test everywhere. Radius 10
    // with ring 2 keeps distances from 8 to 10.
    const float inner = ring > 0 ? outer - static_cast<float>(ring) : -1.0f;
    mask.radius = radius;
    mask.coverage.resize(static_cast<size_t>(radius) * static_cast<size_t>(radius));
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The disc's centre is the top-left corner's bottom-right point.
                    const float dx = outer - (static_cast<float>(x) + (sx + 0.5f) / kSamples);
                    const float dy = outer - (static_cast<float>(y) + (sy + 0.5f) / kSamples);
                    const float d = std::sqrt(dx * dx + dy * dy);
                    inside += (d <= outer && d >= inner) ? 1 : 0;
                }
            }
            // The count of samples inside, 0 to 16, becomes 0 to 255: 8 of them give 127 and all
            // 16 give 255.
            mask.coverage[static_cast<size_t>(y * radius + x)] =
                static_cast<Uint8>(inside * 255 / (kSamples * kSamples));
        }
    }
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const int last = radius - 1;
    // One surface is rewritten for each corner, which works because creating a texture copies its
    // pixels.
    for (int corner = 0; corner < 4; ++corner) {
        const bool flipX = corner == 1 || corner == 2, flipY = corner >= 2;
        for (int y = 0; y < radius; ++y)
            for (int x = 0; x < radius; ++x) {
                const Uint32 alpha = mask.coverage[static_cast<size_t>((flipY ? last - y : y) * radius +
                                                                       (flipX ? last - x : x))];
                // White with the coverage as alpha, so that the colour tint comes out as the
                // shape's exact colour.
                pixels[y * pitch + x] = (alpha << 24) | 0x00ffffffu;
            }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
        if (!tex) break;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        mask.textures[static_cast<size_t>(corner)] = tex;
    }
    SDL_FreeSurface(s);
    // The loop stops at the first failure, so the last texture exists only if all four do. A
    // partial set is destroyed, which also leaves textures[0] null as the mark of failure tested
    // above.
    if (!mask.textures[3]) {
        for (SDL_Texture*& t : mask.textures) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        mask.coverage.clear();
        return nullptr;
    }
    return &mask;
}

}  // namespace app
