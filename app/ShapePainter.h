#pragma once
// Filled and outlined shapes in window pixels: rectangles, rounded rectangles and circles.
// Straight parts are rectangle fills (the renderer's fast path); the round corners are
// anti-aliased quarter-disc masks, made once per radius and mirrored for each corner, and
// copied 1:1 with the shape's colour as tint (a plain blit, much cheaper on the software
// renderer than textured triangles). Turned rectangles go through SDL_RenderGeometry.
#include <array>
#include <map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/Viewport.h"

namespace app {

class ShapePainter {
public:
    explicit ShapePainter(SDL_Renderer* renderer);
    ~ShapePainter();
    ShapePainter(const ShapePainter&) = delete;
    ShapePainter& operator=(const ShapePainter&) = delete;

    void FillRect(const PixelRect& r, SDL_Color c);
    // The radius is clamped to half the shorter side.
    void FillRounded(const PixelRect& r, int radius, SDL_Color c);
    // A circle of the shorter side's diameter, centred in r.
    void FillCircle(const PixelRect& r, SDL_Color c);
    // A band of `width` pixels inside the rectangle's edge; radius 0 for square corners.
    void Outline(const PixelRect& r, int radius, int width, SDL_Color c);
    void OutlineCircle(const PixelRect& r, int width, SDL_Color c);
    // Any four corners (a rotated rectangle), in order around it.
    void FillQuad(const SDL_FPoint (&corners)[4], SDL_Color c);

    // The surface the renderer draws on, when it is a software renderer drawing straight onto
    // it (null otherwise): fills and tinted corners are then written into its rows directly,
    // with the pixels SDL gives. Opaque fills stay in the cache for what is blended over them
    // next (SDL's own fill streams them past it); see-through ones and tinted corners take a
    // fraction of SDL's time. The renderer's viewport must be the whole surface at scale 1.
    void SetSurface(SDL_Surface* surface) { _surface = surface; }

    // Blends an ARGB8888 picture of its own size into the surface at `at`, tinted by `tint`, as
    // SDL's copy of it would. False, drawing nothing, when it is left to SDL: no surface to
    // write into, a picture of another format, or no tint (SDL's untinted copy is as fast).
    bool BlendSurface(const SDL_Surface* source, const SDL_Rect& at, SDL_Color tint);

    static int ClampRadius(const PixelRect& r, int radius);
    static PixelRect CircleBox(const PixelRect& r);


private:
    // The four corners of a disc of that radius (a ring of `ring` pixels when > 0), in the
    // order top-left, top-right, bottom-right, bottom-left, and the top-left one's coverage,
    // row by row, for drawing them without SDL.
    struct CornerMask {
        std::array<SDL_Texture*, 4> textures{};
        std::vector<Uint8> coverage;
        int radius = 0;
    };
    // Null when they cannot be made.
    const CornerMask* Mask(int radius, int ring);
    // Whether a tinted copy may be blended here rather than by SDL.
    bool TintsDirectly(SDL_Color c) const;
    // The surface's part the clip leaves, once what SDL has queued is drawn; false when none.
    bool Bound(SDL_Rect& bound);
    void BlendCorners(const CornerMask& mask, const SDL_Rect (&at)[4], SDL_Color c);
    void Corners(const PixelRect& r, int radius, int ring, SDL_Color c);
    void Fill(const SDL_Rect* rects, int count, SDL_Color c);
    bool FillsDirectly(SDL_Color c) const;
    void FillSurface(const SDL_Rect* rects, int count, SDL_Color c);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface = nullptr;
    std::map<std::pair<int, int>, CornerMask> _masks;
};

}  // namespace app
