#pragma once
// Pictures by sprite name, from the resource folder. An SVG picture is rasterised at the pixel
// size it is drawn at (fitted inside the box, its aspect kept), so it is crisp at any window
// scale; the textures are kept per name and size, dropped when the window scale changes and
// bounded in number, so a live resize cannot grow them. A PNG or JPG is loaded once, at its
// own size. A name whose file is missing or broken is logged once and remembered, so the image
// is drawn as its shape without touching the disk again.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool fitted = false;  // rasterised for the box asked for: drawn at its own size, centred
};

class SpriteCache {
public:
    // Larger files are refused: a picture of this game is a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // A box is rasterised at most this many pixels on a side.
    static constexpr int kMaxSide = 2048;
    // SVG textures kept at most; the least recently drawn go first.
    static constexpr std::size_t kMaxSized = 256;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path root);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture to draw in a box of width x height window pixels; nullptr when there is no
    // picture of that name (missing or broken: drawn as the shape). Valid until the next call.
    const Picture* Get(const std::string& name, int width, int height);
    // The file a sprite name stands for: <root>/<name>, then .svg, .png and .jpg added; empty
    // when none.
    std::filesystem::path Locate(std::string_view name) const;
    // The window scale the pictures are drawn for; a change drops the SVG textures.
    void SetScale(float scale);

    // How many times an SVG was rasterised since the cache was made.
    uint64_t rasterCount() const { return _rasters; }
    // SVG textures held now.
    std::size_t sizedCount() const { return _sizedCount; }

private:
    enum class Kind { Unknown, Unusable, Bitmap, Vector };
    struct Sized {
        int boxWidth = 0, boxHeight = 0;
        Picture picture;
        uint64_t lastUsed = 0;
    };
    struct Source {
        Kind kind = Kind::Unknown;
        std::string svg;  // the file, for rasterising at a new size
        Picture bitmap;
        std::vector<Sized> sizes;  // a few at most: looked through in order
    };

    void Load(const std::string& name, Source& source);
    const Picture* Rasterise(const std::string& name, Source& source, int width, int height);
    void DropSized();
    void EvictOldest();

    SDL_Renderer* _renderer;
    std::filesystem::path _root;
    std::unordered_map<std::string, Source> _sources;
    std::size_t _sizedCount = 0;
    float _scale = 0.0f;
    uint64_t _tick = 0;
    uint64_t _rasters = 0;
};

}  // namespace app
