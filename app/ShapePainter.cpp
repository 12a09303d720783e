#include "app/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {
namespace {

constexpr int kMaxMaskRadius = 640;
constexpr int kSamples = 4;  // per axis, for the edge coverage of the masks

// One row of one colour, four pixels a store.
void FillRow(Uint32* row, int count, Uint32 colour) {
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; count >= 4; count -= 4, row += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
#endif
    for (; count > 0; --count) *row++ = colour;
}

// A see-through colour over one row of ARGB8888 (or RGB888 when !alpha) pixels, with the
// same arithmetic as SDL's blended fill, so that the pixels do not depend on who drew them.
void BlendRow(Uint32* row, int count, SDL_Color c, bool alpha) {
    const unsigned a = c.a, inva = 255u - a;
    const unsigned r = c.r * a / 255u, g = c.g * a / 255u, b = c.b * a / 255u;
    for (int i = 0; i < count; ++i) {
        const Uint32 p = row[i];
        const unsigned pr = (p >> 16) & 0xffu, pg = (p >> 8) & 0xffu, pb = p & 0xffu;
        Uint32 out = ((inva * pr / 255u + r) << 16) | ((inva * pg / 255u + g) << 8) | (inva * pb / 255u + b);
        if (alpha) out |= (inva * (p >> 24) / 255u + a) << 24;
        row[i] = out;
    }
}

}  // namespace

ShapePainter::ShapePainter(SDL_Renderer* renderer) : _renderer(renderer) {}

ShapePainter::~ShapePainter() {
    for (auto& [key, textures] : _masks)
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
}

int ShapePainter::ClampRadius(const PixelRect& r, int radius) {
    return std::clamp(radius, 0, std::min(r.w, r.h) / 2);
}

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
    if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool ShapePainter::FillsDirectly(SDL_Color c) const {
    if (!_surface) return false;
    // Opaque fills of any four-byte format; blended ones where the channels are known.
    const Uint32 format = _surface->format->format;
    return c.a == 255 || format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

void ShapePainter::FillSurface(const SDL_Rect* rects, int count, SDL_Color c) {
    // What the renderer has queued goes first, so that the fill lands over it.
    SDL_RenderFlush(_renderer);
    SDL_Rect bound{0, 0, _surface->w, _surface->h};
    if (SDL_RenderIsClipEnabled(_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        if (!SDL_IntersectRect(&bound, &clip, &bound)) return;
    }
    const Uint32 colour = SDL_MapRGBA(_surface->format, c.r, c.g, c.b, c.a);
    const bool alpha = _surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    auto* pixels = static_cast<std::byte*>(_surface->pixels);
    for (int i = 0; i < count; ++i) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rects[i], &bound, &r)) continue;
        for (int y = r.y; y < r.y + r.h; ++y) {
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
    Corners(box, box.w / 2, 0, c);
}

void ShapePainter::Outline(const PixelRect& r, int radius, int width, SDL_Color c) {
    if (r.Empty() || c.a == 0 || width <= 0) return;
    radius = ClampRadius(r, radius);
    width = std::min(width, std::min(r.w, r.h) / 2);
    if (width <= 0) return;
    if (radius <= 0) {
        const SDL_Rect sides[4] = {{r.x, r.y, r.w, width},
                                   {r.x, r.y + r.h - width, r.w, width},
                                   {r.x, r.y + width, width, r.h - 2 * width},
                                   {r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
        return Fill(sides, 4, c);
    }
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
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, kIndices, 6);
}

void ShapePainter::Corners(const PixelRect& r, int radius, int ring, SDL_Color c) {
    const std::array<SDL_Texture*, 4>* mask = Mask(radius, ring);
    if (!mask) return;
    const SDL_Rect at[4] = {{r.x, r.y, radius, radius},
                            {r.x + r.w - radius, r.y, radius, radius},
                            {r.x + r.w - radius, r.y + r.h - radius, radius, radius},
                            {r.x, r.y + r.h - radius, radius, radius}};
    for (int i = 0; i < 4; ++i) {
        SDL_Texture* t = (*mask)[static_cast<size_t>(i)];
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_RenderCopy(_renderer, t, nullptr, &at[i]);
    }
}

const std::array<SDL_Texture*, 4>* ShapePainter::Mask(int radius, int ring) {
    radius = std::clamp(radius, 1, kMaxMaskRadius);
    auto [it, inserted] = _masks.try_emplace({radius, ring}, std::array<SDL_Texture*, 4>{});
    if (!inserted) return it->second[0] ? &it->second : nullptr;

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const float outer = static_cast<float>(radius);
    const float inner = ring > 0 ? outer - static_cast<float>(ring) : -1.0f;
    std::vector<Uint32> coverage(static_cast<size_t>(radius) * static_cast<size_t>(radius));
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
            const auto alpha = static_cast<Uint32>(inside * 255 / (kSamples * kSamples));
            coverage[static_cast<size_t>(y * radius + x)] = (alpha << 24) | 0x00ffffffu;
        }
    }
    auto* pixels = static_cast<Uint32*>(s->pixels);
    const int pitch = s->pitch / 4;
    const int last = radius - 1;
    for (int corner = 0; corner < 4; ++corner) {
        const bool flipX = corner == 1 || corner == 2, flipY = corner >= 2;
        for (int y = 0; y < radius; ++y)
            for (int x = 0; x < radius; ++x)
                pixels[y * pitch + x] =
                    coverage[static_cast<size_t>((flipY ? last - y : y) * radius + (flipX ? last - x : x))];
        SDL_Texture* tex = SDL_CreateTextureFromSurface(_renderer, s);
        if (!tex) break;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        it->second[static_cast<size_t>(corner)] = tex;
    }
    SDL_FreeSurface(s);
    if (!it->second[3]) {
        for (SDL_Texture*& t : it->second) {
            if (t) SDL_DestroyTexture(t);
            t = nullptr;
        }
        return nullptr;
    }
    return &it->second;
}

}  // namespace app
