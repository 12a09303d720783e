#pragma once
// Pictures by sprite name, from the resource folder. An SVG picture is rasterised at the pixel
// size it is drawn at (fitted inside the box, its aspect kept), so it is crisp at any window
// scale; a PNG or JPG is decoded at its own size. What is made is kept per name, size and look,
// the SVG ones dropped when the window scale changes, and all of it bounded in number and
// pixels, so a live resize cannot grow it. A name whose file is missing or broken is logged
// once and remembered, so the image is drawn as its shape without touching the disk again.
// The rasteriser's time grows with the file, its path points, its shapes (each one covers its
// area again) and its gradient stops (sorted one by one), and it cannot be stopped once begun,
// so an SVG over any of the kMaxSvg* bounds is refused at load, like a broken one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool fitted = false;  // rasterised for the box asked for: drawn at its own size, centred
};

// Applied to every pixel of a picture when it is made: the washed-out colours of a disabled
// control, the same as its shape gets. The alpha is kept.
using PixelLook = engine::Color (*)(engine::Color);

class SpriteCache {
public:
    // Larger files are refused: a picture of this game is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // What an SVG may hold. The game's own pictures are about 3 KB, with at most 42 shapes,
    // 134 path numbers and no gradient; at these bounds a picture rasterises in well under a
    // second at 512 pixels a side (README: Where data is kept).
    static constexpr std::size_t kMaxSvgBytes = 64u << 10;
    static constexpr std::size_t kMaxSvgShapes = 128;
    static constexpr std::size_t kMaxSvgPathNumbers = 4000;
    static constexpr std::size_t kMaxSvgStops = 64;
    static constexpr std::size_t kMaxSvgElements = 512;

    // The cheap counts of an SVG text the bounds above are checked on.
    struct SvgCounts {
        std::size_t elements = 0;     // start tags
        std::size_t shapes = 0;       // path, rect, circle, ellipse, line, polyline, polygon
        std::size_t pathNumbers = 0;  // numbers in every d and points attribute
        std::size_t stops = 0;        // gradient stops
    };
    static SvgCounts CountSvg(std::string_view text);
    // Why an SVG text is over the bounds; empty when it is within them.
    static std::string SvgBeyondBounds(std::string_view text);

    // Shapes times pixels rasterised at once: each shape is rasterised over its area, so a
    // picture of many shapes in a very large box is rasterised smaller and drawn stretched to
    // it (the game's own, 42 shapes at most, are exact up to boxes of 630 pixels a side).
    static constexpr double kMaxShapePixels = 16.0 * 1024 * 1024;

    // A box is rasterised at most this many pixels on a side.
    static constexpr int kMaxSide = 2048;
    // Kept at most; the least recently drawn go first.
    static constexpr std::size_t kMaxMade = 256;
    static constexpr std::size_t kMaxPixels = 16u << 20;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path root);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture to draw in a box of width x height window pixels, with every pixel passed
    // through `look` when there is one; nullptr when there is no picture of that name (missing
    // or broken: drawn as the shape, and told once in the log for a name under art/, where
    // every picture of the game lives). Valid until the next call.
    const Picture* Get(const std::string& name, int width, int height, PixelLook look = nullptr);
    // The file a sprite name stands for: <root>/<name>, then .svg, .png and .jpg added; empty
    // when none.
    std::filesystem::path Locate(std::string_view name) const;
    // The window scale the pictures are drawn for; a change drops the SVG textures.
    void SetScale(float scale);

    // How many pictures were made (rasterised or decoded) since the cache was made.
    uint64_t rasterCount() const { return _made; }
    // Pictures held now.
    std::size_t sizedCount() const { return _count; }
    std::size_t pixelCount() const { return _pixels; }

private:
    enum class Kind { Unknown, Unusable, Bitmap, Vector };
    struct Made {
        int boxWidth = 0, boxHeight = 0;  // 0 for a bitmap: the same at every size
        PixelLook look = nullptr;
        Picture picture;
        uint64_t lastUsed = 0;
    };
    struct Source {
        Kind kind = Kind::Unknown;
        std::filesystem::path file;
        std::string bytes;       // the file, for making it again at a new size or look
        std::size_t shapes = 1;  // of an SVG: what its rasterising costs per pixel
        std::vector<Made> made;  // a few at most: looked through in order
    };

    void Load(const std::string& name, Source& source);
    const Picture* Make(Source& source, int width, int height, PixelLook look);
    void GiveUp(Source& source, std::string_view reason);
    void Forget(Source& source, std::size_t index);
    void EvictOldest();

    SDL_Renderer* _renderer;
    std::filesystem::path _root;
    std::unordered_map<std::string, Source> _sources;
    float _scale = 0.0f;
    uint64_t _tick = 0;
    uint64_t _made = 0;
    std::size_t _count = 0;
    std::size_t _pixels = 0;
};

}  // namespace app
